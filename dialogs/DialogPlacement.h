// Where the program's dialogs stand: centred over the main window.
#pragma once

#include <QMargins>
#include <QPoint>

class Form;
class QWidget;

namespace DialogPlacement {

// The window a dialog belongs to and is centred over: its parent's window, or none.
QWidget* mainWindowFor(const QWidget* dialog);

// The dialog's frame as the window system reports it, in logical pixels; before it has one, the
// main window's.
QMargins frameMargins(const QWidget& dialog);

// Centres the dialog's frame over mainWindowFor(dialog)'s frame, or on the desktop when there is
// none. At any scale: the centre is worked out in device pixels.
void centreOverMainWindow(Form& dialog);

// Puts the window's client area with its top left corner at client (logical pixels), whatever
// frame Qt assumes the window has.
void moveClientTo(Form& window, QPoint client);

// Centres a window that is not shown yet on the work area, frame included: the window manager is
// asked for the frame first, so that the window appears in its place and does not move after. A
// window larger than the work area keeps its title bar on it.
void centreOnDesktopBeforeShowing(Form& window);

} // namespace DialogPlacement
