#include "dialogs/DialogPlacement.h"

#include "kit/platform/Application.h"
#include "kit/objects/Form.h"
#include "kit/platform/X11Display.h"

// Qt
#include <QScreen>
#include <QWindow>

namespace DialogPlacement {

QWidget* mainWindowFor(const QWidget* dialog)
{
    if (!dialog)
        return nullptr;
    if (QWidget* parent = dialog->parentWidget())
        return parent->window();
    QWidget* main = Application::MainForm();
    return main != dialog ? main : nullptr;
}

QMargins frameMargins(const QWidget& dialog)
{
    QMargins own;
    if (const QWindow* window = dialog.windowHandle())
        own = window->frameMargins();
    if (!own.isNull())
        return own;
    // not yet framed: the window manager frames it as it framed the main window
    if (const QWidget* main = mainWindowFor(&dialog); main && main->isVisible()) {
        const QMargins x11 = X11Display::frameExtents(*main);
        if (!x11.isNull())
            return x11;
        if (const QWindow* window = main->windowHandle())
            return window->frameMargins();
    }
    return own;
}

void centreOverMainWindow(Form& dialog)
{
    dialog.winId(); // makes the native window, which knows its frame soonest
    const QMargins margins = frameMargins(dialog);
    const QSize outer = dialog.size().grownBy(margins);

    QRect over;
    if (const QWidget* main = mainWindowFor(&dialog)) {
        // where the main window really is, also while Qt's copy still lags behind the window manager
        over = X11Display::frameGeometry(*main);
        if (over.isEmpty())
            over = main->frameGeometry();
    } else if (const QScreen* screen = dialog.screen())
        over = screen->availableGeometry();
    else
        return;
    const QPoint frame(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
    moveFrameTo(dialog, frame, margins);
}

void moveFrameTo(Form& dialog, QPoint frame, QMargins margins)
{
    // a window's position is that of its frame; Qt turns it into the client area's place with
    // the frame it last knew, none before the window's first framing: make up the difference
    dialog.move(frame);
    const QPoint assumed = dialog.geometry().topLeft() - frame;
    const QPoint expected(margins.left(), margins.top());
    if (assumed != expected)
        dialog.move(frame + expected - assumed);
}

void centreOnDesktopBeforeShowing(Form& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins margins = X11Display::requestFrameExtents(window);
    const QRect area = screen->availableGeometry();
    const QSize outer = window.size().grownBy(margins);
    moveFrameTo(window, QPoint(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2),
                margins);
}

void keepWithMainWindow(Form& dialog)
{
    QWidget* main = mainWindowFor(&dialog);
    if (!main)
        return;
    // a parentless window is otherwise made transient for Qt's hidden group leader on X, and for
    // nothing on Wayland: a click on the main window could then bury the dialog
    dialog.winId();
    main->winId();
    if (QWindow* window = dialog.windowHandle())
        window->setTransientParent(main->windowHandle());
    X11Display::askToStayOutOfTaskbar(dialog);
}

} // namespace DialogPlacement
