/*
 * Builds and tears down the window each test runs in. The order in SetUp matters: the window must
 * be active before the child can hold the focus, the pointer is then parked outside the child, and
 * the record is cleared last so that events caused by the setup itself are not counted.
 */
#include "InputWindowFixture.h"

#include "RecordingWidget.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void InputWindowFixture::SetUp()
{
    m_top = std::make_unique<QWidget>();
    m_top->resize(200, 150);
    m_child = new RecordingWidget(m_top.get());
    m_child->setGeometry(40, 30, 100, 80);
    m_top->show();
    m_top->activateWindow();
    // Activation is asynchronous, and hasFocus() is true only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_top.get()));
    m_child->setFocus();
    ASSERT_TRUE(m_child->hasFocus());
    // (5, 5) lies outside the child, whose rectangle starts at (40, 30).
    QTest::mouseMove(window(), QPoint(5, 5));
    m_child->received.clear();
}

void InputWindowFixture::TearDown()
{
    m_top.reset();
}

QWindow* InputWindowFixture::window() const
{
    return m_top->windowHandle();
}

void InputWindowFixture::hoverChild() const
{
    QTest::mouseMove(window(), childPoint());
    // Drops whatever the move itself may have recorded.
    m_child->received.clear();
}

QPoint InputWindowFixture::childPoint() const
{
    // (40, 30) + (25, 15) gives (65, 45), well inside the 100 by 80 child.
    return m_child->geometry().topLeft() + QPoint(25, 15);
}
