/*
 * Adapts the global RandomInt to the RandomSource interface; without the leading :: the method
 * would call itself.
 */
#include "app/PoolRandomSource.h"

#include "rndgen/RNDGen.h"

int PoolRandomSource::RandomInt(int n)
{
    return ::RandomInt(n);
}
