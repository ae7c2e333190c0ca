/*
 * Turns commands, clicks and timer ticks into changes of the playfield, deck and hints, and tells
 * the listener what to show and which timers to run. A game opens in StartGame(), advances through
 * motionTick() and ends in restart(), directly or by way of Victory(). The flags for the clock,
 * the motion and the stop sound mirror the listener's timers, so each flag changes together with
 * its timer call.
 */
#include "game/GameSession.h"

#include "game/GameRules.h"
#include "game/Steering.h"

using Timer = GameSessionListener::Timer;
using Answers = GameSessionListener::Answers;

GameSession::GameSession(GameSessionListener& listener, RandomSource& random, const MonotonicClock& clock)
    : m_listener(listener)
    , m_random(random)
    , m_gameClock(clock)
{
}

// --- lifecycle --------------------------------------------------------------------------------

void GameSession::startCommand()
{
    m_listener.showPrompt("Очищаем картинку");
    StartGame();
}

void GameSession::answerOk()
{
    m_listener.hideAnswers();
    startCommand();
}

void GameSession::answerYes()
{
    m_screen = Screen::Offer;
    m_listener.showPrompt("Начать игру");
    m_listener.hideAnswers();
    m_listener.showAnswers(Answers::Ok);
}

void GameSession::StartGame()
{
    m_screen = Screen::Playing;
    m_listener.showGameCommands(true);
    m_listener.hideAnswers();
    // The clock runs before the pictures are ready; if PrepareGame() throws, restart() stops it
    // again.
    StartGameClock();
    try {
        PrepareGame();
    } catch (...) {
        // no game without its pictures: back at the question, and the caller says why
        restart();
        throw;
    }
    m_listener.enableHint(true);
}

void GameSession::StartGameClock()
{
    m_clockRunning = true;
    m_listener.startGameTimer(Timer::Clock);
    m_gameClock.start();
    m_gameSeconds = 0;
    m_listener.showClock("00:00");
}

void GameSession::PrepareGame()
{
    m_hints.newGame();
    m_field.reset();
    const PictureChoice choice = m_deck.next(m_random);
    m_listener.showNewGame(choice, m_field.brushControlPos());
}

void GameSession::StopGameTimers()
{
    m_clockRunning = false;
    m_listener.stopGameTimer(Timer::Clock);
    m_moving = false;
    m_listener.stopGameTimer(Timer::Motion);
    m_stopSoundPending = false;
    m_listener.stopGameTimer(Timer::StopSound);
    m_listener.stopGameTimer(Timer::HintPasses);
    m_hints.cancel();
}

void GameSession::restart()
{
    StopGameTimers();
    m_screen = Screen::Question;
    m_listener.enableHint(false);
    m_listener.showGameCommands(false);
    m_listener.showCover();
    m_listener.showPrompt("Игра окончена. Сыграем еще раз?");
    m_listener.showAnswers(Answers::YesNo);
}

void GameSession::clockTick()
{
    // the time that has really passed: a tick that comes late under load costs the player nothing
    showGameClock();
}

void GameSession::showGameClock()
{
    m_gameSeconds = m_gameClock.seconds();
    m_listener.showClock(GameRules::clockText(m_gameSeconds));
}

bool GameSession::CheckWin() const
{
    return m_field.allCleared();
}

std::string GameSession::ComputeScore() const
{
    // The :: is needed, since the plain name would find this member, which takes no arguments.
    // With 2 hints and 150 s: 100 + 60 + 85 = "245".
    return std::to_string(::ComputeScore(m_hints.HintCount(), m_gameSeconds));
}

void GameSession::Victory()
{
    // the score counts the time up to this moment, and the clock shows the same
    if (m_clockRunning)
        showGameClock();
    // Must come before the message, which returns only once closed, so that the game's timers are
    // not left running behind it.
    StopGameTimers();
    m_listener.playSound("Sound3");
    m_listener.hideBrush();
    m_listener.showMessage("Поздравляем с успехом!\r\nВаши очки: " + ComputeScore() + ".", "Победа!", 64);
    restart();
}

// --- motion -----------------------------------------------------------------------------------

void GameSession::Stop()
{
    m_moving = false;
    m_listener.stopGameTimer(Timer::Motion);
    m_stopSoundPending = true;
    m_listener.startGameTimer(Timer::StopSound);
}

void GameSession::motionTick()
{
    // Taken before step() moves the brush: the listener needs the square being left.
    const PixelRect before = m_field.brushRect();
    const MotionStep step = m_field.step();
    m_listener.showStep(step, before, m_field.brushControlPos());
    if (step.stopped)
        Stop();
    // A winning step may also end at the border; Victory() then cancels the stop sound Stop() has
    // just armed.
    if (CheckWin())
        Victory();
}

void GameSession::stopSoundTick()
{
    m_listener.playSound("Sound1");
    m_stopSoundPending = false;
    m_listener.stopGameTimer(Timer::StopSound);
}

// --- steering ---------------------------------------------------------------------------------

void GameSession::turnBrush(PixelPoint point, Target target)
{
    // The centre must be in the same control's pixels as the point.
    const PixelPoint centre = target == Target::Brush ? Steering::brushControlCentre() : Steering::playfieldCentre(m_field);
    m_field.setBrushDir(Steering::chooseDirection(point, centre));
    m_listener.showBrushTurned();
}

void GameSession::click(PixelPoint point, Target target)
{
    // The sound is delayed, not played here, so that a double click following this click can still
    // cancel it.
    if (m_moving) {
        m_stopSoundPending = true;
        m_listener.startGameTimer(Timer::StopSound);
        m_moving = false;
        m_listener.stopGameTimer(Timer::Motion);
    }
    turnBrush(point, target);
}

void GameSession::doubleClick(PixelPoint point, Target target)
{
    m_stopSoundPending = false;
    m_listener.stopGameTimer(Timer::StopSound);
    turnBrush(point, target);
    // Still moving means the motion timer already runs, so only the direction changes and Sound2
    // is not repeated.
    if (m_moving)
        return;
    m_listener.playSound("Sound2");
    m_moving = true;
    m_listener.startGameTimer(Timer::Motion);
}

// --- hints ------------------------------------------------------------------------------------

void GameSession::requestHint()
{
    if (!m_hints.request())
        return;
    m_listener.enableHint(false);
    m_listener.startGameTimer(Timer::HintPasses);
}

void GameSession::hintTick()
{
    // Only marks the pass as due; the repaint then calls back into takeHintPass() to fetch it.
    m_hints.tick();
    m_listener.repaintPlayfield();
}

int GameSession::takeHintPass()
{
    const int pass = m_hints.takePendingPass();
    // The last pass is returned with the hint already ended, which is when the button comes back.
    // Testing pass as well keeps an ordinary paint, with no hint running, from enabling the
    // button, for instance after restart() has disabled it.
    if (pass && !m_hints.isRunning()) {
        m_listener.stopGameTimer(Timer::HintPasses);
        m_listener.enableHint(true);
    }
    return pass;
}
