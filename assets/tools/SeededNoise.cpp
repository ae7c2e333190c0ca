/*
 * Adds a fixed step to a 64-bit state and scrambles the sum; all three draws advance the same
 * sequence, so the order of calls matters.
 */
#include "assets/tools/SeededNoise.h"

SeededNoise::SeededNoise(std::uint64_t seed)
    : m_state(seed)
{
}

// splitmix64: small, fast and fully specified, unlike the standard distributions
std::uint64_t SeededNoise::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SeededNoise::unit()
{
    // Keeps the top 53 bits, which a double holds exactly, so the largest result is just below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double SeededNoise::signedUnit()
{
    return unit() * 2.0 - 1.0;
}
