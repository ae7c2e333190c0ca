// What a game session shows and plays; the main window is one.
#pragma once

#include "game/Playfield.h"

#include <string>

struct PictureChoice;

class GameSessionListener
{
public:
    // The timers that pace a game; the listener owns them and ticks the session back.
    enum class Timer {
        Clock,      // the game clock, 1 s
        Motion,     // one brush step, 100 ms
        StopSound,  // the stop sound's delay, 300 ms, one-shot
        HintPasses, // one hint pass, 1 s
    };
    // Answer buttons under the prompt.
    enum class Answers { Ok, YesNo };

    virtual ~GameSessionListener() = default;

    virtual void startGameTimer(Timer timer) = 0;
    virtual void stopGameTimer(Timer timer) = 0;
    // A sound by name; the listener's sound switch decides whether it is heard.
    virtual void playSound(const std::string& name) = 0;

    virtual void showPrompt(const std::string& text) = 0;
    // Hides every answer button.
    virtual void hideAnswers() = 0;
    // Shows these buttons, leaving the others as they are.
    virtual void showAnswers(Answers answers) = 0;
    // While a game runs "Начать заново" is offered and "Старт" is not; otherwise the reverse.
    virtual void showGameCommands(bool playing) = 0;
    virtual void enableHint(bool enabled) = 0;
    virtual void showClock(const std::string& text) = 0;

    // A new game: the pictures of `choice`, the brush control at `brushAt`, the progress at 0,
    // the playfield shown. May throw when the pictures cannot be had.
    virtual void showNewGame(const PictureChoice& choice, PixelPoint brushAt) = 0;
    // The cover picture in place of the playfield.
    virtual void showCover() = 0;
    // One motion step: `step.strip.rect` copied from the clear picture, one progress step per
    // newly uncovered cell, the brush control moved to `brushAt` and the square `left` redrawn.
    virtual void showStep(const MotionStep& step, const PixelRect& left, PixelPoint brushAt) = 0;
    // The brush shows its new direction.
    virtual void showBrushTurned() = 0;
    virtual void hideBrush() = 0;
    // The playfield is painted at once; its paint takes the pending hint pass.
    virtual void repaintPlayfield() = 0;

    // A message in the program's message window; returns once it is closed.
    virtual void showMessage(const std::string& message, const std::string& caption, int kind) = 0;
};
