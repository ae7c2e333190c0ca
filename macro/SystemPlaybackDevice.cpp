/*
 * Passes cursor reads, cursor moves and pauses straight to Qt, keeping no state between calls.
 */
#include "macro/SystemPlaybackDevice.h"

#include <QCursor>
#include <QThread>

QPoint SystemPlaybackDevice::cursorPos() const
{
    return QCursor::pos();
}

void SystemPlaybackDevice::setCursorPos(const QPoint& position)
{
    QCursor::setPos(position);
}

void SystemPlaybackDevice::Sleep(quint32 milliseconds)
{
    QThread::msleep(milliseconds);
}
