// The desktop's double-click time and distance: where they are read from, which values are taken,
// and how the program's filter judges presses that reach a window with them.
#include "kit/platform/DesktopDoubleClick.h"
#include "kit/platform/DoubleClickFilter.h"
#include "kit/platform/KdeGlobals.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Sets environment variables for one test and puts back what was there.
class Environment
{
public:
    // Undoes the changes newest first, so a variable set several times ends with its oldest saved
    // value. After "KDE" and then "ubuntu:KDE", the list holds the original and "KDE"; going
    // backwards writes "KDE" first and the original last.
    ~Environment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void set(const char* name, const QString& value)
    {
        // The old value has to be saved before qputenv overwrites it.
        keep(name);
        qputenv(name, value.toUtf8());
    }
    void unset(const char* name)
    {
        keep(name);
        qunsetenv(name);
    }

private:
    void keep(const char* name)
    {
        // qgetenv gives an empty array both for an empty variable and for one that is not set. The
        // optional keeps the two apart, so the destructor knows whether to write an empty value or
        // remove the variable.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    }
    // One entry for each change, oldest first, with repeated names kept; the destructor relies on
    // this order.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// Replaces the whole content, as WriteOnly truncates, and the file is flushed and closed on
// return. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
void write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
}

TEST(KdeGlobals, TheIntervalIsReadFromGroupKdeWithKdesMarkersAndTheLastOneWins)
{
    struct Case {
        const char* text;
        std::optional<int> interval;
    };
    // The first four rows give a number: blanks around "=", a carriage return at the line's end
    // and the [$i] marker on group or key do no harm, and of two entries 1200 replaces 400. The
    // others give none: wrong group, commented line, a word for a number, a longer key, a group
    // header without its bracket, and empty text.
    const Case cases[] = {
        {"[KDE]\nDoubleClickInterval=700\n", 700},
        {"[General]\nColorScheme=Breeze\n\n[KDE]\nSingleClick=false\nDoubleClickInterval = 650\r\n", 650},
        {"[KDE][$i]\nDoubleClickInterval[$i]=900\n", 900},
        {"[KDE]\nDoubleClickInterval=400\nDoubleClickInterval=1200\n", 1200},
        {"[General]\nDoubleClickInterval=700\n", std::nullopt},
        {"[KDE]\n# DoubleClickInterval=700\n", std::nullopt},
        {"[KDE]\nDoubleClickInterval=slow\n", std::nullopt},
        {"[KDE]\nDoubleClickIntervalX=700\n", std::nullopt},
        {"[KDE\nDoubleClickInterval=700\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KdeGlobals::doubleClickInterval(c.text), c.interval) << c.text;
}

TEST(KdeGlobals, TheUsersFileWinsOverTheSystemsAndPlasmaIsToldByTheSessionsDesktop)
{
    QTemporaryDir home, system1, system2;
    Environment env;
    env.set("XDG_CONFIG_HOME", home.path());
    // The system directories form a colon-separated list in order of precedence, so system1 comes
    // before system2 and both after the user's own directory.
    env.set("XDG_CONFIG_DIRS", system1.path() + QStringLiteral(":") + system2.path());
    EXPECT_EQ(KdeGlobals::files(), (QStringList{home.filePath("kdeglobals"), system1.filePath("kdeglobals"),
                                                system2.filePath("kdeglobals")}));
    // None of the three files exists yet; that is no error, just no value.
    EXPECT_EQ(KdeGlobals::readDoubleClickInterval(), std::nullopt);
    write(system2.filePath("kdeglobals"), "[KDE]\nDoubleClickInterval=800\n");
    // The two files missing ahead of system2's are passed over.
    EXPECT_EQ(KdeGlobals::readDoubleClickInterval(), 800);
    write(home.filePath("kdeglobals"), "[General]\nfont=Noto Sans\n");
    // A user's file without the key does not hide the system's value. Files are searched for the
    // key, not just for the first one that exists.
    EXPECT_EQ(KdeGlobals::readDoubleClickInterval(), 800);
    write(home.filePath("kdeglobals"), "[KDE]\nDoubleClickInterval=1100\n");
    EXPECT_EQ(KdeGlobals::readDoubleClickInterval(), 1100);

    // Removed so that the answers below depend on XDG_CURRENT_DESKTOP alone, whatever session runs
    // the test.
    env.unset("KDE_FULL_SESSION");
    // The variable may be a colon-separated list; one entry that is KDE is enough, in upper or
    // lower case.
    for (const char* desktop : {"KDE", "ubuntu:KDE", "kde"}) {
        env.set("XDG_CURRENT_DESKTOP", QString::fromLatin1(desktop));
        EXPECT_TRUE(KdeGlobals::isPlasmaSession()) << desktop;
    }
    // "KDEish" shows that an entry has to match as a whole, not by its beginning. An empty
    // variable names no desktop.
    for (const char* desktop : {"GNOME", "LXQt", "XFCE", "KDEish", ""}) {
        env.set("XDG_CURRENT_DESKTOP", QString::fromLatin1(desktop));
        EXPECT_FALSE(KdeGlobals::isPlasmaSession()) << desktop;
    }
}

TEST(DesktopDoubleClick, UnderPlasmaWithoutXSettingsKdesIntervalIsQtsAndFollowedWhileTheProgramRuns)
{
    QTemporaryDir home, system;
    Environment env;
    env.set("XDG_CONFIG_HOME", home.path());
    env.set("XDG_CONFIG_DIRS", system.path());
    env.set("XDG_CURRENT_DESKTOP", QStringLiteral("KDE"));
    QStyleHints* hints = QGuiApplication::styleHints();
    // Read before the first DesktopDoubleClick exists, since that object changes the hint. The
    // value is what the hint must return to later.
    const int qtOwn = hints->mouseDoubleClickInterval();
    write(home.filePath("kdeglobals"), "[KDE]\nDoubleClickInterval=1300\n");
    {
        // The constructor already reads the file and sets the hint, so environment and file have
        // to be ready before this line.
        DesktopDoubleClick desktop;
        EXPECT_EQ(desktop.source(), QStringLiteral("kdeglobals"));
        EXPECT_EQ(hints->mouseDoubleClickInterval(), 1300);
        // a value no one could double-click with is not taken
        write(home.filePath("kdeglobals"), "[KDE]\nDoubleClickInterval=20\n");
        // Reads the file at once, without waiting for a change to be noticed. The refused 20
        // brings back Qt's own interval; the 1300 taken before does not linger.
        desktop.reread();
        EXPECT_EQ(hints->mouseDoubleClickInterval(), qtOwn);
        write(home.filePath("kdeglobals"), "[KDE]\nDoubleClickInterval=900\n");
        desktop.reread();
        EXPECT_EQ(hints->mouseDoubleClickInterval(), 900);
    }
    // Destroying the object gives Qt its own interval back, although the file still says 900.
    EXPECT_EQ(hints->mouseDoubleClickInterval(), qtOwn);

    // a change while the game runs, written as KDE writes: a new file in place of the old
    {
        // A new object starts from the 900 left in the file; the assertion makes sure the later
        // 1500 is really a change.
        DesktopDoubleClick desktop;
        ASSERT_EQ(hints->mouseDoubleClickInterval(), 900);
        write(home.filePath("kdeglobals.new"), "[KDE]\nDoubleClickInterval=1500\n");
        // QFile::rename does not overwrite an existing file, so the old one is removed first. For
        // a moment there is no kdeglobals, and following the setting has to survive that gap.
        ASSERT_TRUE(QFile::remove(home.filePath("kdeglobals")));
        ASSERT_TRUE(QFile::rename(home.filePath("kdeglobals.new"), home.filePath("kdeglobals")));
        QDeadlineTimer deadline(5000);
        // qWait runs the event loop, through which the change arrives; reread is not called here.
        // The loop ends as soon as the value is there and gives up after 5 seconds, so the check
        // after it tells success from a timeout.
        while (hints->mouseDoubleClickInterval() != 1500 && !deadline.hasExpired())
            QTest::qWait(20);
        EXPECT_EQ(hints->mouseDoubleClickInterval(), 1500);
        // and once more, the file now watched anew
        write(home.filePath("kdeglobals"), "[KDE]\nDoubleClickInterval=700\n");
        deadline.setRemainingTime(5000);
        while (hints->mouseDoubleClickInterval() != 700 && !deadline.hasExpired())
            QTest::qWait(20);
        EXPECT_EQ(hints->mouseDoubleClickInterval(), 700);
    }
    // elsewhere kdeglobals is nobody's setting
    env.set("XDG_CURRENT_DESKTOP", QStringLiteral("LXQt"));
    // The file still says 700 and the directories are unchanged; only the desktop's name differs.
    // Both the source and the interval must therefore be Qt's.
    DesktopDoubleClick lxqt;
    EXPECT_EQ(lxqt.source(), QStringLiteral("Qt"));
    EXPECT_EQ(hints->mouseDoubleClickInterval(), qtOwn);
}

TEST(DesktopDoubleClick, OnlyIntegersInRangeAreTakenFromXSettings)
{
    struct Case {
        XSettings::Value time, distance;
        DesktopDoubleClick::Settings taken;
    };
    // Both ends of each range are accepted: 50 and 5000 ms, 0 and 100 px. One step outside, as 49
    // and 5001 or -1 and 101, nothing is taken. The text "1000" is refused too, as it is not an
    // integer setting.
    const Case cases[] = {
        {std::int32_t(1000), std::int32_t(20), {1000, 20}},
        {std::int32_t(50), std::int32_t(0), {50, 0}},
        {std::int32_t(5000), std::int32_t(100), {5000, 100}},
        {std::int32_t(49), std::int32_t(101), {}},
        {std::int32_t(0), std::int32_t(-1), {}},
        {std::int32_t(5001), std::int32_t(-20), {}},
        {std::string("1000"), XSettings::Color{}, {}},
    };
    for (const Case& c : cases) {
        XSettings::Parsed p;
        p.values["Net/DoubleClickTime"] = c.time;
        p.values["Net/DoubleClickDistance"] = c.distance;
        // A neighbouring integer that would fit the time range; it must not be taken for the
        // interval.
        p.values["Net/CursorBlinkTime"] = std::int32_t(1200);
        const DesktopDoubleClick::Settings s = DesktopDoubleClick::fromXSettings(p);
        EXPECT_EQ(s.intervalMs, c.taken.intervalMs);
        EXPECT_EQ(s.distance, c.taken.distance);
    }
    // With no settings at all both fields stay empty, as in a default Settings.
    EXPECT_EQ(DesktopDoubleClick::fromXSettings({}), DesktopDoubleClick::Settings{});
}

// A window that lists the presses its widget gets: 'p' a press, 'd' a double click.
class PressLog : public QWidget
{
public:
    std::string kinds;

protected:
    void mousePressEvent(QMouseEvent*) override { kinds += 'p'; }
    void mouseDoubleClickEvent(QMouseEvent*) override { kinds += 'd'; }
};

// Two presses of the left button through the window system, the second gapMs after the first
// and dx pixels to the right, each released 60 ms after it; returns what the widget got.
std::string twoPresses(PressLog& w, int gapMs, int dx, Qt::MouseButton second = Qt::LeftButton)
{
    // Event timestamps in milliseconds, kept across calls. Each call starts 10,000 later than the
    // one before, far more than the longest interval of 1000 tested, so its first press cannot
    // pair with the previous call's last one.
    static ulong time = 10'000'000;
    time += 10'000; // far from any earlier press
    w.kinds.clear();
    QWindow* window = w.windowHandle();
    // Sends a press and its release with timestamps of the test's choosing, so a gap of 1000 ms
    // takes no real time. The button state holds the button during the press and nothing after the
    // release; processEvents delivers both before the next press is sent.
    const auto press = [&](QPoint at, Qt::MouseButton b, ulong t) {
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), b, b, QEvent::MouseButtonPress, {}, t);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), {}, b, QEvent::MouseButtonRelease, {}, t + 60);
        QCoreApplication::processEvents();
    };
    press({50, 50}, Qt::LeftButton, time);
    press({50 + dx, 50}, second, time + ulong(gapMs));
    return w.kinds;
}

TEST(DoubleClickFilter, ThePressesAWindowGetsAreJudgedByTheDesktopsTimeAndDistance)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    PressLog w;
    w.resize(200, 100);
    w.show();
    // The presses are sent to the native window, which must exist and be shown before
    // windowHandle() is used.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    DoubleClickFilter filter;
    struct Case {
        int intervalMs;
        std::optional<int> distance;
        int gapMs, dx;
        const char* kinds;
    };
    // The time limit is exclusive and the distance inclusive: at 1000 ms a gap of exactly 1000
    // gives two presses, while at 20 px a step of exactly 20 is still a double click and 21 is
    // not.
    const Case cases[] = {
        {1000, std::nullopt, 600, 0, "pd"},  // a slowed double click
        {1000, std::nullopt, 1000, 0, "pp"},
        {250, std::nullopt, 300, 0, "pp"},   // a quickened one
        {250, std::nullopt, 240, 0, "pd"},
        {400, 20, 150, 15, "pd"},            // a wider one
        {400, 20, 150, 20, "pd"},
        {400, 20, 150, 21, "pp"},
        {400, 2, 150, 3, "pp"},              // a narrower one
        {400, std::nullopt, 150, 5, "pd"},   // Qt's own 5 px
        {400, std::nullopt, 150, 6, "pp"},
    };
    for (const Case& c : cases) {
        // The two limits travel different ways: the interval through Qt's global style hint, the
        // distance through the filter, where nullopt means Qt's own.
        hints->setMouseDoubleClickInterval(c.intervalMs);
        filter.setMouseDistance(c.distance);
        EXPECT_EQ(twoPresses(w, c.gapMs, c.dx), c.kinds)
            << c.intervalMs << " ms, distance " << c.distance.value_or(-1) << ": " << c.gapMs << " ms, " << c.dx << " px apart";
    }
    // another button's press is no second press
    hints->setMouseDoubleClickInterval(400);
    filter.setMouseDistance(std::nullopt);
    // Time and place would both do for a double click, so only the button can make the difference.
    EXPECT_EQ(twoPresses(w, 100, 0, Qt::RightButton), "pp");
    // The hint belongs to the whole program. A negative value drops the override, so later tests
    // see the platform's interval again.
    hints->setMouseDoubleClickInterval(-1);
}

TEST(DoubleClickFilter, APressInAnotherWindowIsNoSecondPressWhereverItIs)
{
    // a window shown over the first, as a dialog after a click: the same place on the screen
    PressLog first, second;
    // Both windows get the same geometry, so the second lies exactly over the first.
    for (PressLog* w : {&first, &second}) {
        w->setGeometry(100, 100, 200, 100);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    DoubleClickFilter filter;
    const QPoint global = first.mapToGlobal(QPoint(50, 50));
    // If a window manager moved one of them, distance alone could separate the presses and the
    // test would prove nothing; hence the assertion.
    ASSERT_EQ(second.mapToGlobal(QPoint(50, 50)), global);
    const ulong t = 50'000'000;
    // One press for each window, 100 ms apart at the same local and global point. The window is
    // all that differs.
    for (auto [w, at] : {std::pair{&first, t}, std::pair{&second, t + 100}}) {
        QWindow* window = w->windowHandle();
        qt_handleMouseEvent(window, QPointF(50, 50), global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, at);
        qt_handleMouseEvent(window, QPointF(50, 50), global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {}, at + 50);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(first.kinds, "p");
    // A "d" here would mean that the press in the first window was counted for the second.
    EXPECT_EQ(second.kinds, "p");
}

} // namespace
