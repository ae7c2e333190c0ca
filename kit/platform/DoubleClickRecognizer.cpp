/*
 * Holds one press at most and compares the next with it. With a limit of 400 ms, presses at 0, 200
 * and 300 ms on one spot give single, double, single, because a completed pair is forgotten.
 */
#include "kit/platform/DoubleClickRecognizer.h"

#include <cmath>

bool DoubleClickRecognizer::press(const Press& p, const Limits& limits)
{
    const bool second = m_first && m_first->button == p.button && m_first->device == p.device
                        && m_first->window == p.window
                        // a clock that went back (or wrapped) makes no double click
                        && p.timestampMs >= m_first->timestampMs
                        && p.timestampMs - m_first->timestampMs < std::uint64_t(limits.intervalMs > 0 ? limits.intervalMs : 0)
                        && std::abs(p.x - m_first->x) <= limits.distance && std::abs(p.y - m_first->y) <= limits.distance;
    if (second)
        m_first.reset();
    else
        m_first = p;
    return second;
}
