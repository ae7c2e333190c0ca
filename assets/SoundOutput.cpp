#include "SoundOutput.h"

SoundOutput::~SoundOutput() = default;
