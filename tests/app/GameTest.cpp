// A game in the main window: start, steering, motion, hints, victory, restart, lamps and sounds.
#include "tests/app/MainWindowFixture.h"

#include "assets/AssetStore.h"
#include "game/PlayfieldPictures.h"
#include "game/TFlickerFreePaintBox.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/MaskedImageList.h"
#include "kit/controls/Picture.h"
#include "kit/controls/SegmentedProgress.h"
#include "kit/controls/SimpleLabel.h"

#include <QAction>
#include <QThread>
#include <QWindow>
#include <functional>
#include <set>

namespace {

class GameTest : public MainWindowFixture
{
protected:
    TFlickerFreePaintBox* playfield() const { return get<TFlickerFreePaintBox>("FlickerFreePaintBox1"); }
    TFlickerFreePaintBox* brush() const { return get<TFlickerFreePaintBox>("FlickerFreePaintBox2"); }
    int progress() const { return get<SegmentedProgress>("LMDProgress1")->UserValue(); }
    QString prompt() const { return get<SimpleLabel>("Label5")->Caption(); }

    void startWithEnter() { QTest::keyClick(form.get(), Qt::Key_Return); }

    // Playfield point far out in a direction from the brush centre, inside the control.
    QPoint towards(int dir) const
    {
        const Playfield& f = form->field();
        const int cx = (f.BrushCol() - 1) * 10 + 30, cy = (f.BrushRow() - 1) * 10 + 30;
        switch (dir) {
        case Playfield::DirUp: return {cx, 0};
        case Playfield::DirLeft: return {0, cy};
        case Playfield::DirDown: return {cx, 479};
        default: return {599, cy};
        }
    }

    void go(int dir, int ticks = 1000)
    {
        doubleClick(playfield(), towards(dir));
        runBrush(ticks);
        if (timer("Timer2")->isActive())
            QTest::mouseClick(playfield(), Qt::LeftButton, {}, towards(dir));
    }

    // Sweeps the whole picture in overlapping vertical bands. Eleven bands of five columns reach
    // the right border, so twenty are plenty.
    void sweepAll()
    {
        go(Playfield::DirLeft);
        go(Playfield::DirUp);
        bool down = true;
        for (int band = 0; band < 20; ++band) {
            go(down ? Playfield::DirDown : Playfield::DirUp);
            if (form->field().BrushCol() >= Playfield::MaxBrushCol || messages.size())
                break;
            go(Playfield::DirRight, 5);
            down = !down;
        }
    }
};

TEST_F(GameTest, EnterStartsAGameWithAShuffledPictureOnThePlayfield)
{
    startWithEnter();
    EXPECT_EQ(prompt(), QStringLiteral("Очищаем картинку"));
    EXPECT_TRUE(playfield()->isVisible());
    EXPECT_TRUE(brush()->isVisible());
    EXPECT_FALSE(get<Picture>("Image5")->isVisible());
    EXPECT_FALSE(get<QAction>("N12")->isEnabled());
    EXPECT_TRUE(get<QAction>("mnuNew")->isEnabled());
    EXPECT_TRUE(get<FacedButton>("LMDMMButton1")->isEnabled());
    EXPECT_TRUE(timer("Timer1")->isActive());
    EXPECT_FALSE(get<FacedButton>("Button4")->isVisible());
    EXPECT_EQ(brush()->pos(), QPoint(278, 218));
    EXPECT_EQ(form->field().BrushDir(), Playfield::DirUp);
    // shuffle of seven, then the variant
    EXPECT_EQ(random.calls, (std::vector<int>{7, 6, 5, 4, 3, 2, 4}));

    const int n = form->deck().PictureOrder(1);
    const QImage clear = PlayfieldPictures::toPlayfieldPicture(AssetStore::picture(QStringLiteral("Clear%1").arg(n)));
    EXPECT_EQ(form->ClearBitmap(), clear);
    // the work picture is one of the four obscured variants of the same picture
    bool found = false;
    for (int v = 1; v <= 4 && !found; ++v) {
        QImage expected;
        AssetStore::drawObscuredPicture(expected, AssetStore::picture(QStringLiteral("Fuzzy%1%2").arg(v).arg(n)));
        found = expected.convertToFormat(QImage::Format_RGB32) == form->WorkBitmap();
    }
    EXPECT_TRUE(found);
}

TEST_F(GameTest, SevenGamesShowSevenPicturesAndTheEighthReshuffles)
{
    std::set<int> shown;
    for (int game = 0; game < 7; ++game) {
        form->N12Click(nullptr);
        shown.insert(form->deck().PictureOrder(form->deck().PictureCursor()));
        form->mnuNewClick(nullptr);
    }
    EXPECT_EQ(shown.size(), 7u);
    const size_t callsAfterSeven = random.calls.size();
    form->N12Click(nullptr);
    EXPECT_EQ(random.calls.size() - callsAfterSeven, 7u); // six swaps and the variant
}

TEST_F(GameTest, DoubleClickStartsTheBrushWhichUncoversItsLeadingStripsAndStopsAtTheBorder)
{
    startWithEnter();
    // up from row 22: rows 22..1 of columns 28..33
    doubleClick(brush(), QPoint(30, 0));
    EXPECT_TRUE(timer("Timer2")->isActive());
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("Sound2")});
    EXPECT_EQ(runBrush(), 22);
    EXPECT_EQ(form->field().BrushRow(), 1);
    EXPECT_EQ(brush()->pos(), QPoint(278, 8));
    EXPECT_EQ(progress(), 22 * 6);
    EXPECT_EQ(form->field().clearedCount(), progress());
    EXPECT_TRUE(timer("Timer4")->isActive()); // stop sound pending
    form->Timer4Timer(timer("Timer4"));
    EXPECT_EQ(sound.played, (QStringList{QStringLiteral("Sound2"), QStringLiteral("Sound1")}));
    EXPECT_FALSE(timer("Timer4")->isActive());

    // uncovered cells show the clear picture, covered ones do not
    const QImage& work = form->WorkBitmap();
    const QImage& clear = form->ClearBitmap();
    EXPECT_EQ(work.copy(270, 0, 60, 220), clear.copy(270, 0, 60, 220));
    EXPECT_NE(work.copy(270, 220, 60, 50), clear.copy(270, 220, 60, 50));
}

TEST_F(GameTest, ClickStopsAndTurnsDoubleClickOnAMovingBrushKeepsItMoving)
{
    startWithEnter();
    doubleClick(playfield(), towards(Playfield::DirRight));
    form->Timer2Timer(nullptr);
    sound.played.clear();

    // a double click on the moving brush: stop, cancel, turn, "Sound2", moving again — no "Sound1"
    doubleClick(playfield(), towards(Playfield::DirDown));
    EXPECT_TRUE(timer("Timer2")->isActive());
    EXPECT_FALSE(timer("Timer4")->isActive());
    EXPECT_EQ(form->field().BrushDir(), Playfield::DirDown);
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("Sound2")});

    // a single click stops it at once and only turns it
    QTest::mouseClick(playfield(), Qt::LeftButton, {}, towards(Playfield::DirLeft));
    EXPECT_FALSE(timer("Timer2")->isActive());
    EXPECT_TRUE(timer("Timer4")->isActive());
    EXPECT_EQ(form->field().BrushDir(), Playfield::DirLeft);
    QTest::mouseClick(playfield(), Qt::LeftButton, {}, towards(Playfield::DirUp));
    EXPECT_FALSE(timer("Timer2")->isActive());
    EXPECT_EQ(form->field().BrushDir(), Playfield::DirUp);
}

// Counts the times a widget is hidden.
class HideCounter : public QObject
{
public:
    explicit HideCounter(QWidget* w) { w->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

// Mouse buttons through the window system, with timestamps a person's hand gives them.
class HandOnTheMouse
{
public:
    explicit HandOnTheMouse(QWindow* window) : m_window(window) {}
    void press(QPoint at, int afterMs) { send(QEvent::MouseButtonPress, at, afterMs); }
    void release(QPoint at, int afterMs) { send(QEvent::MouseButtonRelease, at, afterMs); }

private:
    void send(QEvent::Type type, QPoint at, int afterMs)
    {
        m_time += ulong(afterMs);
        const Qt::MouseButtons down = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(m_window, at, m_window->mapToGlobal(at), down, Qt::LeftButton, type, {}, m_time);
        QCoreApplication::processEvents();
    }
    QWindow* m_window;
    ulong m_time = 1000000;
};

TEST_F(GameTest, APressOnTheMovingBrushIsAClickWhateverTicksAndHintPassesComeBeforeItsRelease)
{
    startWithEnter();
    // the pointer stays where it was pressed while the brush moves on under it
    ASSERT_NE(form->windowHandle(), nullptr);
    HandOnTheMouse hand(form->windowHandle());
    HideCounter hidden(brush());
    struct Case {
        const char* name;
        int ticks;      // motion ticks between press and release
        bool hintPass;  // a hint pass is drawn between press and release
    };
    const Case cases[] = {{"no tick", 0, false}, {"one tick", 1, false}, {"two ticks", 2, false},
                          {"a hint pass", 0, true}, {"a tick and a hint pass", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // moving right, one cell on
        doubleClick(brush(), QPoint(59, 30));
        ASSERT_TRUE(timer("Timer2")->isActive());
        form->Timer2Timer(timer("Timer2"));
        if (c.hintPass) {
            form->LMDMMButton1Click(nullptr);
            ASSERT_TRUE(form->hints().isRunning());
        }
        // held 100 ms on the brush, right of its centre
        const QPoint at = brush()->mapTo(form.get(), QPoint(50, 36));
        hand.press(at, 2000);
        for (int t = 0; t < c.ticks; ++t)
            form->Timer2Timer(timer("Timer2"));
        if (c.hintPass)
            form->Timer5Timer(timer("Timer5"));
        hand.release(at, 100);
        EXPECT_FALSE(timer("Timer2")->isActive()) << "the click did not stop the brush";
        EXPECT_TRUE(timer("Timer4")->isActive());
        // a double click, 90 ms holds 120 ms apart, below its centre: moving again, turned down
        const QPoint below = brush()->mapTo(form.get(), QPoint(30, 58));
        hand.press(below, 2000);
        hand.release(below, 90);
        hand.press(below, 120);
        if (c.hintPass)
            form->Timer5Timer(timer("Timer5"));
        hand.release(below, 90);
        EXPECT_TRUE(timer("Timer2")->isActive()) << "the double click did not reach the brush";
        EXPECT_EQ(form->field().BrushDir(), Playfield::DirDown);
        for (int t = 0; t < c.ticks; ++t)
            form->Timer2Timer(timer("Timer2"));
        // stopped again for the next case, with room to the right
        QTest::mouseClick(brush(), Qt::LeftButton, {}, QPoint(59, 30));
        ASSERT_FALSE(timer("Timer2")->isActive());
        // the rest of the hint, so the next request counts
        for (int pass = 0; pass < HintState::PassCount && form->hints().isRunning(); ++pass)
            form->Timer5Timer(timer("Timer5"));
    }
    // the brush is moved and repainted in place, never hidden while the game runs
    EXPECT_EQ(hidden.hides, 0);
}

TEST_F(GameTest, DirectionIsChosenAroundTheCentreOfTheClickedControl)
{
    startWithEnter();
    struct Case {
        int dx, dy, dir;
    };
    const Case cases[] = {{100, -100, Playfield::DirRight}, {-100, 101, Playfield::DirDown}, {0, 0, Playfield::DirLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // brush control: its own centre (30, 30)
        form->LMDNImage1Click(brush(), QPoint(30 + c.dx, 30 + c.dy));
        EXPECT_EQ(form->field().BrushDir(), c.dir);
        form->setFocus();
        // playfield: the brush centre in playfield pixels (300, 240 at the start)
        form->PaintBox1Click(playfield(), QPoint(300 + c.dx, 240 + c.dy));
        EXPECT_EQ(form->field().BrushDir(), c.dir);
    }
}

TEST_F(GameTest, AWholeGamePlayedWithClicksEndsInVictoryScoreAndQuestion)
{
    startWithEnter();
    secondsPass(100);
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption(), QStringLiteral("01:40"));
    form->LMDMMButton1Click(nullptr); // one hint

    sweepAll();
    ASSERT_EQ(messages.size(), 1u) << "covered cells left: " << Playfield::CellCount - form->field().clearedCount();
    EXPECT_EQ(progress(), 2880);
    // 1 hint → 180, 100 s → +100
    EXPECT_EQ(messages[0].message, QStringLiteral("Поздравляем с успехом!\r\nВаши очки: 280."));
    EXPECT_EQ(messages[0].caption, QStringLiteral("Победа!"));
    EXPECT_EQ(messages[0].kind, 64);
    EXPECT_EQ(sound.played.last(), QStringLiteral("Sound3"));
    for (const char* t : {"Timer1", "Timer2", "Timer4", "Timer5"})
        EXPECT_FALSE(timer(t)->isActive()) << t;
    EXPECT_TRUE(timer("Timer3")->isActive());
    EXPECT_EQ(prompt(), QStringLiteral("Игра окончена. Сыграем еще раз?"));
    EXPECT_TRUE(get<FacedButton>("Button2")->isVisible());
    EXPECT_TRUE(get<FacedButton>("Button3")->isVisible());
    EXPECT_TRUE(get<Picture>("Image5")->isVisible());
    EXPECT_FALSE(get<FacedButton>("LMDMMButton1")->isEnabled());
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption(), QStringLiteral("01:40"));

    // Enter answers "Да", the next Enter (auto-repeat) presses "ОК" and starts a game
    startWithEnter();
    EXPECT_EQ(prompt(), QStringLiteral("Начать игру"));
    EXPECT_TRUE(get<FacedButton>("Button4")->isVisible());
    startWithEnter();
    EXPECT_EQ(prompt(), QStringLiteral("Очищаем картинку"));
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption(), QStringLiteral("00:00"));
}

TEST_F(GameTest, TheClockShowsTheWholeSecondsThatHaveReallyPassedWhenTicksComeLateOrEarly)
{
    startWithEnter();
    struct Case {
        int msBeforeTick;
        const char* shown;
    };
    // ticks on time, late, early within the second, and after a long stall
    const Case cases[] = {{1000, "00:01"}, {2600, "00:03"}, {300, "00:03"}, {100, "00:04"}, {56'000, "01:00"}};
    for (const Case& c : cases) {
        clock.advance(c.msBeforeTick);
        form->Timer1Timer(timer("Timer1"));
        EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption().toStdString(), c.shown) << c.msBeforeTick;
    }
    // a new game counts from 0 again
    get<QAction>("mnuNew")->trigger();
    get<QAction>("N12")->trigger();
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption().toStdString(), "00:00");
    secondsPass(1);
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption().toStdString(), "00:01");
}

TEST_F(GameTest, TheScoreCountsTheSecondsUpToTheVictoryNotUpToTheLastTick)
{
    startWithEnter();
    secondsPass(150);
    clock.advance(4999);
    sweepAll();
    ASSERT_EQ(messages.size(), 1u);
    // 154 s, no hints: 100 + 100 + (320 - 154) / 2
    EXPECT_EQ(messages[0].message.toStdString(), "Поздравляем с успехом!\r\nВаши очки: 283.");
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption().toStdString(), "02:34");
}

TEST_F(GameTest, NoBrushOrHintActionRestartsOrDelaysTheClocksTimer)
{
    startWithEnter();
    QTimer* t = timer("Timer1");
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"double click on the brush", [&] { doubleClick(brush(), QPoint(30, 0)); }},
        {"motion tick", [&] { form->Timer2Timer(timer("Timer2")); }},
        {"click on the playfield stops the brush", [&] { QTest::mouseClick(playfield(), Qt::LeftButton, {}, towards(Playfield::DirLeft)); }},
        {"stop sound", [&] { form->Timer4Timer(timer("Timer4")); }},
        {"click on the still brush", [&] { QTest::mouseClick(brush(), Qt::LeftButton, {}, QPoint(0, 30)); }},
        {"double click on the playfield", [&] { doubleClick(playfield(), towards(Playfield::DirLeft)); }},
        {"run to the border", [&] { runBrush(); }},
        {"hint", [&] { form->LMDMMButton1Click(nullptr); }},
        {"hint passes", [&] {
             for (int pass = 0; pass < 4; ++pass) {
                 form->Timer5Timer(timer("Timer5"));
                 form->Timer2Timer(timer("Timer2"));
             }
         }},
        {"total time", [&] { form->Timer3Timer(timer("Timer3")); }},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        // a few milliseconds on the timer, so that starting it anew shows as a later next tick
        // (Qt may hand a restarted timer its old id)
        QThread::msleep(3);
        const int remaining = t->remainingTime();
        a.run();
        ASSERT_TRUE(t->isActive());
        EXPECT_EQ(t->interval(), 1000);
        EXPECT_LE(t->remainingTime(), remaining) << "the clock's next tick was put off (its timer started anew)";
    }
    EXPECT_EQ(form->hints().HintCount(), 1);
}

TEST_F(GameTest, TheTickThatUncoversTheLastCellWinsInThatTick)
{
    startWithEnter();
    sweepAll();
    ASSERT_EQ(messages.size(), 1u);
    // the final tick ran the victory: the brush is hidden and the game timers are off
    EXPECT_FALSE(brush()->isVisible());
    EXPECT_FALSE(timer("Timer2")->isActive());
    EXPECT_EQ(form->field().clearedCount(), 2880);
}

TEST_F(GameTest, TheCellGridNotTheProgressBarDecidesTheWin)
{
    startWithEnter();
    // In play the bar always counts the uncovered cells, so only a bar set apart from the grid
    // shows which of the two decides. It reads full after the first tick (its six new cells)
    // while the picture is still covered.
    get<SegmentedProgress>("LMDProgress1")->setUserValue(2880 - 6);
    go(Playfield::DirLeft, 1);
    EXPECT_EQ(progress(), 2880);
    EXPECT_TRUE(messages.empty());
    EXPECT_LT(form->field().clearedCount(), 2880);
}

TEST_F(GameTest, FourHintPassesRestoreCoveredCellsAndNeverTintUncoveredOnes)
{
    startWithEnter();
    const QImage before = form->WorkBitmap();
    form->LMDMMButton1Click(nullptr);
    EXPECT_FALSE(get<FacedButton>("LMDMMButton1")->isEnabled());
    EXPECT_TRUE(timer("Timer5")->isActive());

    form->Timer5Timer(nullptr);
    QImage tinted = form->WorkBitmap();
    EXPECT_EQ(tinted.pixel(5, 5), before.pixel(5, 5) ^ 0x00FF0000u);

    // the brush moves between passes and uncovers cells
    doubleClick(brush(), QPoint(30, 0));
    for (int pass = 2; pass <= 4; ++pass) {
        form->Timer2Timer(nullptr);
        form->Timer2Timer(nullptr);
        form->Timer5Timer(nullptr);
    }
    EXPECT_FALSE(timer("Timer5")->isActive());
    EXPECT_TRUE(get<FacedButton>("LMDMMButton1")->isEnabled());

    const QImage& work = form->WorkBitmap();
    const QImage& clear = form->ClearBitmap();
    for (int c = 1; c <= 60; ++c)
        for (int r = 1; r <= 48; ++r) {
            const QRect cell((c - 1) * 10, (r - 1) * 10, 10, 10);
            const QImage expected = form->field().isCleared(c, r) ? clear.copy(cell) : before.copy(cell);
            ASSERT_EQ(work.copy(cell), expected) << "cell " << c << "," << r;
        }
    EXPECT_EQ(form->hints().HintCount(), 1);
}

TEST_F(GameTest, RestartStopsBrushClockAndHintAtOnceWithoutAScore)
{
    startWithEnter();
    form->LMDMMButton1Click(nullptr);
    doubleClick(brush(), QPoint(30, 0));
    secondsPass(1);
    get<QAction>("mnuNew")->trigger();
    for (const char* t : {"Timer1", "Timer2", "Timer4", "Timer5"})
        EXPECT_FALSE(timer(t)->isActive()) << t;
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(prompt(), QStringLiteral("Игра окончена. Сыграем еще раз?"));
    EXPECT_FALSE(get<FacedButton>("LMDMMButton1")->isEnabled());
    EXPECT_TRUE(get<QAction>("N12")->isEnabled());
    EXPECT_FALSE(get<QAction>("mnuNew")->isEnabled());
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption(), QStringLiteral("00:01"));

    // "Старт" at the question starts a new game directly
    get<QAction>("N12")->trigger();
    EXPECT_EQ(prompt(), QStringLiteral("Очищаем картинку"));
    EXPECT_FALSE(get<FacedButton>("Button2")->isVisible());
    EXPECT_FALSE(get<FacedButton>("Button3")->isVisible());
}

TEST_F(GameTest, WithSoundOffNothingPlaysButTheBrushMovesTheSame)
{
    get<QAction>("N9")->trigger();
    startWithEnter();
    doubleClick(brush(), QPoint(30, 0));
    EXPECT_EQ(runBrush(), 22);
    form->Timer4Timer(nullptr);
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(progress(), 22 * 6);
}

TEST_F(GameTest, LampsAndTheirTooltipFollowTheTotalTime)
{
    auto lamp = [this](const char* name) { return get<Picture>(name)->image(); };
    MaskedImageList* images = form->ImageList2();
    struct Check {
        int seconds;
        const char* tooltip;
        int lit; // lamp lit after that second
    };
    const Check checks[] = {{1, "Общее время - 00:01", 1},   {899, "Общее время - 14:59", 1},
                            {901, "Общее время - 15:01", 2}, {1201, "Общее время - 20:01", 3},
                            {6000, "Общее время - 100:00", 3}};
    for (const auto& c : checks) {
        for (int s = form->TotalSeconds(); s < c.seconds; ++s)
            form->Timer3Timer(nullptr);
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(get<Picture>("Image2")->toolTip(), QString::fromUtf8(c.tooltip));
        EXPECT_EQ(lamp("Image1"), images->image(c.lit == 1 ? 1 : 0));
        EXPECT_EQ(lamp("Image2"), images->image(c.lit == 2 ? 3 : 2));
        EXPECT_EQ(lamp("Image3"), images->image(c.lit == 3 ? 5 : 4));
    }
}

TEST_F(GameTest, MenuCommandsReachTheOtherWindows)
{
    get<QAction>("N5")->trigger();
    get<QAction>("N2")->trigger();
    get<QAction>("N7")->trigger();
    EXPECT_EQ(helps, (QStringList{QStringLiteral("0 Справочная информация"), QStringLiteral("1 Методические указания")}));
    EXPECT_EQ(abouts, 1);
    // the splash runs on the first activation only
    for (int i = 0; i < 2; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &activate);
    }
    EXPECT_EQ(splashes, 1);
}

} // namespace
