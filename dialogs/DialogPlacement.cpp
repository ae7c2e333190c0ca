#include "dialogs/DialogPlacement.h"

#include "kit/platform/Application.h"
#include "kit/objects/Form.h"
#include "kit/platform/X11Display.h"

// Qt
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace DialogPlacement {

QWidget* mainWindowFor(const QWidget* dialog)
{
    if (!dialog)
        return nullptr;
    if (QWidget* parent = dialog->parentWidget())
        return parent->window();
    QWidget* main = Application::mainForm();
    return main != dialog ? main : nullptr;
}

namespace {

// Qt's logical coordinates scale about the screen's top left corner, which both systems share.
QPoint screenOrigin(const QWidget& widget)
{
    const QScreen* screen = widget.screen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

QPoint toLogical(QPointF device, const QWidget& widget)
{
    const QPointF origin = screenOrigin(widget);
    return (origin + (device - origin) / widget.devicePixelRatioF()).toPoint();
}

QRectF toDevice(const QRect& logical, const QWidget& widget)
{
    const QPointF origin = screenOrigin(widget);
    const qreal ratio = widget.devicePixelRatioF();
    return QRectF(origin + (QPointF(logical.topLeft()) - origin) * ratio, QSizeF(logical.size()) * ratio);
}

QMargins toLogical(const QMargins& device, qreal ratio)
{
    return QMargins(qRound(device.left() / ratio), qRound(device.top() / ratio), qRound(device.right() / ratio),
                    qRound(device.bottom() / ratio));
}

QMargins toDevice(const QMargins& logical, qreal ratio)
{
    return QMargins(qRound(logical.left() * ratio), qRound(logical.top() * ratio), qRound(logical.right() * ratio),
                    qRound(logical.bottom() * ratio));
}

// The frame the window manager put, or will put, around the dialog, in device pixels.
QMargins deviceFrameMargins(const QWidget& dialog)
{
    const QMargins x11 = X11Display::frameExtents(dialog);
    if (!x11.isNull())
        return x11;
    if (const QWindow* window = dialog.windowHandle(); window && !window->frameMargins().isNull())
        return toDevice(window->frameMargins(), dialog.devicePixelRatioF());
    // not yet framed: the window manager frames it as it framed the main window
    if (const QWidget* main = mainWindowFor(&dialog); main && main->isVisible()) {
        const QMargins mainX11 = X11Display::frameExtents(*main);
        if (!mainX11.isNull())
            return mainX11;
        if (const QWindow* window = main->windowHandle())
            return toDevice(window->frameMargins(), main->devicePixelRatioF());
    }
    return {};
}

// Where the frame of a window of the given client size and frame margins stands centred over
// area, with its client area's top left corner in logical pixels. A window too large for the
// area keeps its top left corner (the title bar) on it when keepOnArea is set.
QPoint centredClient(const QRectF& area, QSizeF client, const QMargins& frame, const QWidget& window,
                     bool keepOnArea)
{
    const QSizeF outer = client.grownBy(QMarginsF(frame));
    QPointF corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    if (keepOnArea)
        corner = QPointF(std::max(corner.x(), area.x()), std::max(corner.y(), area.y()));
    return toLogical(corner + QPointF(frame.left(), frame.top()), window);
}

} // namespace

QMargins frameMargins(const QWidget& dialog)
{
    return toLogical(deviceFrameMargins(dialog), dialog.devicePixelRatioF());
}

void centreOverMainWindow(Form& dialog)
{
    dialog.winId(); // makes the native window, which knows its frame soonest
    // worked out in the screen's own pixels: the frames are drawn in them, and a logical pixel
    // at a fractional scale would round the centre off by more than one of them
    const QMargins margins = deviceFrameMargins(dialog);
    const QSizeF client = QSizeF(dialog.size()) * dialog.devicePixelRatioF();

    QRectF over;
    if (const QWidget* main = mainWindowFor(&dialog)) {
        // where the main window really is, also while Qt's copy still lags behind the window manager
        over = X11Display::frameGeometry(*main);
        if (over.isEmpty())
            over = toDevice(main->frameGeometry(), *main);
    } else if (const QScreen* screen = dialog.screen())
        over = toDevice(screen->availableGeometry(), dialog);
    else
        return;
    moveClientTo(dialog, centredClient(over, client, margins, dialog, false));
}

void moveClientTo(Form& window, QPoint client)
{
    // a window's position is that of its frame; Qt turns it into the client area's place with
    // the frame it last knew, none before the window's first framing: make up the difference
    window.move(client);
    const QPoint assumed = window.geometry().topLeft() - client;
    if (!assumed.isNull())
        window.move(client - assumed);
}

void centreOnDesktopBeforeShowing(Form& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins margins = X11Display::requestFrameExtents(window);
    const QRectF area = toDevice(screen->availableGeometry(), window);
    moveClientTo(window, centredClient(area, QSizeF(window.size()) * window.devicePixelRatioF(), margins, window, true));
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
