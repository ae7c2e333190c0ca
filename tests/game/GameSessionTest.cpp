// A game session without a window: a whole game, the restart, the stop sound, the hints, the clock
// and the victory tick, seen through what it reports.
#include "game/GameSession.h"
#include "tests/game/ManualClock.h"
#include "tests/game/RecordingSessionListener.h"
#include "tests/game/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Timer = GameSessionListener::Timer;
using Target = GameSession::Target;
using Calls = std::vector<std::string>;

// Drives a GameSession as a window would: clicks, commands and timer ticks go in, and the
// recording listener keeps the timers, sounds, prompts and calls that come out. Nothing runs by
// itself here, so a test makes each tick, and runBrush asks the listener whether the motion timer
// still wants one. Time moves with the manual clock, separately from the ticks that show it.
// sweepAll plays a game to its end by chaining double clicks, motion ticks and stopping clicks
// until the victory message arrives.
class GameSessionTest : public ::testing::Test
{
protected:
    // A playfield point far out in a direction from the brush centre.
    PixelPoint towards(int dir) const
    {
        const Playfield& f = session.field();
        // A cell is 10 pixels and the brush 60 wide, so its centre lies 30 past its top left
        // corner: at the start cell 28/22 that is (300, 240). The point returned shares one
        // coordinate with the centre, which leaves no doubt about the direction.
        const int cx = (f.BrushCol() - 1) * 10 + 30, cy = (f.BrushRow() - 1) * 10 + 30;
        switch (dir) {
        case Playfield::DirUp: return {cx, 0};
        case Playfield::DirLeft: return {0, cy};
        case Playfield::DirDown: return {cx, 479};
        default: return {599, cy};
        }
    }

    void secondsPass(int n)
    {
        // One tick for each second, so the shown time is up to date at the end; advancing the
        // clock alone would leave the old text standing.
        for (int s = 0; s < n; ++s) {
            clock.advance(1000);
            session.clockTick();
        }
    }

    // Motion ticks while the motion timer runs, at most `limit`; returns the ticks made.
    int runBrush(int limit = 100)
    {
        // The limit ends the loop even if the session never stops its motion timer, so a broken
        // border stop fails a check instead of hanging the run.
        int ticks = 0;
        for (; ticks < limit && listener.running(Timer::Motion); ++ticks)
            session.motionTick();
        return ticks;
    }

    // Starts the brush in a direction and lets it run for the given ticks or to the border. If it
    // is still running then, a click towards the same side stops it without turning it. A brush
    // that stopped by itself gets no click.
    void go(int dir, int ticks = 100)
    {
        session.doubleClick(towards(dir), Target::Playfield);
        runBrush(ticks);
        if (listener.running(Timer::Motion))
            session.click(towards(dir), Target::Playfield);
    }

    // Sweeps the picture in overlapping vertical bands; true when a victory came. Eleven bands
    // of five columns reach the right border, so twenty are plenty.
    bool sweepAll()
    {
        // Starting from the top left corner, each band is a vertical run to a border followed by a
        // move of five columns. The brush is six columns wide, so neighbouring bands share one
        // column. A vertical run starts with the strip at its leading edge and so misses the five
        // rows behind it; the sideways moves and the neighbouring bands cover those.
        go(Playfield::DirLeft);
        go(Playfield::DirUp);
        bool down = true;
        for (int band = 0; band < 20 && listener.messages.empty(); ++band) {
            go(down ? Playfield::DirDown : Playfield::DirUp);
            // At the last column there is no further band to move to. The check comes after the
            // vertical run, so this band has been swept as well.
            if (session.field().BrushCol() >= Playfield::MaxBrushCol)
                break;
            go(Playfield::DirRight, 5);
            down = !down;
        }
        return !listener.messages.empty();
    }

    void finishHint()
    {
        // Ticks and takes each pass in turn, as a timer followed by a repaint would. Both calls
        // are needed: the tick makes a pass ready and taking it uses it up.
        for (int pass = 0; pass < HintState::PassCount && session.hints().isRunning(); ++pass) {
            session.hintTick();
            session.takeHintPass();
        }
    }

    // The session is built from the three members above it, and members are initialised in the
    // order they are declared, so it has to stay last.
    RecordingSessionListener listener;
    SeededRandomSource random{12345};
    ManualClock clock;
    GameSession session{listener, random, clock};
};

TEST_F(GameSessionTest, AWholeGameFromTheOfferThroughTheVictoryToTheNextGame)
{
    EXPECT_EQ(session.screen(), GameSession::Screen::Offer);
    EXPECT_TRUE(listener.timers.empty());

    session.answerOk();
    EXPECT_EQ(session.screen(), GameSession::Screen::Playing);
    EXPECT_EQ(listener.prompt, "Очищаем картинку");
    EXPECT_FALSE(listener.ok || listener.yes || listener.no);
    EXPECT_TRUE(listener.restartOffered);
    EXPECT_FALSE(listener.startOffered);
    EXPECT_TRUE(listener.hintEnabled);
    EXPECT_TRUE(listener.running(Timer::Clock));
    EXPECT_TRUE(listener.playfieldShown);
    // The start cell 28/22 gives 27 * 10 + 8 = 278 and 21 * 10 + 8 = 218.
    EXPECT_EQ(listener.brushAt, (PixelPoint{278, 218}));
    EXPECT_EQ(session.field().BrushDir(), Playfield::DirUp);
    // shuffle of seven, then the variant
    EXPECT_EQ(random.calls, (std::vector<int>{7, 6, 5, 4, 3, 2, 4}));
    ASSERT_EQ(listener.pictures.size(), 1u);
    // The first game shows the first entry of the shuffled order, so the name sent to the listener
    // must carry that number.
    const int n = session.deck().PictureOrder(1);
    EXPECT_NE(listener.pictures[0].find(" Clear" + std::to_string(n)), std::string::npos) << listener.pictures[0];

    // 100 s is below the 120 s at which the time part starts to fall, so only the hint lowers the
    // score.
    secondsPass(100);
    EXPECT_EQ(listener.clock, "01:40");
    session.requestHint();
    finishHint();

    ASSERT_TRUE(sweepAll()) << "covered cells left: " << Playfield::CellCount - session.field().clearedCount();
    EXPECT_EQ(listener.progress, Playfield::CellCount);
    // 1 hint: 180, 100 s: +100
    EXPECT_EQ(listener.messages, Calls{"Поздравляем с успехом!\r\nВаши очки: 280. | Победа! | 64"});
    EXPECT_EQ(listener.sounds.back(), "Sound3");
    EXPECT_TRUE(listener.timers.empty());
    EXPECT_EQ(session.screen(), GameSession::Screen::Question);
    EXPECT_EQ(listener.prompt, "Игра окончена. Сыграем еще раз?");
    EXPECT_TRUE(listener.yes && listener.no);
    EXPECT_FALSE(listener.playfieldShown);
    EXPECT_FALSE(listener.brushShown);
    EXPECT_FALSE(listener.hintEnabled);
    EXPECT_TRUE(listener.startOffered);
    EXPECT_FALSE(listener.restartOffered);
    EXPECT_EQ(listener.clock, "01:40") << "the winning time stays until the next game";

    session.answerYes();
    EXPECT_EQ(session.screen(), GameSession::Screen::Offer);
    EXPECT_EQ(listener.prompt, "Начать игру");
    EXPECT_TRUE(listener.ok);
    EXPECT_FALSE(listener.yes || listener.no);

    // The second game must start from nothing: time, progress, cells and hints all go back to
    // zero, while the deck moves on to another picture.
    session.answerOk();
    EXPECT_EQ(session.screen(), GameSession::Screen::Playing);
    EXPECT_EQ(listener.clock, "00:00");
    EXPECT_EQ(listener.progress, 0);
    EXPECT_EQ(session.field().clearedCount(), 0);
    EXPECT_EQ(session.hints().HintCount(), 0);
    EXPECT_EQ(listener.pictures.size(), 2u);
}

TEST_F(GameSessionTest, TheTickThatUncoversTheLastCellRunsTheVictoryInThatTick)
{
    session.startCommand();
    ASSERT_TRUE(sweepAll());
    // Searching backwards finds the last "step", and base() turns the result into a forward
    // iterator one past it. The range therefore holds just the calls that followed the final
    // motion step.
    const auto lastStep = std::find(listener.calls.rbegin(), listener.calls.rend(), "step").base();
    const Calls afterLastStep(lastStep, listener.calls.end());
    // the timers stop, then "Sound3", the brush goes, the score is shown, and the question is asked
    const Calls victory{"stop Clock", "stop Motion", "stop StopSound", "stop HintPasses", "sound Sound3", "hide brush", "message",
                        "stop Clock", "stop Motion", "stop StopSound", "stop HintPasses"};
    // The size is asserted first because the subtraction below would otherwise step in front of
    // the first element.
    ASSERT_GE(afterLastStep.size(), victory.size());
    // a last step at the border stops the brush first, and the victory cancels its stop sound
    const Calls tail(afterLastStep.end() - long(victory.size()), afterLastStep.end());
    EXPECT_EQ(tail, victory);
    const Calls before(afterLastStep.begin(), afterLastStep.end() - long(victory.size()));
    EXPECT_TRUE(before.empty() || before == (Calls{"stop Motion", "start StopSound"})) << before.size();
    EXPECT_EQ(session.field().clearedCount(), Playfield::CellCount);
    EXPECT_FALSE(session.isMoving());
    EXPECT_FALSE(session.isStopSoundPending());
}

TEST_F(GameSessionTest, TheStopSoundFollowsAStopByClickOrBorderUnlessADoubleClickComesFirst)
{
    struct Case {
        const char* name;
        std::function<void(GameSession&, RecordingSessionListener&)> play;
        bool moving;
        bool stopSound;
        Calls sounds; // before the stop sound's delay is over
    };
    // Points given with Target::Brush count from the brush control's own corner, where the centre
    // is (30, 30). So (30, 0) means up and (59, 30) means right, wherever the brush stands.
    auto dbl = [](GameSession& s, PixelPoint p) { s.doubleClick(p, Target::Brush); };
    auto click = [](GameSession& s, PixelPoint p) { s.click(p, Target::Brush); };
    const PixelPoint up{30, 0}, right{59, 30};
    // A double click starts a still brush with "Sound2" and cancels a pending stop sound, while a
    // click stops a moving brush and leaves the stop sound waiting. A click on a still brush only
    // turns it. That is why click and then double click gives "Sound2" twice, but a double click
    // alone on a moving brush gives it once.
    const Case cases[] = {
        {"double click on the still brush", [&](GameSession& s, auto&) { dbl(s, up); }, true, false, {"Sound2"}},
        {"click on the moving brush", [&](GameSession& s, auto&) { dbl(s, up); s.motionTick(); click(s, right); }, false, true, {"Sound2"}},
        {"double click on the moving brush",
         [&](GameSession& s, auto&) { dbl(s, up); s.motionTick(); click(s, right); dbl(s, right); }, true, false, {"Sound2", "Sound2"}},
        // without the click the system sends first: the brush only turns
        {"double click alone on the moving brush", [&](GameSession& s, auto&) { dbl(s, up); s.motionTick(); dbl(s, right); }, true, false, {"Sound2"}},
        {"double click during the stop sound's delay",
         [&](GameSession& s, auto&) { dbl(s, up); click(s, up); s.click(PixelPoint{599, 240}, Target::Playfield); dbl(s, up); },
         true, false, {"Sound2", "Sound2"}},
        {"click on the still brush", [&](GameSession& s, auto&) { click(s, right); }, false, false, {}},
        {"run to the border",
         [&](GameSession& s, RecordingSessionListener& l) {
             dbl(s, up);
             for (int t = 0; t < 100 && l.running(Timer::Motion); ++t)
                 s.motionTick();
         },
         false, true, {"Sound2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own listener and session, since the sounds are compared as a whole
        // list and leftovers from an earlier case would show up in it.
        RecordingSessionListener l;
        GameSession s(l, random, clock);
        s.startCommand();
        c.play(s, l);
        EXPECT_EQ(s.isMoving(), c.moving);
        EXPECT_EQ(l.running(Timer::Motion), c.moving);
        EXPECT_EQ(s.isStopSoundPending(), c.stopSound);
        EXPECT_EQ(l.running(Timer::StopSound), c.stopSound);
        EXPECT_EQ(l.sounds, c.sounds);
        // The delay ends only when the test makes the tick; until then the sound is pending and
        // must be missing from the list checked above.
        if (c.stopSound) {
            s.stopSoundTick();
            EXPECT_EQ(l.sounds.back(), "Sound1");
            EXPECT_FALSE(l.running(Timer::StopSound));
            EXPECT_FALSE(s.isStopSoundPending());
        }
    }
}

TEST_F(GameSessionTest, ClicksTurnTheBrushAroundTheCentreOfTheControlClicked)
{
    session.startCommand();
    go(Playfield::DirLeft, 3); // the brush centre on the playfield is now (270, 240)
    struct Case {
        int dx, dy, dir;
    };
    // The larger distance from the centre decides. At (100, -100) both are equal and the sideways
    // direction wins; at (-100, 101) one pixel more makes it down. A click exactly on the centre
    // turns the brush left.
    const Case cases[] = {{100, -100, Playfield::DirRight}, {-100, 101, Playfield::DirDown}, {0, 0, Playfield::DirLeft}, {0, -1, Playfield::DirUp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        session.click({30 + c.dx, 30 + c.dy}, Target::Brush);
        EXPECT_EQ(session.field().BrushDir(), c.dir);
        session.click({30, 0}, Target::Brush); // up in between, so each case turns the brush anew
        session.click({270 + c.dx, 240 + c.dy}, Target::Playfield);
        EXPECT_EQ(session.field().BrushDir(), c.dir);
    }
}

TEST_F(GameSessionTest, AHintRunsFourPassesIsCountedOnceAndEndsWithTheGame)
{
    session.startCommand();
    session.requestHint();
    EXPECT_FALSE(listener.hintEnabled);
    EXPECT_TRUE(listener.running(Timer::HintPasses));
    session.requestHint(); // while one runs: not counted
    EXPECT_EQ(session.hints().HintCount(), 1);
    // Zero means that no pass is waiting. A repaint that comes for some other reason therefore
    // draws no hint and uses none up.
    EXPECT_EQ(session.takeHintPass(), 0) << "no pass before the timer";
    for (int pass = 1; pass <= 4; ++pass) {
        SCOPED_TRACE(pass);
        session.hintTick();
        EXPECT_EQ(listener.calls.back(), "repaint") << "the playfield is painted at once";
        // Holds after the fourth tick as well: the hint button comes back only once the passes
        // have been taken, not when the last one becomes ready.
        EXPECT_EQ(listener.hintEnabled, false);
        EXPECT_EQ(session.takeHintPass(), pass);
        EXPECT_EQ(session.takeHintPass(), 0) << "one pass per tick";
    }
    EXPECT_FALSE(listener.running(Timer::HintPasses));
    EXPECT_TRUE(listener.hintEnabled);

    session.requestHint();
    EXPECT_EQ(session.hints().HintCount(), 2);
    // Leaves a pass ready but not taken, so the restart has something to drop; the zero below
    // shows that it does not leak into the next screen.
    session.hintTick();
    session.restart();
    EXPECT_FALSE(listener.running(Timer::HintPasses));
    EXPECT_FALSE(listener.hintEnabled);
    EXPECT_EQ(session.takeHintPass(), 0) << "a restart ends the running hint where it is";
    session.startCommand();
    EXPECT_EQ(session.hints().HintCount(), 0);
    EXPECT_TRUE(listener.hintEnabled);
}

TEST_F(GameSessionTest, TheClockShowsTheSecondsThatHaveReallyPassedAndNoGameActionRestartsIt)
{
    session.startCommand();
    struct Tick {
        int msBefore;
        const char* shown;
    };
    // on time, late, early within the second, and after a long stall
    for (const Tick& t : {Tick{1000, "00:01"}, {2600, "00:03"}, {300, "00:03"}, {100, "00:04"}, {56'000, "01:00"}}) {
        clock.advance(t.msBefore);
        session.clockTick();
        EXPECT_EQ(listener.clock, t.shown) << t.msBefore;
    }
    // Forgets the "start Clock" of the game's own start, so the count below covers just the
    // actions that follow.
    listener.calls.clear();
    session.doubleClick({30, 0}, Target::Brush);
    session.motionTick();
    session.click({0, 30}, Target::Brush);
    session.stopSoundTick();
    session.doubleClick({0, 30}, Target::Brush);
    runBrush();
    session.requestHint();
    finishHint();
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "start Clock"), 0);
    EXPECT_TRUE(listener.running(Timer::Clock));
    // The manual clock has not moved since the last tick, so however many motion and hint ticks
    // were made, the time must still be 60.
    EXPECT_EQ(session.GameSeconds(), 60);

    session.restart();
    EXPECT_FALSE(listener.running(Timer::Clock));
    session.startCommand();
    EXPECT_EQ(listener.clock, "00:00");
    secondsPass(1);
    EXPECT_EQ(listener.clock, "00:01");
}

TEST_F(GameSessionTest, TheScoreCountsTheSecondsUpToTheVictoryNotUpToTheLastTick)
{
    session.startCommand();
    secondsPass(150);
    // The time is now 154.999 s but the last tick showed 150. Scoring by that tick would give 200
    // + 85 = 285 instead of 283. The sweep itself takes no time on the manual clock.
    clock.advance(4999);
    ASSERT_TRUE(sweepAll());
    // 154 s, no hints: 100 + 100 + (320 - 154) / 2
    EXPECT_EQ(listener.messages, Calls{"Поздравляем с успехом!\r\nВаши очки: 283. | Победа! | 64"});
    EXPECT_EQ(listener.clock, "02:34");
}

TEST_F(GameSessionTest, RestartStopsBrushClockAndHintAtOnceWithoutAScoreAndStartPlaysAgain)
{
    session.startCommand();
    session.requestHint();
    session.doubleClick({30, 0}, Target::Brush);
    secondsPass(1);
    session.restart();
    EXPECT_TRUE(listener.timers.empty());
    EXPECT_FALSE(session.isMoving());
    EXPECT_TRUE(listener.messages.empty());
    EXPECT_EQ(session.screen(), GameSession::Screen::Question);
    EXPECT_EQ(listener.prompt, "Игра окончена. Сыграем еще раз?");
    EXPECT_FALSE(listener.hintEnabled);
    EXPECT_TRUE(listener.startOffered);
    EXPECT_FALSE(listener.playfieldShown);
    // The stopped game's time stays on show, as after a victory, until the next start sets it to
    // zero.
    EXPECT_EQ(listener.clock, "00:01");
    EXPECT_EQ(std::count(listener.sounds.begin(), listener.sounds.end(), "Sound3"), 0);

    // "Старт" at the question starts the next game directly
    session.startCommand();
    EXPECT_EQ(session.screen(), GameSession::Screen::Playing);
    EXPECT_FALSE(listener.yes || listener.no);
    EXPECT_EQ(listener.prompt, "Очищаем картинку");
}

// A listener that cannot show the new game's pictures.
class FailingPictures : public RecordingSessionListener
{
public:
    // Throws in the middle of starting a game, which lets the test below see what state the
    // session falls back to.
    void showNewGame(const PictureChoice&, PixelPoint) override { throw std::runtime_error("no picture"); }
};

TEST_F(GameSessionTest, AGameWhosePicturesFailLeavesTheQuestionAndPassesTheFailureOn)
{
    FailingPictures failing;
    GameSession s(failing, random, clock);
    // The exception must reach the caller, yet the session has to be usable afterwards: no timer
    // runs, and the question and the start command are on offer, so another game can be tried.
    EXPECT_THROW(s.answerOk(), std::runtime_error);
    EXPECT_EQ(s.screen(), GameSession::Screen::Question);
    EXPECT_TRUE(failing.timers.empty()) << "the clock of a game that did not start runs on";
    EXPECT_FALSE(failing.hintEnabled);
    EXPECT_TRUE(failing.startOffered);
    EXPECT_TRUE(failing.yes && failing.no);
}

} // namespace

