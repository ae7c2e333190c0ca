// The system cursor and the sleep of a playing macro; tests put a recorder in its place.
#pragma once

#include <QPoint>

class IPlaybackDevice
{
public:
    virtual ~IPlaybackDevice() = default;
    // Screen coordinates.
    virtual QPoint cursorPos() const = 0;
    virtual void setCursorPos(const QPoint& position) = 0;
    // Blocks the calling thread; no window events are processed meanwhile.
    virtual void Sleep(quint32 milliseconds) = 0;
};
