#include "dialogs/DialogPlacement.h"

#include "kit/Application.h"
#include "kit/Form.h"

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
    if (const QWidget* main = mainWindowFor(&dialog); main && main->isVisible())
        if (const QWindow* window = main->windowHandle())
            return window->frameMargins();
    return own;
}

void centreOverMainWindow(Form& dialog)
{
    dialog.winId(); // makes the native window, which knows its frame soonest
    const QSize outer = dialog.size().grownBy(frameMargins(dialog));

    QRect over;
    if (const QWidget* main = mainWindowFor(&dialog))
        over = main->frameGeometry();
    else if (const QScreen* screen = dialog.screen())
        over = screen->availableGeometry();
    else
        return;
    // a window's position is that of its frame
    dialog.move(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
}

} // namespace DialogPlacement
