/*
 * Passes playback's cursor calls to Qt's global cursor and its pauses to a sleep of the calling
 * thread.
 */
#include "macro/SystemPlaybackDevice.h"

#include <QCursor>
#include <QThread>

QPoint SystemPlaybackDevice::CursorPos() const
{
    return QCursor::pos();
}

void SystemPlaybackDevice::SetCursorPos(const QPoint& position)
{
    QCursor::setPos(position);
}

void SystemPlaybackDevice::Sleep(quint32 milliseconds)
{
    QThread::msleep(milliseconds);
}
