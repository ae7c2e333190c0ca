/*
 * Defines the destructor that lets a player be destroyed through its interface.
 */
#include "SoundPlayer.h"

SoundPlayer::~SoundPlayer() = default;
