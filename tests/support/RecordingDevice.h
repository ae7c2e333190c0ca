// Stands in for the system cursor and sleep: records every position set and every pause.
#pragma once

#include "macro/IPlaybackDevice.h"

#include <vector>

struct RecordingDevice : IPlaybackDevice {
    QPoint position;
    std::vector<QPoint> moves;
    std::vector<quint32> sleeps;

    QPoint cursorPos() const override { return position; }
    void setCursorPos(const QPoint& p) override
    {
        position = p;
        moves.push_back(p);
    }
    void Sleep(quint32 ms) override { sleeps.push_back(ms); }
};
