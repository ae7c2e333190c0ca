// Taps on the brush and the playfield of the real main window, delivered through Qt's own touch
// path (a touch screen, the mouse events Qt makes of it, the timestamps Qt gives them) and judged
// by the program's double-click filter.
#include "tests/app/MainWindowFixture.h"

#include "game/Playfield.h"
#include "game/TFlickerFreePaintBox.h"
#include "kit/platform/DoubleClickFilter.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWindow>

#include <memory>
#include <string>
#include <tuple>

namespace {

// the double-click time while these tests run: short, so that a slow second tap costs little
constexpr int IntervalMs = 300;

class TouchTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(IntervalMs);
        filter = std::make_unique<DoubleClickFilter>();
        QTest::keyClick(form.get(), Qt::Key_Return);
        ASSERT_TRUE(brush()->isVisible());
    }
    void TearDown() override
    {
        filter.reset();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1);
    }

    TFlickerFreePaintBox* playfield() const { return get<TFlickerFreePaintBox>("FlickerFreePaintBox1"); }
    TFlickerFreePaintBox* brush() const { return get<TFlickerFreePaintBox>("FlickerFreePaintBox2"); }
    bool moving() const { return timer("Timer2")->isActive(); }

    // a finger down and up at the widget's point; held ms between them
    void tap(QWidget* w, QPoint p, int heldMs = 0)
    {
        QWindow* window = form->windowHandle();
        const QPoint at = w->mapTo(form.get(), p);
        QTest::touchEvent(window, touchScreen).press(0, at, window);
        if (heldMs)
            QTest::qWait(heldMs);
        QTest::touchEvent(window, touchScreen).release(0, at, window);
    }

    static QPointingDevice* touchScreen;
    std::unique_ptr<DoubleClickFilter> filter;
};
QPointingDevice* TouchTest::touchScreen = QTest::createTouchDevice();

enum class Second { Soon, Late, None };
struct TapCase {
    const char* what;
    Second second;     // when the second tap comes
    int apartOfReach;  // how far from the first, in Qt's touchDoubleTapDistance: -1 half, 0 same, 1 beyond
    int heldMs;        // how long each finger stays down
    bool isDouble;
};
// the same on the brush and on the playfield, stopped and moving
const TapCase TapCases[] = {
    {"second tap soon at the same pixel", Second::Soon, 0, 0, true},
    {"second tap soon half a reach away", Second::Soon, -1, 0, true},
    {"second tap soon beyond reach", Second::Soon, 1, 0, false},
    {"second tap late at the same pixel", Second::Late, 0, 0, false},
    {"second tap late half a reach away", Second::Late, -1, 0, false},
    {"one long press", Second::None, 0, IntervalMs + 200, false},
};

class Taps : public TouchTest, public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
protected:
    // the brush stopped, or moving down, with no tap or stop sound before
    void prepare(bool moving)
    {
        if (this->moving())
            QTest::mouseClick(playfield(), Qt::LeftButton, {}, brush()->geometry().center() + QPoint(0, 100));
        timer("Timer4")->stop();
        if (moving) {
            doubleClick(playfield(), {brush()->geometry().center().x(), 479});
            ASSERT_TRUE(this->moving());
            ASSERT_EQ(form->field().BrushDir(), Playfield::DirDown);
        }
        sound.played.clear();
        // no tap of an earlier case pairs with this one's
        filter = std::make_unique<DoubleClickFilter>();
    }
};

TEST_P(Taps, TwoTapsSoonAndWithinReachAreADoubleClickAnyOtherTapIsAClick)
{
    const auto [onBrush, wasMoving] = GetParam();
    const int reach = QGuiApplication::styleHints()->touchDoubleTapDistance();
    ASSERT_GE(reach, 2);
    for (const TapCase& c : TapCases) {
        SCOPED_TRACE(c.what);
        prepare(wasMoving);
        const int apart = c.apartOfReach < 0 ? reach / 2 : c.apartOfReach == 0 ? 0 : reach + 3;
        // both taps right of the centre of what is tapped, the second farther right
        QWidget* w = onBrush ? static_cast<QWidget*>(brush()) : playfield();
        const QPoint first = onBrush ? QPoint(44, 30) : brush()->geometry().center() + QPoint(140, 0);
        tap(w, first, c.heldMs);
        if (c.second == Second::Late)
            QTest::qWait(IntervalMs + 150);
        if (c.second != Second::None)
            tap(w, first + QPoint(apart, 0), c.heldMs);

        EXPECT_EQ(form->field().BrushDir(), Playfield::DirRight);
        if (c.isDouble) {
            EXPECT_TRUE(moving());
            EXPECT_EQ(sound.played, QStringList{QStringLiteral("Sound2")});
            EXPECT_FALSE(timer("Timer4")->isActive()) << "a stop sound is still due";
        } else {
            EXPECT_FALSE(moving());
            EXPECT_TRUE(sound.played.isEmpty());
            // a click that stopped the brush leaves its stop sound due
            EXPECT_EQ(timer("Timer4")->isActive(), wasMoving);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, Taps, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Brush" : "Playfield")
                                    + (std::get<1>(info.param) ? "Moving" : "Stopped");
                         });

TEST_F(TouchTest, AThirdQuickTapStartsAfreshAndALongPressThenATapIsNoDoubleClick)
{
    const QPoint right(44, 30);
    // three taps: a double click, then a click that stops the brush
    tap(brush(), right);
    tap(brush(), right + QPoint(2, 1));
    ASSERT_TRUE(moving());
    tap(brush(), right + QPoint(3, 1));
    EXPECT_FALSE(moving());
    // a press held past the double-click time, then a quick tap: the time runs from press to press
    QTest::qWait(IntervalMs + 100);
    tap(brush(), right, IntervalMs + 100);
    tap(brush(), right + QPoint(1, 0));
    EXPECT_FALSE(moving());
    // two quick taps after that start it
    tap(brush(), right + QPoint(2, 0));
    EXPECT_TRUE(moving());
}

} // namespace
