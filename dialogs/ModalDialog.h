// Runs the program's dialogs modally by QDialog::exec(), with what some window managers leave
// undone: a dialog they minimise, or bury under the main window it blocks, comes back with the
// keyboard, and a dialog that closes with the keyboard hands it to the window beneath it.
#pragma once

class Form;

namespace ModalDialog {

enum class Placement {
    CentredOverMainWindow, // over the window it belongs to, or on the desktop when it has none
    AsPlaced,              // where the window already stands
};

// Shows the dialog modally, placed as asked, and returns once it has been closed, or deleted
// while it was up; the other windows' timers keep running meanwhile. Nothing when it is up already.
void exec(Form& dialog, Placement placement);

} // namespace ModalDialog
