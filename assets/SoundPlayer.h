// Plays the game's sounds by name; windows receive one by reference.
#pragma once

class QString;

class SoundPlayer
{
public:
    virtual ~SoundPlayer();

    // "Sound1".."Sound3" in any letter case; returns at once, and the sound replaces one still playing
    virtual void play(const QString& name) = 0;
};
