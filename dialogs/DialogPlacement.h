// Where the program's dialogs stand: centred over the main window.
#pragma once

#include <QMargins>

class Form;
class QWidget;

namespace DialogPlacement {

// The window a dialog is centred over: its parent's window, else the application's main form
// (when that is not the dialog itself), else none.
QWidget* mainWindowFor(const QWidget* dialog);

// The dialog's frame as the window system reports it; before it has one, the main window's.
QMargins frameMargins(const QWidget& dialog);

// Centres the dialog's frame over mainWindowFor(dialog)'s frame, or on the desktop when there is none.
void centreOverMainWindow(Form& dialog);

} // namespace DialogPlacement
