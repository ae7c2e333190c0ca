// The event filter alone: one call per queued mouse or keyboard event, every event let through.
#include "InputWindowFixture.h"
#include "RecordingWidget.h"

#include "rndgen/EntropyEventFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

// Plain globals, since the two procedures below take no arguments and have nowhere else to keep a
// count. They outlive each test, so SetUp() clears them.
int g_mouseCalls = 0;
int g_keyboardCalls = 0;

void CountMouse()
{
    ++g_mouseCalls;
}

void CountKeyboard()
{
    ++g_keyboardCalls;
}

// Puts one filter of each kind on the application, so a test can check that one count rises while
// the other stays still.
class EntropyEventFilterTest : public InputWindowFixture
{
protected:
    void SetUp() override
    {
        InputWindowFixture::SetUp();
        m_mouse = std::make_unique<EntropyEventFilter>(EntropyEventFilter::Kind::Mouse, &CountMouse);
        m_keyboard = std::make_unique<EntropyEventFilter>(EntropyEventFilter::Kind::Keyboard,
                                                          &CountKeyboard);
        // Installed on the application object, a filter sees an event at every receiver: first the
        // window, then the widgets it is handed on to. One input therefore passes the filter
        // several times, and the tests pin down that it counts once.
        qApp->installEventFilter(m_mouse.get());
        qApp->installEventFilter(m_keyboard.get());
        // Deliver what is still pending from setting up the window before the counters are
        // cleared, or it could be added to a test's count.
        QCoreApplication::processEvents();
        g_mouseCalls = 0;
        g_keyboardCalls = 0;
    }

    void TearDown() override
    {
        // Destroying a filter also takes it off the application. Both go before the base class
        // tears down its part, so they see none of the events of that.
        m_keyboard.reset();
        m_mouse.reset();
        InputWindowFixture::TearDown();
    }

    std::unique_ptr<EntropyEventFilter> m_mouse;
    std::unique_ptr<EntropyEventFilter> m_keyboard;
};

TEST_F(EntropyEventFilterTest, ClickCountsPressAndReleaseOnceAndReachesTheWidget)
{
    hoverChild();
    // Cleared after the hover, so that any mouse events made by placing the pointer stay out of
    // the expected count.
    g_mouseCalls = 0;
    QTest::mouseClick(window(), Qt::LeftButton, {}, childPoint());
    EXPECT_EQ(g_mouseCalls, 2);
    EXPECT_EQ(g_keyboardCalls, 0);

    // An assertion that ends the test, because the lines below index both entries.
    ASSERT_EQ(m_child->received.size(), 2u);
    EXPECT_EQ(m_child->received[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(m_child->received[0].pos, QPoint(25, 15));
    EXPECT_EQ(m_child->received[1].type, QEvent::MouseButtonRelease);
}

// The child ignores presses, so each one is also re-sent to the top widget.
TEST_F(EntropyEventFilterTest, PropagationToParentsIsNotCountedAgain)
{
    hoverChild();
    g_mouseCalls = 0;
    QTest::mousePress(window(), Qt::RightButton, {}, childPoint());
    EXPECT_EQ(g_mouseCalls, 1);
    QTest::mouseRelease(window(), Qt::RightButton, {}, childPoint());
    EXPECT_EQ(g_mouseCalls, 2);
}

TEST_F(EntropyEventFilterTest, DoubleClickIsCountedWithItsPress)
{
    hoverChild();
    g_mouseCalls = 0;
    QTest::mouseDClick(window(), Qt::LeftButton, {}, childPoint());
    // press, release, press (with the double click it makes), release
    EXPECT_EQ(g_mouseCalls, 4);
    EXPECT_EQ(m_child->countOf(QEvent::MouseButtonDblClick), 1);
}

TEST_F(EntropyEventFilterTest, MoveAndWheelAreCountedOnce)
{
    // Without tracking, a widget gets move events only while a button is held, and the child would
    // record none here.
    m_child->setMouseTracking(true);
    // From outside the child onto it.
    QTest::mouseMove(window(), childPoint());
    EXPECT_EQ(g_mouseCalls, 1);
    EXPECT_EQ(m_child->countOf(QEvent::MouseMove), 1);

    const QPointF local(childPoint());
    QWheelEvent wheel(local, window()->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the window, not to the child: Qt passes it on to the widget under the point, and the
    // count rises once, from 1 to 2.
    QCoreApplication::sendEvent(window(), &wheel);
    EXPECT_EQ(g_mouseCalls, 2);
    EXPECT_EQ(m_child->countOf(QEvent::Wheel), 1);
}

TEST_F(EntropyEventFilterTest, KeyClickCountsPressAndReleaseOnceAndReachesTheWidget)
{
    QTest::keyClick(window(), Qt::Key_A);
    EXPECT_EQ(g_keyboardCalls, 2);
    EXPECT_EQ(g_mouseCalls, 0);

    ASSERT_EQ(m_child->received.size(), 2u);
    EXPECT_EQ(m_child->received[0].type, QEvent::KeyPress);
    EXPECT_EQ(m_child->received[0].key, Qt::Key_A);
    EXPECT_EQ(m_child->received[1].type, QEvent::KeyRelease);
}

TEST_F(EntropyEventFilterTest, HeldKeyCountsEveryPress)
{
    // Three presses with no release between them stand for a held key: 3 presses and 1 release
    // make 4.
    QTest::keyPress(window(), Qt::Key_B);
    QTest::keyPress(window(), Qt::Key_B);
    QTest::keyPress(window(), Qt::Key_B);
    QTest::keyRelease(window(), Qt::Key_B);
    EXPECT_EQ(g_keyboardCalls, 4);
    EXPECT_EQ(m_child->countOf(QEvent::KeyPress), 3);
}

// A key press taken by a shortcut never reaches a window; its shortcut override still counts.
TEST_F(EntropyEventFilterTest, KeyTakenByAShortcutIsCounted)
{
    int activated = 0;
    // Destroyed at the end of the test body, before the fixture's window, so its parent never
    // deletes this stack object.
    QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::Key_K), m_top.get());
    QObject::connect(&shortcut, &QShortcut::activated, [&activated] { ++activated; });

    // Control down, K down (taken), K up, Control up.
    QTest::keyClick(window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(g_keyboardCalls, 4);
    ASSERT_EQ(m_child->countOf(QEvent::KeyPress), 1);
    EXPECT_EQ(m_child->received.front().key, Qt::Key_Control);

    // The override of K was never followed by its press. That must not disturb the next key: A
    // adds its press and release, 4 + 2 = 6.
    QTest::keyClick(window(), Qt::Key_A);
    EXPECT_EQ(g_keyboardCalls, 6);
}

// Events a program sends straight to a widget were never in the queue.
TEST_F(EntropyEventFilterTest, EventsSentStraightToAWidgetAreNotCounted)
{
    QTest::mouseClick(m_child, Qt::LeftButton);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier);
    QCoreApplication::sendEvent(m_child, &press);
    EXPECT_EQ(g_mouseCalls, 0);
    EXPECT_EQ(g_keyboardCalls, 0);
    EXPECT_EQ(m_child->countOf(QEvent::MouseButtonPress), 1);
    EXPECT_EQ(m_child->countOf(QEvent::KeyPress), 1);
}

TEST_F(EntropyEventFilterTest, LetsEveryEventThrough)
{
    const QPointF local(childPoint());
    // The order matters: the double click must directly follow the press to be taken as part of
    // it, so six events give five calls.
    const QEvent::Type mouseTypes[] = {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                       QEvent::MouseButtonRelease, QEvent::MouseMove,
                                       QEvent::NonClientAreaMouseButtonPress,
                                       QEvent::NonClientAreaMouseMove};
    // The filters are called directly and nothing is delivered. Each event goes to both, so the
    // totals also show that neither counts the other's kind.
    for (QEvent::Type type : mouseTypes) {
        QMouseEvent event(type, local, window()->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(m_mouse->eventFilter(window(), &event)) << type;
        EXPECT_FALSE(m_keyboard->eventFilter(window(), &event)) << type;
    }
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_D, Qt::NoModifier);
        EXPECT_FALSE(m_mouse->eventFilter(window(), &event)) << type;
        EXPECT_FALSE(m_keyboard->eventFilter(window(), &event)) << type;
    }
    EXPECT_EQ(g_mouseCalls, 5);     // the double click right after its press is not counted
    EXPECT_EQ(g_keyboardCalls, 2);  // the key press right after its override is not counted

    QEvent other(QEvent::User);
    EXPECT_FALSE(m_mouse->eventFilter(window(), &other));
    EXPECT_FALSE(m_keyboard->eventFilter(window(), &other));
    EXPECT_FALSE(m_mouse->eventFilter(window(), nullptr));
    EXPECT_EQ(g_mouseCalls, 5);
    EXPECT_EQ(g_keyboardCalls, 2);
}

TEST_F(EntropyEventFilterTest, AFilterWithNoProcedureDoesNothing)
{
    hoverChild();
    g_mouseCalls = 0;
    EntropyEventFilter idle(EntropyEventFilter::Kind::Mouse, nullptr);
    // Qt runs the latest filter first, so the idle one sees each event before the fixture's
    // filter, which must still count press and release.
    qApp->installEventFilter(&idle);
    QTest::mouseClick(window(), Qt::LeftButton, {}, childPoint());
    EXPECT_EQ(g_mouseCalls, 2);
    EXPECT_EQ(m_child->countOf(QEvent::MouseButtonPress), 1);
}

} // namespace
