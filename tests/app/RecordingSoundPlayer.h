// Records the sounds a window asks for.
#pragma once

#include "assets/SoundPlayer.h"

#include <QString>
#include <QStringList>

class RecordingSoundPlayer : public SoundPlayer
{
public:
    void play(const QString& name) override { played << name; }
    QStringList played;
};
