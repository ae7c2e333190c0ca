// The game's random numbers from the program's entropy pool.
#pragma once

#include "game/RandomSource.h"

class PoolRandomSource : public RandomSource
{
public:
    int RandomInt(int n) override;
};
