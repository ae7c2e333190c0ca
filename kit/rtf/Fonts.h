// The program's fonts, by character height in pixels.
#pragma once

#include <QFont>

namespace Fonts {

// "Courier New" (metric-compatible substitutes accepted), given character height.
QFont courierNew(int pixelHeight, bool bold);
// Families to try for a font named in a document: the faces the Windows "Cyr" fonts name are shown
// in their metric-compatible Liberation faces; other names fall back by the document's family hint.
QStringList rtfFamilies(const QString& name, QFont::StyleHint hint);
// The windows' default "MS Sans Serif" of 11 pixels.
QFont defaultFont();

} // namespace Fonts
