// Drawing of 3D frames in the desktop's colours.
#pragma once

#include <QRect>

class QPainter;

namespace Bevel {

// One-pixel frame: raised = light top-left and shadow bottom-right; lowered reversed.
void drawFrame(QPainter& p, const QRect& r, bool raised);
// Two-pixel lowered frame (shadow over dark outer, light over face inner).
void drawDoubleLowered(QPainter& p, const QRect& r);

} // namespace Bevel
