// A game session's listener that keeps what a player would see and hear, and every call in order.
#pragma once

#include "game/GameSessionListener.h"
#include "game/PictureDeck.h"

#include <set>
#include <string>
#include <vector>

// Turns the calls a game session makes into public fields that a test reads afterwards. An
// override sets the field for what it would show, and some also add a line to calls through log(),
// which lets a test check the order of events of different kinds. The prompt, answers, commands,
// hint, clock, cover and brush turns change state without leaving a line there. sounds, pictures,
// messages and calls grow for the life of the object, so a test that plays several games sees them
// all in one run.
class RecordingSessionListener : public GameSessionListener
{
public:
    static const char* nameOf(Timer t)
    {
        switch (t) {
        case Timer::Clock: return "Clock";
        case Timer::Motion: return "Motion";
        case Timer::StopSound: return "StopSound";
        case Timer::HintPasses: return "HintPasses";
        }
        // Reached for a Timer value outside the four cases; it still gives log() a valid string to
        // build on.
        return "?";
    }
    bool running(Timer t) const { return timers.count(t) != 0; }

    void startGameTimer(Timer t) override
    {
        // A set holds a timer started twice as one entry, so a single stop ends it, while calls
        // still records both starts.
        timers.insert(t);
        log("start " + std::string(nameOf(t)));
    }
    void stopGameTimer(Timer t) override
    {
        timers.erase(t);
        log("stop " + std::string(nameOf(t)));
    }
    void playSound(const std::string& name) override
    {
        sounds.push_back(name);
        log("sound " + name);
    }
    void showPrompt(const std::string& text) override { prompt = text; }
    void hideAnswers() override { ok = yes = no = false; }
    void showAnswers(Answers answers) override
    {
        if (answers == Answers::Ok)
            ok = true;
        else
            yes = no = true;
    }
    void showGameCommands(bool playing) override
    {
        restartOffered = playing;
        startOffered = !playing;
    }
    void enableHint(bool enabled) override { hintEnabled = enabled; }
    void showClock(const std::string& text) override { clock = text; }
    void showNewGame(const PictureChoice& choice, PixelPoint at) override
    {
        pictures.push_back(choice.fuzzyName + " " + choice.clearName);
        brushAt = at;
        // progress counts for the current game and starts again here; steps and turns run on
        // across games.
        progress = 0;
        playfieldShown = brushShown = true;
        log("new game");
    }
    // Covers the playfield without touching brushShown, which stays set until hideBrush().
    void showCover() override { playfieldShown = false; }
    void showStep(const MotionStep& step, const PixelRect&, PixelPoint at) override
    {
        // Adds one for each mark that is true, so a step with three true marks raises progress by
        // 3.
        for (bool uncovered : step.marks.newlyUncovered)
            progress += uncovered ? 1 : 0;
        brushAt = at;
        ++steps;
        log("step");
    }
    void showBrushTurned() override { ++turns; }
    void hideBrush() override
    {
        brushShown = false;
        log("hide brush");
    }
    void repaintPlayfield() override { log("repaint"); }
    void showMessage(const std::string& message, const std::string& caption, int kind) override
    {
        messages.push_back(message + " | " + caption + " | " + std::to_string(kind));
        log("message");
    }

    void log(const std::string& entry) { calls.push_back(entry); }

    std::set<Timer> timers;
    std::vector<std::string> sounds;
    std::string prompt;
    bool ok = false, yes = false, no = false;
    bool startOffered = true, restartOffered = false, hintEnabled = false;
    std::string clock = "00:00";
    std::vector<std::string> pictures;
    PixelPoint brushAt;
    int progress = 0;
    int steps = 0;
    int turns = 0;
    bool playfieldShown = false, brushShown = false;
    std::vector<std::string> messages;
    std::vector<std::string> calls; // timers, sounds, new games, steps, brush hidden, repaints, messages
};
