// The main window as created: layout, menu, timers, answer keys and the sound switch.
#include "tests/app/MainWindowFixture.h"
#include "game/TFlickerFreePaintBox.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/MaskedImageList.h"
#include "kit/controls/Picture.h"
#include "kit/controls/SegmentedProgress.h"
#include "kit/controls/SimpleLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a window through its named components, the way a user reaches them: keys sent to the
// form, menu actions triggered, buttons clicked. A new window is built for each test, so no state
// passes from one test to the next, and all of them begin at the offer. Tests of the question
// screen go through reachTheQuestion first. Failures surface in the fixture's errors list, which
// the last tests read.
class MainWindowTest : public MainWindowFixture
{
protected:
    // "ОК" starts a game, "Начать заново" ends it with the question
    void reachTheQuestion()
    {
        // mnuNew is disabled in a new window, so a game has to be running before it is triggered.
        QTest::keyClick(form.get(), Qt::Key_Return);
        get<QAction>("mnuNew")->trigger();
        // The offer has these two the other way round, Button4 shown and Button3 hidden, so the
        // pair tells the screens apart. A failed ASSERT leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(get<FacedButton>("Button3")->isVisible());
        ASSERT_FALSE(get<FacedButton>("Button4")->isVisible());
    }
};

// Geometry is in the parent's coordinates, not the window's.
struct Place {
    const char* name;
    const char* parent;
    QRect geometry;
};

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesInTheirParents)
{
    // FlickerFreePaintBox2 starts in the middle of FlickerFreePaintBox1: 8 + (600 - 60) / 2 = 278
    // across and 8 + (480 - 60) / 2 = 218 down. Button2 and Button4 share one rectangle, so only
    // one of them can be seen at a time.
    const Place places[] = {
        {"Panel1", "clientArea", {5, 5, 617, 497}},
        {"Image5", "Panel1", {0, 0, 617, 497}},
        {"FlickerFreePaintBox1", "Panel1", {8, 8, 600, 480}},
        {"FlickerFreePaintBox2", "Panel1", {278, 218, 60, 60}},
        {"LMDProgress1", "clientArea", {10, 510, 607, 38}},
        {"LMDBackPanel1", "clientArea", {627, 5, 160, 544}},
        {"Shape1", "LMDBackPanel1", {0, 0, 160, 544}},
        {"Label1", "LMDBackPanel1", {40, 110, 81, 20}},
        {"LMDMMButton1", "LMDBackPanel1", {5, 175, 150, 40}},
        {"Image1", "LMDBackPanel1", {10, 10, 40, 40}},
        {"Image2", "LMDBackPanel1", {60, 10, 40, 40}},
        {"Image3", "LMDBackPanel1", {110, 10, 40, 40}},
        {"Image4", "LMDBackPanel1", {10, 60, 140, 40}},
        {"LMDSimpleLabel1", "LMDBackPanel1", {40, 70, 80, 20}},
        {"Label5", "LMDBackPanel1", {10, 220, 141, 101}},
        {"LMDBackPanel3", "LMDBackPanel1", {3, 320, 155, 171}},
        {"Button2", "LMDBackPanel3", {2, 0, 150, 40}},
        {"Button3", "LMDBackPanel3", {2, 50, 150, 40}},
        {"Button4", "LMDBackPanel3", {2, 0, 150, 40}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        auto* w = get<QWidget>(p.name);
        // get only records a missing component and still returns null, so the test has to stop
        // here before using it.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(p.parent));
        EXPECT_EQ(w->geometry(), p.geometry);
        // With no control taking the focus, Return and Esc stay with the form, where the tests
        // send them.
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
    // A margin of 5 is left right of and below the column: 627 + 160 + 5 = 792 and 5 + 544 + 5 =
    // 554.
    EXPECT_EQ(form->client()->size(), QSize(792, 554));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Тимбрелка"));

    // painting order in the column, bottom to top
    const QStringList order{"Shape1", "Label1", "LMDMMButton1", "Image1", "Image2", "Image3",
                            "Image4", "LMDSimpleLabel1", "Label5", "LMDBackPanel3"};
    // Qt keeps child widgets in stacking order, the last on top. Shape1 fills the whole column and
    // would cover the rest if it were not first; LMDSimpleLabel1 lies inside Image4's rectangle
    // and has to come after it.
    QStringList actual;
    for (QObject* child : get<QWidget>("LMDBackPanel1")->children())
        if (child->isWidgetType())
            actual << child->objectName();
    EXPECT_EQ(actual, order);
}

TEST_F(MainWindowTest, StartsOnTheOfferScreen)
{
    // isVisible holds for a child only while its window is shown too, which the fixture has seen
    // to. Image5 has the full size of Panel1, and both paint boxes stay hidden until a game
    // starts.
    EXPECT_TRUE(get<Picture>("Image5")->isVisible());
    EXPECT_FALSE(get<QWidget>("FlickerFreePaintBox1")->isVisible());
    EXPECT_FALSE(get<QWidget>("FlickerFreePaintBox2")->isVisible());
    EXPECT_FALSE(get<FacedButton>("LMDMMButton1")->isEnabled());
    EXPECT_FALSE(get<FacedButton>("Button2")->isVisible());
    EXPECT_FALSE(get<FacedButton>("Button3")->isVisible());
    EXPECT_TRUE(get<FacedButton>("Button4")->isVisible());
    EXPECT_EQ(get<SimpleLabel>("Label5")->Caption(), QStringLiteral("Начать игру"));
    EXPECT_EQ(get<SimpleLabel>("LMDSimpleLabel1")->Caption(), QStringLiteral("00:00"));
    EXPECT_EQ(get<SegmentedProgress>("LMDProgress1")->MaxValue(), 2880);

    // dim lamps: images 0, 2 and 4; faces drawn into the image lists
    MaskedImageList* lamps = form->ImageList2();
    // Stops here on a short list, since the images below are taken by index.
    ASSERT_EQ(lamps->count(), 6);
    EXPECT_EQ(get<Picture>("Image1")->image(), lamps->image(0));
    EXPECT_EQ(get<Picture>("Image2")->image(), lamps->image(2));
    EXPECT_EQ(get<Picture>("Image3")->image(), lamps->image(4));
    // Pixel (20, 20) is the middle of a 40 x 40 lamp, and (70, 20) the middle of the 140 x 40
    // Image4. qRgb gives full alpha, so a transparent pixel would not match.
    EXPECT_EQ(lamps->image(1).pixel(20, 20), qRgb(0, 255, 0));
    EXPECT_EQ(lamps->image(4).pixel(20, 20), qRgb(128, 0, 0));
    EXPECT_EQ(get<Picture>("Image4")->image().pixel(70, 20), qRgb(255, 251, 240));
}

TEST_F(MainWindowTest, MenuTreeAndTimersHaveTheirNamesCaptionsAndIntervals)
{
    struct Item {
        const char* name;
        const char* caption;
        bool enabled;
    };
    const Item items[] = {
        {"N12", "Старт", true},        {"mnuNew", "Начать заново", false}, {"N9", "Звук включен", true},
        {"mnuExit", "Выход", true},    {"N2", "Методические указания", true},
        {"N5", "Справка", true},       {"N7", "О программе", true},
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.name);
        auto* a = get<QAction>(i.name);
        ASSERT_NE(a, nullptr);
        // The captions are Cyrillic and must be decoded as UTF-8; the component names are ASCII,
        // for which Latin-1 does.
        EXPECT_EQ(a->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(a->isEnabled(), i.enabled);
    }
    EXPECT_TRUE(get<QAction>("N9")->isChecked());
    EXPECT_EQ(get<QAction>("N5")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(get<QAction>("N8")->isSeparator());
    EXPECT_TRUE(get<QAction>("N6")->isSeparator());

    // Separators are actions as well, so N8 and N6 are listed at their places among the commands.
    QStringList order;
    for (QAction* a : get<QMenu>("N1")->actions())
        order << a->objectName();
    EXPECT_EQ(order, (QStringList{"N12", "mnuNew", "N8", "N9", "mnuExit"}));
    order.clear();
    for (QAction* a : get<QMenu>("N3")->actions())
        order << a->objectName();
    EXPECT_EQ(order, (QStringList{"N2", "N5", "N6", "N7"}));

    struct TimerCase {
        const char* name;
        int interval;
        bool running;
    };
    const TimerCase timers[] = {
        {"Timer1", 1000, false}, {"Timer2", 100, false}, {"Timer3", 1000, true}, {"Timer4", 300, false}, {"Timer5", 1000, false},
    };
    // a window as created, before the fixture takes over the timers
    form = std::make_unique<TForm1>(MainWindowServices{&sound, &random, {}, {}, {}, {}, {}});
    // get searches whatever form holds, so these are the new window's timers. No event loop runs
    // before they are read, so Timer3 cannot fire in between.
    for (const auto& t : timers) {
        SCOPED_TRACE(t.name);
        auto* timer = get<QTimer>(t.name);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), t.interval);
        EXPECT_EQ(timer->isActive(), t.running);
    }
}

TEST_F(MainWindowTest, SoundSwitchTogglesTickAndCaption)
{
    // The check mark, the caption and soundOn must change together. Two triggers bring all three
    // back to where they started, on.
    auto* n9 = get<QAction>("N9");
    n9->trigger();
    EXPECT_FALSE(n9->isChecked());
    EXPECT_EQ(n9->text(), QStringLiteral("Звук выключен"));
    EXPECT_FALSE(form->soundOn());
    n9->trigger();
    EXPECT_TRUE(n9->isChecked());
    EXPECT_EQ(n9->text(), QStringLiteral("Звук включен"));
    EXPECT_TRUE(form->soundOn());
}

TEST_F(MainWindowTest, EscAtTheOfferAndKeysWithNoButtonsDoNothing)
{
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(get<FacedButton>("Button4")->isVisible());

    // With the answer buttons hidden, neither key has a button to stand for.
    form->HideAnswerButtons();
    QTest::keyClick(form.get(), Qt::Key_Return);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowTest, EscAtTheQuestionClosesTheWindowWhateverTheModifiers)
{
    reachTheQuestion();
    // The same key leaves the window open at the offer; here it acts as Button3 does, and held
    // Shift and Ctrl must not stop it.
    QTest::keyClick(form.get(), Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, ExitAndNoCloseTheWindow)
{
    get<QAction>("mnuExit")->trigger();
    EXPECT_FALSE(form->isVisible());
    // Closing only hides the window; the object lives on in form, so it can be shown again to try
    // the second way out.
    form->show();
    reachTheQuestion();
    QTest::mouseClick(get<FacedButton>("Button3"), Qt::LeftButton, {}, QPoint(75, 20));
    EXPECT_FALSE(form->isVisible());
}

// What a command raises is shown by the window's reporter, and neither Qt's signal delivery nor
// the caller sees it.
TEST_F(MainWindowTest, AFailingCommandIsShownByTheWindowAndGoesNoFurther)
{
    // Once this is set, the fixture's showHelp throws before it records anything, which is why
    // helps stays empty.
    failure = QStringLiteral("Docs1: no document 0.");
    // The first call arrives through the action's signal, the second directly at the handler; the
    // exception must get out of neither.
    EXPECT_NO_THROW(get<QAction>("N5")->trigger());
    EXPECT_NO_THROW(form->N2Click(nullptr));
    EXPECT_EQ(errors, (QStringList{failure, failure}));
    EXPECT_TRUE(helps.isEmpty());
    // the window goes on: a game starts as before
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_TRUE(form->session().screen() == GameSession::Screen::Playing);
    EXPECT_EQ(errors.size(), 2);
}

// A paint of either paint box that fails is reported by the window's reporter once the paint is over.
TEST_F(MainWindowTest, AFailingPaintIsReportedByTheWindow)
{
    for (const char* name : {"FlickerFreePaintBox1", "FlickerFreePaintBox2"}) {
        SCOPED_TRACE(name);
        errors.clear();
        auto* box = get<TFlickerFreePaintBox>(name);
        ASSERT_NE(box, nullptr);
        // The handler outlives this pass of the loop, so name is captured by value.
        box->setOnPaint([name](TFlickerFreePaintBox*, QPainter&) { throw Error(QString::fromLatin1(name) + QStringLiteral(" failed")); });
        QImage picture(box->size(), QImage::Format_RGB32);
        // Both boxes are hidden at the offer and get no paints from the system; render paints a
        // hidden widget all the same, so exactly one failure is expected.
        box->render(&picture);
        EXPECT_TRUE(errors.isEmpty()) << "not inside the paint";
        // The report waits for the event loop, so it arrives only here.
        QCoreApplication::processEvents();
        EXPECT_EQ(errors, QStringList{QString::fromLatin1(name) + QStringLiteral(" failed")});
    }
}

// Before the first game there is no picture to uncover from: a motion tick says so.
TEST_F(MainWindowTest, AMotionTickWithNoPictureIsAnErrorNotASilentStep)
{
    form->Timer2Timer(nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("before a picture was shown"))) << errors[0].toStdString();
    // Starting a game supplies the picture, so the second tick adds no error to the first.
    QTest::keyClick(form.get(), Qt::Key_Return);
    form->Timer2Timer(nullptr);
    EXPECT_EQ(errors.size(), 1);
}

} // namespace
