// The cursor glides and button presses that macro items perform.
#pragma once

#include <QtGlobal>

class IPlaybackDevice;
class QWidget;

// Glides the cursor in a straight line towards (x, y), one pixel of distance per step with a
// pause after each; the step onto the target itself is not made (see the .cpp).
void MoveCursorTo(IPlaybackDevice& device, int x, int y, quint32 pause);
// Glides to the centre of the control's client area at 5 ms per pixel.
void MoveCursorToControl(IPlaybackDevice& device, QWidget* control);
// Left button down / up at the cursor's current position, delivered straight to the control.
void SendMouseDown(IPlaybackDevice& device, QWidget* control);
void SendMouseUp(IPlaybackDevice& device, QWidget* control);
