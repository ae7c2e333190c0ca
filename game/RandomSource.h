// Where the game draws its random numbers from.
#pragma once

class RandomSource
{
public:
    virtual ~RandomSource();
    // A number in 0 .. n - 1.
    virtual int RandomInt(int n) = 0;
};
