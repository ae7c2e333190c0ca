// A monotonic clock that moves only when a test moves it.
#pragma once

#include "game/GameClock.h"

class ManualClock : public MonotonicClock
{
public:
    std::int64_t nowMs() const override { return m_nowMs; }
    void advance(std::int64_t ms) { m_nowMs += ms; }

private:
    std::int64_t m_nowMs = 1'000'000; // anywhere: only differences count
};
