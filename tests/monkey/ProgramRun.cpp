/*
 * Builds the program's windows around a seeded random source and a manual clock, and stands in for
 * the timers. A driver calls tick() or tickSplash(), which run the form's own handlers directly if
 * the timer is active. Game starts are recognised by the count of random draws, and the ticks of
 * the game clock are counted per game for comparison with what the program shows.
 */
#include "tests/monkey/ProgramRun.h"

#include "app/ProgramWindows.h"
#include "app/TForm1.h"
#include "assets/SdlSoundPlayer.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

ProgramRun::ProgramRun(unsigned seed)
    : m_random(seed)
    , m_sound(std::make_unique<SdlSoundPlayer>(SdlSoundPlayer::Open::Now))
    , m_windows(std::make_unique<ProgramWindows>(*m_sound, m_random, &m_clock))
    , m_form1(&m_windows->Form1())
    , m_form7(&m_windows->Form7())
    , m_form8(&m_windows->Form8())
    , m_form4(&m_windows->Form4())
{
    // The filters go in before showMain(), so they are in place when the windows appear.
    for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"})
        timer(name)->installEventFilter(&m_ticks);
    splashTimer()->installEventFilter(&m_ticks);
    m_windows->showMain();
}

// Defined here because the unique_ptr members need complete types, which the header only declares.
ProgramRun::~ProgramRun() = default;

QTimer* ProgramRun::timer(const char* name) const
{
    return m_form1->component<QTimer>(QString::fromLatin1(name));
}

QTimer* ProgramRun::splashTimer() const
{
    return m_form4->component<QTimer>(QStringLiteral("Timer1"));
}

void ProgramRun::tick(const char* name)
{
    QTimer* t = timer(name);
    if (qstrcmp(name, "Timer1") == 0) {
        m_clock.advance(1000);
        // The count restarts at the first Timer1 tick after a game has started, not at the start
        // itself.
        if (gameMark() != m_clockGameMark) {
            m_clockGameMark = gameMark();
            m_clockTicks = 0;
        }
        if (t->isActive())
            ++m_clockTicks;
    }
    if (!t || !t->isActive())
        return;
    const QByteArray n(name);
    if (n == "Timer1")
        m_form1->Timer1Timer(t);
    else if (n == "Timer2")
        m_form1->Timer2Timer(t);
    else if (n == "Timer3")
        m_form1->Timer3Timer(t);
    else if (n == "Timer4")
        m_form1->Timer4Timer(t);
    else if (n == "Timer5")
        m_form1->Timer5Timer(t);
}

void ProgramRun::tickSplash()
{
    QTimer* t = splashTimer();
    if (t && t->isActive())
        m_form4->Timer1Timer(t);
}

QWidget* ProgramRun::reachableWindow() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_form1;
}

QPoint ProgramRun::inWindow(const QWidget* w, QPoint p)
{
    return w->mapTo(w->window(), p);
}

QWindow* ProgramRun::windowOf(const QWidget* w)
{
    // Child widgets usually have no native window, so the handle is taken from the top-level one.
    return w->window()->windowHandle();
}
