/*
 * Defines the interface's virtual destructor, so outputs can be deleted through it.
 */
#include "assets/SoundOutput.h"

SoundOutput::~SoundOutput() = default;
