/*
 * Derives elapsed seconds from one stored start reading, so late or skipped polls lose no time.
 */
#include "game/GameClock.h"

#include <algorithm>
#include <chrono>
#include <limits>

std::int64_t SteadyClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void GameClock::start()
{
    m_startMs = m_source->nowMs();
    m_started = true;
}

int GameClock::seconds() const
{
    if (!m_started)
        return 0;
    // Clamped before dividing: 1999 ms gives 1, a negative difference gives 0.
    const std::int64_t elapsed = std::max<std::int64_t>(m_source->nowMs() - m_startMs, 0) / 1000;
    return int(std::min<std::int64_t>(elapsed, std::numeric_limits<int>::max()));
}
