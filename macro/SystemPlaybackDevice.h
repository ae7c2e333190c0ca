// The real cursor (QCursor) and a blocking sleep.
#pragma once

#include "macro/IPlaybackDevice.h"

class SystemPlaybackDevice : public IPlaybackDevice
{
public:
    QPoint cursorPos() const override;
    void setCursorPos(const QPoint& position) override;
    void Sleep(quint32 milliseconds) override;
};
