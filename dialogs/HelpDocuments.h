// The two documents of the help window: the game's help and the note for the teacher.
#pragma once

#include <QString>

namespace HelpDocuments {

constexpr int Count = 2;
// Rich text of document 0 (help) or 1 (teacher's note); empty for other indexes.
QString text(int index);

} // namespace HelpDocuments
