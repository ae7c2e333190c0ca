// The windows' fonts, by character height in pixels.
#pragma once

#include <QFont>

namespace Fonts {

// "Courier New" (metric-compatible substitutes accepted), given character height.
QFont courierNew(int pixelHeight, bool bold);
// The windows' default "MS Sans Serif" of 11 pixels.
QFont defaultFont();

} // namespace Fonts
