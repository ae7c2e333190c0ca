/*
 * Holds the out-of-line virtual destructor of the abstract random source.
 */
#include "game/RandomSource.h"

RandomSource::~RandomSource() = default;
