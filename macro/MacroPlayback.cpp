#include "macro/MacroPlayback.h"

#include "macro/IPlaybackDevice.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

void MoveCursorTo(IPlaybackDevice& device, int x, int y, quint32 pause)
{
    const QPoint from = device.cursorPos();
    const double dx = double(from.x()) - x;
    const double dy = double(from.y()) - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0)
        return;
    const double ux = dx / d;
    const double uy = dy / d;
    // n = N .. 1: the first step is the start itself, the last one truncates onto the target
    // except along an axis, where it stops one pixel short
    for (qint64 n = static_cast<qint64>(d); n >= 1; --n) {
        const int px = x + static_cast<int>(std::trunc(double(n) * ux));
        const int py = y + static_cast<int>(std::trunc(double(n) * uy));
        device.setCursorPos(QPoint(px, py));
        device.Sleep(pause);
    }
}

void MoveCursorToControl(IPlaybackDevice& device, QWidget* control)
{
    if (!control)
        return;
    // the client rectangle's right and bottom edges are its width and height
    const QPoint target = control->mapToGlobal(QPoint(0, 0)) + QPoint(control->width() / 2, control->height() / 2);
    MoveCursorTo(device, target.x(), target.y(), 5);
}

namespace {

void sendButton(IPlaybackDevice& device, QWidget* control, QEvent::Type type)
{
    if (!control)
        return;
    const QPoint global = device.cursorPos();
    const QPointF local = control->mapFromGlobal(QPointF(global));
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

} // namespace

void SendMouseDown(IPlaybackDevice& device, QWidget* control)
{
    sendButton(device, control, QEvent::MouseButtonPress);
}

void SendMouseUp(IPlaybackDevice& device, QWidget* control)
{
    sendButton(device, control, QEvent::MouseButtonRelease);
}
