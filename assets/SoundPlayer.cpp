/*
 * Defines the interface's virtual destructor, so players can be deleted through it.
 */
#include "assets/SoundPlayer.h"

SoundPlayer::~SoundPlayer() = default;
