#include "dialogs/DialogPlacement.h"

#include "kit/Form.h"

// Qt
#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace DialogPlacement {

QWidget* mainWindowFor(const QWidget* dialog)
{
    if (!dialog)
        return nullptr;
    if (QWidget* parent = dialog->parentWidget())
        return parent->window();
    QWidget* active = QApplication::activeWindow();
    if (active && active != dialog)
        return active;
    return nullptr;
}

void centreOverMainWindow(Form& dialog)
{
    dialog.winId(); // makes the native window, which knows its frame soonest
    // the frame as the window system knows it, also before the first showing
    QSize outer = dialog.frameGeometry().size();
    if (const QWindow* window = dialog.windowHandle()) {
        const QMargins m = window->frameMargins();
        outer = outer.expandedTo(dialog.size().grownBy(m));
    }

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
