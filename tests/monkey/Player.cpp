/*
 * Chooses one action per call from what is on screen, so a caller repeats step() for as long as it
 * wants to play. An open dialog comes first, since it is what input can reach; otherwise
 * GameProbe's screen decides, and playStep takes over during a game. The plan of the sweep is kept
 * in the fields between calls, while the brush position is read afresh each time, so the plan can
 * recover when other input has moved the brush.
 */
#include "tests/monkey/Player.h"

#include "app/TForm1.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "tests/monkey/GameProbe.h"
#include "tests/monkey/ProgramRun.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

// p is in the control's own coordinates. The event goes to the top-level window with the point
// mapped to it, and Qt finds the control underneath.
void Input::click(QWidget* w, QPoint p)
{
    QTest::mouseClick(ProgramRun::windowOf(w), Qt::LeftButton, {}, ProgramRun::inWindow(w, p));
}

void Input::doubleClick(QWidget* w, QPoint p)
{
    QTest::mouseDClick(ProgramRun::windowOf(w), Qt::LeftButton, {}, ProgramRun::inWindow(w, p));
}

void Input::key(QWidget* w, int qtKey)
{
    QTest::keyClick(ProgramRun::windowOf(w), Qt::Key(qtKey));
}

namespace {
QWidget* control(const QWidget* form, const char* name)
{
    return form->findChild<QWidget*>(QString::fromLatin1(name));
}
QPoint middle(const QWidget* w)
{
    return w->rect().center();
}
}

QString Player::step(ProgramRun& run)
{
    QWidget* reach = run.reachableWindow();
    if (reach == run.form4()) {
        QWidget* ok = control(run.form4(), "LMDButton1");
        // The same form serves as splash and as About. With its button hidden it is the splash,
        // which is moved on by its timer and not by a click.
        if (!ok->isHidden()) {
            Input::click(ok, middle(ok));
            return QStringLiteral("player: About ОК");
        }
        run.tickSplash();
        return QStringLiteral("player: splash tick");
    }
    if (reach == run.form8()) {
        QWidget* b = control(run.form8(), "LMDMMButton1");
        Input::click(b, middle(b));
        ++m_victories;
        return QStringLiteral("player: message closed");
    }
    if (reach == run.form7()) {
        QWidget* b = control(run.form7(), "LMDMMButton1");
        Input::click(b, middle(b));
        return QStringLiteral("player: help closed");
    }
    switch (GameProbe::screen(run)) {
    case GameProbe::Screen::Start:
        Input::key(run.form1(), Qt::Key_Return);
        // A target left over from a move broken off in an earlier game could otherwise turn the
        // brush in this one.
        m_lateralTarget = 0;
        m_verticalsLeft = 2;
        return QStringLiteral("player: Enter at the start screen");
    case GameProbe::Screen::Question: {
        QWidget* yes = control(run.form1(), "Button2");
        Input::click(yes, middle(yes));
        return QStringLiteral("player: Да");
    }
    case GameProbe::Screen::Playing:
        return playStep(run);
    case GameProbe::Screen::Unknown:
        break;
    }
    return QStringLiteral("player: nothing to do");
}

// Clicks near the edge of the paint box that lies in the wanted direction. The other coordinate
// follows the brush's cell, so the click is straight ahead of it: column 7 going down gives
// 90,477.
QString Player::steer(ProgramRun& run, int dir, bool dbl)
{
    const Playfield& field = run.form1()->field();
    const int cx = (field.BrushCol() - 1) * 10 + 30;
    const int cy = (field.BrushRow() - 1) * 10 + 30;
    QPoint p;
    switch (dir) {
    case Playfield::DirUp: p = {cx, 2}; break;
    case Playfield::DirLeft: p = {2, cy}; break;
    case Playfield::DirDown: p = {cx, 477}; break;
    default: p = {597, cy}; break;
    }
    QWidget* box = control(run.form1(), "FlickerFreePaintBox1");
    if (dbl)
        Input::doubleClick(box, p);
    else
        Input::click(box, p);
    return QStringLiteral("player: %1 toward %2,%3").arg(dbl ? "double click" : "click").arg(p.x()).arg(p.y());
}

QString Player::playStep(ProgramRun& run)
{
    const Playfield& field = run.form1()->field();
    const int col = field.BrushCol();
    const int row = field.BrushRow();
    // An active Timer2 means the brush is moving: let it move on, or turn it at the target column.
    if (run.timer("Timer2")->isActive()) {
        // The target is cleared before steering. Otherwise the condition would stay true and each
        // further call would click again instead of moving the brush.
        if (m_lateralTarget && col >= m_lateralTarget) {
            m_lateralTarget = 0;
            return steer(run, row == 1 ? Playfield::DirDown : Playfield::DirUp, false);
        }
        // Ten motion ticks make one second of game time.
        if (++m_ticks % 10 == 0) {
            run.tick("Timer1");
            run.tick("Timer3");
        }
        run.tick("Timer4");
        run.tick("Timer2");
        return QStringLiteral("player: motion tick");
    }
    // Away from the top and bottom rows the sweep has no place to go on from, so the brush is sent
    // left and then up, to column 1, row 1.
    if (col > 1 && row != 1 && row != 43)
        return steer(run, Playfield::DirLeft, true);
    if (col == 1 && row != 1 && row != 43)
        return steer(run, Playfield::DirUp, true);
    // each band of six columns is swept down and up, so every row of it is uncovered
    if (m_verticalsLeft > 0) {
        // From row 1 the two runs go down to row 43 and back. A run begun by the turn out of a
        // sideways move is not counted here and comes on top of them.
        --m_verticalsLeft;
        return steer(run, row == 1 ? Playfield::DirDown : Playfield::DirUp, true);
    }
    m_verticalsLeft = 2;
    if (col >= 55) {
        // the sweep is over but cells are left (a click of the monkey stopped a move): start again
        return steer(run, Playfield::DirLeft, true);
    }
    // From column 1 the bands start at 1, 7, 13 and so on to 55. The limit matters after an odd
    // start: from 52 the target is 55, not 58, which the brush could not reach.
    m_lateralTarget = std::min(col + 6, 55);
    return steer(run, Playfield::DirRight, true);
}
