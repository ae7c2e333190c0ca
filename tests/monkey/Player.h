// Plays the game toward victory with input only: answers the dialogs, starts games and sweeps
// the brush over the picture column band by column band.
#pragma once

#include <QString>

class ProgramRun;
class QPoint;
class QWidget;

namespace Input {
// Mouse and keys through the window system layer, so modality and double-click timing apply.
void click(QWidget* w, QPoint p);
void doubleClick(QWidget* w, QPoint p);
void key(QWidget* w, int qtKey);
}

class Player
{
public:
    // One input action (or one motion tick) toward the next victory; returns what it did.
    QString step(ProgramRun& run);
    int victories() const { return m_victories; }

private:
    QString playStep(ProgramRun& run);
    QString steer(ProgramRun& run, int dir, bool dbl);

    int m_ticks = 0;
    int m_lateralTarget = 0; // column the brush stops at on a sideways move, 0 when none
    int m_verticalsLeft = 2; // vertical runs still to do in the current band
    int m_victories = 0;
};
