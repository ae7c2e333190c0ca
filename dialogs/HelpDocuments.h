// The two documents of the help window, embedded as RTF: the game's help and the note for the teacher.
#pragma once

#include <QByteArray>

namespace HelpDocuments {

// RTF of document 0 (help) or 1 (teacher's note); empty for other indexes.
QByteArray rtf(int index);

} // namespace HelpDocuments
