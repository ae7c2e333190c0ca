// Soak run: games played to victory with input only, in one process on the offscreen platform;
// anonymous resident memory is compared between game 10 and the last game, then the total-time
// lamps are driven through 100 minutes of ticks. Invariants are checked after every step.
// usage: timbrelka_soak [--games N] [--rss-slack-kb N] [--trace STEPS]
#include "app/TForm1.h"
#include "dialogs/TForm8.h"
#include "kit/controls/Picture.h"
#include "tests/monkey/DriverOptions.h"
#include "tests/monkey/GameProbe.h"
#include "tests/monkey/Player.h"
#include "tests/monkey/ProgramRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& what);

// 100 minutes of the total-time clock in a fresh program, lamps and tooltip checked every second
void lamps()
{
    ProgramRun run(2);
    TForm1* f = run.form1();
    const auto* lamp1 = f->findChild<Picture*>(QStringLiteral("Image1"));
    for (int tick = 0; tick < 6000 && f->TotalSeconds() < 6000; ++tick) {
        run.tick("Timer3");
        const QString fault = GameProbe::check(run);
        if (!fault.isEmpty())
            fail(QStringLiteral("at %1 s of total time: %2").arg(f->TotalSeconds()).arg(fault));
        const int s = f->TotalSeconds();
        if (s == 1 || s == 899 || s == 901 || s == 1200 || s == 1201 || s == 6000)
            std::printf("soak: %5d s: lamp %d lit, tooltip \"%s\"\n", s, GameProbe::litLamp(run),
                        qPrintable(lamp1->toolTip()));
    }
    if (!lamp1->toolTip().endsWith(QStringLiteral("100:00")))
        fail(QStringLiteral("after 100 minutes the tooltip reads \"%1\"").arg(lamp1->toolTip()));
}

// Resident memory in kB: all of it, and the anonymous part. The rest is file-backed: the code
// and the pictures embedded in the executable, whose pages come in as each is first used (a
// picture not shown by game 10 adds its pages later). That is not memory the program holds,
// so the bound is on the anonymous part; both are printed.
struct Resident {
    long total = -1;
    long anonymous = -1;
};

Resident resident()
{
    // what the allocator keeps but does not use is not ours to count
    malloc_trim(0);
    Resident r;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const long kb = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
        if (line.startsWith("VmRSS:"))
            r.total = kb;
        else if (line.startsWith("RssAnon:"))
            r.anonymous = kb;
    }
    return r;
}

[[noreturn]] void fail(const QString& what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "soak: FAILED: %s\n", qPrintable(what));
    std::fflush(stderr);
    _exit(1);
}

class Soak
{
public:
    Soak(ProgramRun& run, int games, long slackKb, long trace)
        : m_run(run), m_games(games), m_slackKb(slackKb), m_trace(trace) {}

    void start() { QTimer::singleShot(0, [this] { step(); }); }
    bool passed() const { return m_passed; }

private:
    void step()
    {
        QWidget* reach = m_run.reachableWindow();
        if (!m_active.empty() && m_active.back() == reach) {
            QTimer::singleShot(1, [this] { step(); });
            return;
        }
        QTimer::singleShot(0, [this] { step(); });
        check();
        if (m_player.victories() >= m_games && reach == m_run.form1()
            && GameProbe::screen(m_run) == GameProbe::Screen::Question) {
            report();
            return;
        }
        m_active.push_back(reach);
        const QString did = m_player.step(m_run);
        if (m_steps < m_trace)
            std::printf("soak: step %ld: %s\n", m_steps, qPrintable(did));
        ++m_steps;
        m_active.pop_back();
        const int won = m_player.victories();
        if (won != m_seen) {
            m_seen = won;
            if (won == 1)
                m_clock.start();
            if (won == 10 || won == m_games || won % 100 == 0) {
                const Resident now = resident();
                std::printf("soak: game %d won, resident %ld kB, of it anonymous %ld kB (%lld ms since game 1)\n", won,
                            now.total, now.anonymous, m_clock.elapsed());
                std::fflush(stdout);
                if (won == 10)
                    m_rss10 = now;
                if (won == m_games)
                    m_rssLast = now;
            }
        }
        if (m_steps > 4000L * m_games + 100000)
            fail(QStringLiteral("no progress: %1 steps for %2 victories").arg(m_steps).arg(won));
    }

    void check()
    {
        const QString fault = GameProbe::check(m_run);
        if (!fault.isEmpty())
            fail(QStringLiteral("after %1 steps, %2 victories: %3").arg(m_steps).arg(m_player.victories()).arg(fault));
        if (!m_watch.fault().isEmpty())
            fail(m_watch.fault());
    }

    void report()
    {
        if (m_games < 10) {
            std::printf("soak: %d games won; fewer than 10 games, so no memory bound (at game %d: %ld kB)\n",
                        m_player.victories(), m_games, m_rssLast.total);
            m_passed = true;
            m_run.form1()->close();
            return;
        }
        const long growth = m_rssLast.anonymous - m_rss10.anonymous;
        std::printf("soak: %d games won; between game 10 and game %d resident memory went from %ld to %ld kB "
                    "(%+ld kB), its anonymous part from %ld to %ld kB (%+ld kB)\n",
                    m_player.victories(), m_games, m_rss10.total, m_rssLast.total, m_rssLast.total - m_rss10.total,
                    m_rss10.anonymous, m_rssLast.anonymous, growth);
        if (m_rss10.anonymous < 0 || m_rssLast.anonymous < 0)
            fail(QStringLiteral("cannot read the resident memory from /proc/self/status"));
        if (growth > m_slackKb)
            fail(QStringLiteral("anonymous resident memory grew by %1 kB between game 10 and game %2 (allowed %3 kB)")
                     .arg(growth).arg(m_games).arg(m_slackKb));
        m_passed = true;
        m_run.form1()->close();
    }

    ProgramRun& m_run;
    int m_games;
    long m_slackKb;
    long m_trace;
    Player m_player;
    ModalWatch m_watch;
    std::vector<QWidget*> m_active;
    long m_steps = 0;
    int m_seen = 0;
    Resident m_rss10;
    Resident m_rssLast;
    QElapsedTimer m_clock;
    bool m_passed = false;
};

} // namespace

int main(int argc, char** argv)
{
    driver::useHeadlessDefaults();
    int games = 1000;
    long slackKb = 2048;
    long trace = 0;
    if (!driver::parseOptions(argc, argv,
                              {{"--games", [&](const char* v) { games = int(std::strtol(v, nullptr, 10)); }},
                               {"--trace", [&](const char* v) { trace = std::strtol(v, nullptr, 10); }},
                               {"--rss-slack-kb", [&](const char* v) { slackKb = std::strtol(v, nullptr, 10); }}},
                              "[--games N] [--rss-slack-kb N] [--trace STEPS]"))
        return 2;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    lamps();
    bool passed = false;
    {
        ProgramRun run(1000);
        Soak soak(run, games, slackKb, trace);
        soak.start();
        app.exec();
        passed = soak.passed();
    }
    std::printf("soak: %s\n", passed ? "passed" : "ended early");
    return passed ? 0 : 1;
}
