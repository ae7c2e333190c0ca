// The fonts a document names, mapped to the faces installed here.
#pragma once

#include <QFont>
#include <QStringList>

namespace Fonts {

// Families to try for a font named in a document: the faces the "Cyr" fonts name are shown in
// their metric-compatible Liberation faces; other names fall back by the document's family hint.
QStringList rtfFamilies(const QString& name, QFont::StyleHint hint);

} // namespace Fonts
