#include "dialogs/ModalDialog.h"

// dialogs
#include "dialogs/DialogPlacement.h"
// kit
#include "kit/objects/Form.h"
#include "kit/platform/X11Display.h"
#include "kit/platform/X11FocusWatch.h"

// Qt
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace ModalDialog {

namespace {

// Whether the dialog, up and modal, keeps the window from input: any window of the program but
// the dialog itself, its popups and windows shown above it.
bool blocks(const Form& dialog, const QWindow* window)
{
    if (!window || !window->isVisible() || !dialog.isShowingModal() || QApplication::activeModalWidget() != &dialog)
        return false;
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == dialog.windowHandle())
            return false;
    return true;
}

void bringBack(Form& dialog)
{
    if (!dialog.isShowingModal() || !dialog.isVisible())
        return;
    dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
    // a Wayland client cannot activate or restore itself; a window shown anew comes up active
    // and restored
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        dialog.showAnew();
    dialog.raise();
    dialog.activateWindow();
    X11Display::askToActivate(dialog);
}

// Once the event at hand has been handled, and only while the dialog lives.
void bringBackSoon(Form& dialog)
{
    QTimer::singleShot(0, &dialog, [&dialog] { bringBack(dialog); });
}

// Without a window manager nobody else moves the keyboard on when a window that has it closes: it
// would stay on the root window, and the main window would take no key until clicked.
void handTheKeyboardBack(const Form& dialog)
{
    if (!dialog.wasActiveWhenHidden())
        return;
    QWidget* next = QApplication::activeModalWidget();
    if (!next)
        next = DialogPlacement::mainWindowFor(&dialog);
    if (next && next != &dialog && next->isVisible()) {
        next->raise();
        next->activateWindow();
    }
}

} // namespace

void exec(Form& dialog, Placement placement)
{
    if (dialog.isShowingModal())
        return;
    // Qt makes a dialog transient for its parent's window, which keeps it above that window;
    // some window managers (openbox) still list it in the task bar unless asked not to
    if (DialogPlacement::mainWindowFor(&dialog))
        X11Display::askToStayOutOfTaskbar(dialog);
    if (placement == Placement::CentredOverMainWindow)
        DialogPlacement::centreOverMainWindow(dialog);

    // Window managers that let a click activate the window the dialog blocks (KWin), or minimise
    // the dialog although it asks for no such button and tell nothing of it (KDE on Wayland):
    // when a window of the program that the dialog blocks gets the focus, the dialog comes back
    // with it. Qt asks for the focus to come back itself, which KWin refuses.
    QPointer<Form> guard(&dialog);
    const auto focusedIn = [guard](QWindow* focus) {
        if (guard && blocks(*guard, focus))
            bringBackSoon(*guard);
    };
    const QMetaObject::Connection focusWatch =
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &dialog, focusedIn);
    // and one that minimises it and says so: straight back, since nothing else of the program
    // would take input until it is found again
    dialog.winId();
    const QMetaObject::Connection minimiseWatch =
        QObject::connect(dialog.windowHandle(), &QWindow::windowStateChanged, &dialog, [guard](Qt::WindowState state) {
            if (guard && (state & Qt::WindowMinimized) && guard->isShowingModal())
                bringBackSoon(*guard);
        });
    {
        const X11FocusWatch x11FocusWatch(focusedIn);
        guard->exec();
    }
    // deleted while it was up: nothing of it is left to touch
    if (!guard)
        return;
    QObject::disconnect(focusWatch);
    QObject::disconnect(minimiseWatch);
    handTheKeyboardBack(*guard);
}

} // namespace ModalDialog
