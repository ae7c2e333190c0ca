// Deterministic pseudo-random numbers for the asset generator (same seed, same assets on every build).
#pragma once

#include <cstdint>

class SeededNoise
{
public:
    explicit SeededNoise(std::uint64_t seed);

    std::uint64_t next();
    // uniform in [0, 1)
    double unit();
    // uniform in [-1, 1)
    double signedUnit();

private:
    std::uint64_t m_state;
};
