// The game clock: whole seconds of real time since the game started, read from a monotonic source,
// so a one-second tick that comes late shows the time that has really passed.
#pragma once

#include <cstdint>

// Milliseconds from a clock that never goes back; only differences mean anything.
class MonotonicClock
{
public:
    virtual ~MonotonicClock() = default;
    virtual std::int64_t nowMs() const = 0;
};

// std::chrono::steady_clock.
class SteadyClock : public MonotonicClock
{
public:
    std::int64_t nowMs() const override;
};

class GameClock
{
public:
    explicit GameClock(const MonotonicClock& source) : m_source(&source) {}

    // The count starts from 0 now.
    void start();
    // Whole seconds since start(), rounded down; 0 before the first start. A source that goes
    // back reads as 0, a run longer than int seconds stops at the largest.
    int seconds() const;

private:
    const MonotonicClock* m_source;
    std::int64_t m_startMs = 0;
    bool m_started = false;
};
