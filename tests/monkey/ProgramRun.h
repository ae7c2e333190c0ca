// The program's four windows as the program makes them (all four at once here), with a seeded
// random source, and timers and a game clock that only the driver moves, so a run can be replayed
// from its seed.
#pragma once

#include "game/RandomSource.h"
#include "tests/game/ManualClock.h"
#include "tests/support/TickHolder.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>
#include <random>

class ProgramWindows;
class QTimer;
class QWidget;
class QWindow;
class SdlSoundPlayer;
class TForm1;
class TForm4;
class TForm7;
class TForm8;

class SeededSource : public RandomSource
{
public:
    explicit SeededSource(unsigned seed) : m_engine(seed) {}
    int RandomInt(int n) override
    {
        ++m_draws;
        return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }
    // Numbers drawn so far: the program draws only when it starts a game (its picture).
    long draws() const { return m_draws; }

private:
    std::mt19937 m_engine;
    long m_draws = 0;
};

class ProgramRun
{
public:
    // Creates and shows the windows; the main window is activated, so the splash is pending.
    explicit ProgramRun(unsigned seed);
    ~ProgramRun();

    TForm1* form1() const { return m_form1; }
    TForm4* form4() const { return m_form4; }
    TForm7* form7() const { return m_form7; }
    TForm8* form8() const { return m_form8; }

    // Main-window timer by design name ("Timer1".."Timer5"); the splash timer is splashTimer().
    QTimer* timer(const char* name) const;
    QTimer* splashTimer() const;
    // Runs the handler of each named timer that is running, as its tick would; a tick of the
    // game clock's timer first moves the clock it reads one second on.
    void tick(const char* name);
    void tickSplash();
    // Ticks of the game clock's timer in the latest game (one second each).
    int clockTicks() const { return m_clockTicks; }
    // Changes whenever a game starts.
    long gameMark() const { return m_random.draws(); }

    // The window a person could reach now: the innermost modal window, else the main window.
    QWidget* reachableWindow() const;
    // A point of `w` in the coordinates of its top-level window.
    static QPoint inWindow(const QWidget* w, QPoint p);
    static QWindow* windowOf(const QWidget* w);

private:
    SeededSource m_random;
    ManualClock m_clock;
    int m_clockTicks = 0;
    long m_clockGameMark = -1;
    TickHolder m_ticks;
    std::unique_ptr<SdlSoundPlayer> m_sound;
    // after the sound and the random source, so the windows go first
    std::unique_ptr<ProgramWindows> m_windows;
    TForm1* m_form1;
    TForm7* m_form7;
    TForm8* m_form8;
    TForm4* m_form4;
};
