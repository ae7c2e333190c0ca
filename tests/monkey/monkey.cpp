// Monkey run: a long seeded stream of random input to the real main window and its dialogs, on
// the offscreen platform, with the timers ticked by the driver; the game's invariants are checked
// after every event. The seed and the last events are printed on a failure, so it can be replayed.
// usage: timbrelka_monkey [--seed N] [--events N] [--minutes N] [--log FILE]
// With --minutes the run also ends (winding down as at the end of its events) once that time is up.
#include "app/TForm1.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "tests/monkey/DriverOptions.h"
#include "tests/monkey/GameProbe.h"
#include "tests/monkey/Player.h"
#include "tests/monkey/ProgramRun.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <deque>
#include <random>
#include <unistd.h>

namespace {

QStringList g_warnings;

// Messages that are not faults of the program; every other warning fails the run.
const char* const g_allowedWarnings[] = {
    // input sent to a minimised window: the offscreen platform has no place for it
    "occurs outside target window",
    // the offscreen platform cannot raise a window; the program asks for it when a dialog opens
    "does not support raise()",
    // the test machine runs without a session, so Qt has no runtime folder
    "XDG_RUNTIME_DIR",
    // a modal window of the offscreen platform cannot grab a keyboard that does not exist
    "grabbing the keyboard",
    // the offscreen platform does not take size hints of fixed-size windows
    "propagateSizeHints",
};

void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    for (const char* allowed : g_allowedWarnings)
        if (text.contains(QLatin1String(allowed)))
            return;
    g_warnings << text;
}

class Monkey
{
public:
    Monkey(unsigned seed, long events, long minutes, const QString& logFile)
        : m_seed(seed), m_rng(seed), m_budget(events), m_minutes(minutes)
    {
        m_clock.start();
        if (!logFile.isEmpty()) {
            m_logFile.setFileName(logFile);
            if (m_logFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                m_log.setDevice(&m_logFile);
        }
    }

    bool exhausted()
    {
        if (!m_timeUp && m_minutes > 0 && m_clock.elapsed() >= m_minutes * 60000) {
            m_timeUp = true;
            m_budget = m_done;
        }
        return m_done >= m_budget;
    }
    long events() const { return m_done; }
    double minutesRun() const { return m_clock.elapsed() / 60000.0; }
    int runs() const { return m_runs; }
    int victories() const { return m_victory.victories(); }

    void attach(ProgramRun* run)
    {
        m_run = run;
        ++m_runs;
        record(QStringLiteral("program run %1 starts").arg(m_runs));
        schedule(0);
    }

    // After the event loop of a run has ended: nothing may be left open.
    void finishRun()
    {
        for (const QWidget* w : {static_cast<QWidget*>(m_run->form4()), static_cast<QWidget*>(m_run->form7()),
                                 static_cast<QWidget*>(m_run->form8())})
            if (w->isVisible())
                fail(QStringLiteral("%1 is still shown after the main window closed").arg(w->objectName()));
        m_run = nullptr;
    }

    void fail(const QString& what)
    {
        std::fflush(stdout);
        std::fprintf(stderr, "\nmonkey: FAILED after event %ld (seed %u): %s\n", m_done, m_seed, qPrintable(what));
        std::fprintf(stderr, "monkey: last %zu events:\n", m_recent.size());
        for (const QString& line : m_recent)
            std::fprintf(stderr, "  %s\n", qPrintable(line));
        std::fprintf(stderr, "monkey: replay with: timbrelka_monkey --seed %u --events %ld\n", m_seed,
                     m_minutes > 0 ? m_done : m_budget);
        std::fflush(stderr);
        if (m_log.device())
            m_log.flush();
        _exit(1);
    }

private:
    void schedule(int ms)
    {
        QTimer::singleShot(ms, [this] { step(); });
    }

    void record(const QString& line)
    {
        const QString entry = QStringLiteral("%1 %2").arg(m_done).arg(line);
        m_recent.push_back(entry);
        if (m_recent.size() > 60)
            m_recent.pop_front();
        if (m_log.device())
            m_log << entry << '\n';
    }

    void verify(const char* when)
    {
        if (!m_run)
            return;
        const QString fault = GameProbe::check(*m_run);
        if (!fault.isEmpty())
            fail(QStringLiteral("%1: %2").arg(QString::fromLatin1(when), fault));
        if (!m_watch.fault().isEmpty())
            fail(m_watch.fault());
        const QString victoryFault = m_victory.observe(*m_run);
        if (!victoryFault.isEmpty())
            fail(QStringLiteral("%1: %2").arg(QString::fromLatin1(when), victoryFault));
        if (!g_warnings.isEmpty())
            fail(QStringLiteral("Qt warned: %1").arg(g_warnings.first()));
    }

    void step()
    {
        // once the main window has closed nothing of the program can be reached; its loop is ending
        if (!m_run || m_run->form1()->isHidden())
            return;
        // a context menu runs its own loop: Esc closes it, as a person would
        if (QWidget* popup = QApplication::activePopupWidget()) {
            schedule(0);
            record(QStringLiteral("Esc to the popup %1").arg(QString::fromLatin1(popup->metaObject()->className())));
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        QWidget* reach = m_run->reachableWindow();
        // an input call delivers pending events itself; a step runs again only inside a modal
        // window that the running step opened
        if (!m_active.empty() && m_active.back() == reach) {
            if (!m_waiting.isValid())
                m_waiting.start();
            else if (m_waiting.elapsed() > 20000)
                fail(QStringLiteral("stuck: a loop the driver cannot reach has run for 20 s"));
            schedule(1);
            return;
        }
        m_waiting.invalidate();
        schedule(0);
        verify("before the event");
        if (exhausted()) {
            windDown(reach);
            return;
        }
        m_active.push_back(reach);
        ++m_done;
        record(act(reach));
        m_active.pop_back();
        if (m_run)
            verify("after the event");
        if (m_done % 20000 == 0)
            std::printf("monkey: %ld events, %d runs, %d victories\n", m_done, m_runs, victories()), std::fflush(stdout);
    }

    // At the end of the budget: close the dialogs and the main window as a person would.
    void windDown(QWidget* reach)
    {
        if (reach != m_run->form1()) {
            m_active.push_back(reach);
            record(m_player.step(*m_run));
            m_active.pop_back();
            return;
        }
        record(QStringLiteral("closing the main window"));
        m_run->form1()->close();
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    QPoint anywhere(const QWidget* w) { return {pick(std::max(1, w->width())), pick(std::max(1, w->height()))}; }
    static QString where(const QWidget* w, QPoint p)
    {
        return QStringLiteral("%1 at %2,%3").arg(w->objectName()).arg(p.x()).arg(p.y());
    }

    QString act(QWidget* reach)
    {
        const int roll = pick(100);
        record(QStringLiteral("(begins: kind %1 on %2)").arg(roll).arg(reach->objectName()));
        TForm1* f = m_run->form1();
        if (roll < 18) {                                   // a click anywhere on the window
            const QPoint p = anywhere(reach);
            QTest::mouseClick(ProgramRun::windowOf(reach), Qt::LeftButton, {}, p);
            return QStringLiteral("click ") + where(reach, p);
        }
        if (roll < 30) {                                   // a double click anywhere
            const QPoint p = anywhere(reach);
            QTest::mouseDClick(ProgramRun::windowOf(reach), Qt::LeftButton, {}, p);
            return QStringLiteral("double click ") + where(reach, p);
        }
        if (roll < 34) {                                   // a burst of fast clicks around a point
            const QPoint p = anywhere(reach);
            const int n = 2 + pick(6);
            QWindow* win = ProgramRun::windowOf(reach);
            for (int i = 0; i < n && m_run->reachableWindow() == reach; ++i) {
                const QPoint q = p + QPoint(pick(5) - 2, pick(5) - 2);
                if (pick(2))
                    QTest::mouseDClick(win, Qt::LeftButton, {}, q);
                else
                    QTest::mouseClick(win, pick(4) ? Qt::LeftButton : Qt::RightButton, {}, q, 1);
            }
            return QStringLiteral("burst of %1 clicks ").arg(n) + where(reach, p);
        }
        if (roll < 44) {                                   // a key
            static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Space,
                                           Qt::Key_Tab, Qt::Key_Left, Qt::Key_Up, Qt::Key_A, Qt::Key_F10, Qt::Key_Alt};
            const Qt::Key k = keys[pick(int(std::size(keys)))];
            // Esc at the question ends the program: keep that rare
            if (k == Qt::Key_Escape && reach == f && GameProbe::screen(*m_run) == GameProbe::Screen::Question && pick(20))
                return QStringLiteral("key Escape left out at the question");
            QTest::keyClick(ProgramRun::windowOf(reach), k);
            return QStringLiteral("key %1 to %2").arg(int(k), 0, 16).arg(reach->objectName());
        }
        if (roll < 58) {                                   // a button of the reachable window
            const char* names[] = {"Button2", "Button3", "Button4", "LMDMMButton1", "LMDButton1"};
            const char* name = names[pick(5)];
            QWidget* b = reach->findChild<QWidget*>(QString::fromLatin1(name));
            if (!b || !b->isVisible())
                return QStringLiteral("no visible %1 on %2").arg(QString::fromLatin1(name), reach->objectName());
            if (b->objectName() == QStringLiteral("Button3") && reach == f && pick(20))
                return QStringLiteral("Нет left out");
            const QPoint p = anywhere(b);
            if (pick(4) == 0)
                Input::doubleClick(b, p);
            else
                Input::click(b, p);
            return QStringLiteral("button ") + where(b, p);
        }
        if (roll < 68 && reach == f) {                     // steering on the playfield or the brush
            QWidget* box = f->findChild<QWidget*>(QStringLiteral("FlickerFreePaintBox1"));
            const QPoint p = anywhere(box);
            if (pick(3))
                Input::doubleClick(box, p);
            else
                Input::click(box, p);
            return QStringLiteral("steer ") + where(box, p);
        }
        if (roll < 73 && reach == f) {                     // a menu command
            const char* names[] = {"N12", "mnuNew", "N9", "N2", "N5", "N7", "mnuExit"};
            const int i = pick(7);
            QAction* a = f->findChild<QAction*>(QString::fromLatin1(names[i]));
            if (i == 6 && pick(20))
                return QStringLiteral("Выход left out");
            if (!a->isEnabled())
                return QStringLiteral("menu %1 disabled").arg(QString::fromLatin1(names[i]));
            a->trigger();
            return QStringLiteral("menu %1").arg(QString::fromLatin1(names[i]));
        }
        if (roll < 75) {                                   // minimise and restore
            f->showMinimized();
            QCoreApplication::processEvents();
            f->showNormal();
            f->activateWindow();
            return QStringLiteral("main window minimised and restored");
        }
        if (roll < 77) {                                   // hover with a tooltip request
            const QPoint p = anywhere(reach);
            QTest::mouseMove(ProgramRun::windowOf(reach), p);
            if (QWidget* under = reach->childAt(p)) {
                QHelpEvent help(QEvent::ToolTip, under->mapFrom(reach, p), reach->mapToGlobal(p));
                QCoreApplication::sendEvent(under, &help);
            }
            return QStringLiteral("tooltip ") + where(reach, p);
        }
        if (roll < 92) {                                   // time passes
            const int n = 1 + pick(40);
            for (int i = 0; i < n && m_run; ++i) {
                m_run->tickSplash();
                m_run->tick("Timer2");
                m_run->tick("Timer4");
                if (i % 10 == 0) {
                    m_run->tick("Timer1");
                    m_run->tick("Timer3");
                    m_run->tick("Timer5");
                }
            }
            return QStringLiteral("%1 ticks").arg(n);
        }
        // a player's moves toward victory
        QString last;
        const int n = 20 + pick(200);
        for (int i = 0; i < n && m_run && m_run->reachableWindow() == reach; ++i)
            last = m_player.step(*m_run);
        return QStringLiteral("%1 player moves, last: %2").arg(n).arg(last);
    }

    unsigned m_seed;
    std::mt19937 m_rng;
    long m_budget;
    long m_minutes;
    bool m_timeUp = false;
    QElapsedTimer m_clock;
    long m_done = 0;
    int m_runs = 0;
    ProgramRun* m_run = nullptr;
    std::vector<QWidget*> m_active;
    std::deque<QString> m_recent;
    ModalWatch m_watch;
    VictoryCheck m_victory;
    Player m_player;
    QElapsedTimer m_waiting;
    QFile m_logFile;
    QTextStream m_log;
};

} // namespace

int main(int argc, char** argv)
{
    driver::useHeadlessDefaults();
    unsigned seed = std::random_device{}();
    long events = 20000;
    long minutes = 0;
    QString logFile;
    if (!driver::parseOptions(argc, argv,
                              {{"--seed", [&](const char* v) { seed = unsigned(std::strtoul(v, nullptr, 10)); }},
                               {"--events", [&](const char* v) { events = std::strtol(v, nullptr, 10); }},
                               {"--minutes", [&](const char* v) { minutes = std::strtol(v, nullptr, 10); }},
                               {"--log", [&](const char* v) { logFile = QString::fromLocal8Bit(v); }}},
                              "[--seed N] [--events N] [--minutes N] [--log FILE]"))
        return 2;
    if (minutes > 0)
        std::printf("monkey: seed %u, up to %ld events or %ld minutes\n", seed, events, minutes);
    else
        std::printf("monkey: seed %u, %ld events\n", seed, events);
    std::fflush(stdout);
    qInstallMessageHandler(onQtMessage);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    Monkey monkey(seed, events, minutes, logFile);
    while (!monkey.exhausted()) {
        ProgramRun run(seed + unsigned(monkey.runs()));
        monkey.attach(&run);
        app.exec();
        monkey.finishRun();
    }
    // the score and picture checks only mean something when a game was won
    if (monkey.victories() == 0) {
        std::fprintf(stderr, "monkey: FAILED: no victory in %ld events and %d program runs (seed %u)\n", monkey.events(),
                     monkey.runs(), seed);
        return 1;
    }
    std::printf("monkey: passed: %ld events in %d program runs, %d victories checked, %.1f minutes (seed %u)\n",
                monkey.events(), monkey.runs(), monkey.victories(), monkey.minutesRun(), seed);
    return 0;
}
