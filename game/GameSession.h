// One run of the game: the offer, a game being played and the question after it; the brush's
// motion and its stop sound, the hints, the game clock and the victory. Told of commands, clicks
// and ticks; reports what to show and play to its listener, which owns the timers.
#pragma once

#include "game/GameClock.h"
#include "game/GameSessionListener.h"
#include "game/HintState.h"
#include "game/PictureDeck.h"
#include "game/Playfield.h"

#include <string>

class RandomSource;

class GameSession
{
public:
    enum class Screen { Offer, Playing, Question };
    // Where a click landed: its point is in that control's own pixels.
    enum class Target { Playfield, Brush };

    // The listener, the random source and the clock are not owned and must outlive the session.
    GameSession(GameSessionListener& listener, RandomSource& random, const MonotonicClock& clock);

    // "Старт": a new game, from any screen.
    void startCommand();
    // "ОК": the answers hidden, then as "Старт".
    void answerOk();
    // "Да": back to the offer.
    void answerYes();
    // "Начать заново", and the end of a victory: the game stops and the question is asked.
    void restart();

    // A failure of the listener to show the new game leaves the question on screen and is
    // passed on.
    void StartGame();
    void PrepareGame();
    void StartGameClock();
    // Stops the clock, the motion, the stop sound and a running hint; the total time goes on.
    void StopGameTimers();

    // A single click stops the brush (the stop sound follows) and turns it toward the point.
    void click(PixelPoint point, Target target);
    // A double click turns the brush and sets it moving, or keeps it moving.
    void doubleClick(PixelPoint point, Target target);
    // The hint button: counted and started unless a hint runs already.
    void requestHint();

    // The game clock's tick: the clock shows the whole seconds that have really passed.
    void clockTick();
    // The motion tick: one step, and the victory when it uncovered the last cell.
    void motionTick();
    // The stop sound's delay is over.
    void stopSoundTick();
    // The hint timer: a pass is due, and the playfield is painted at once.
    void hintTick();
    // For the playfield's paint: the hint pass to draw now (1..4), or 0.
    int takeHintPass();

    // The motion stops; the stop sound follows after its delay.
    void Stop();
    bool CheckWin() const;
    // The score for the hints used and the seconds the clock shows, as decimal text.
    std::string ComputeScore() const;
    void Victory();

    Screen screen() const { return m_screen; }
    bool isMoving() const { return m_moving; }
    bool isStopSoundPending() const { return m_stopSoundPending; }
    bool isClockRunning() const { return m_clockRunning; }
    const Playfield& field() const { return m_field; }
    const HintState& hints() const { return m_hints; }
    const PictureDeck& deck() const { return m_deck; }
    int GameSeconds() const { return m_gameSeconds; }

private:
    void showGameClock();
    void turnBrush(PixelPoint point, Target target);

    GameSessionListener& m_listener;
    RandomSource& m_random;
    GameClock m_gameClock;
    Playfield m_field;
    PictureDeck m_deck;
    HintState m_hints;
    Screen m_screen = Screen::Offer;
    bool m_clockRunning = false;
    bool m_moving = false;
    bool m_stopSoundPending = false;
    int m_gameSeconds = 0; // as the clock shows it
};
