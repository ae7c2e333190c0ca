// The form base: named components, client size, modal showing that leaves timers running.
#include "kit/objects/Form.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Form, FindsOwnedComponentsByDesignTimeName)
{
    Form form;
    auto* label = new QLabel(form.client());
    label->setObjectName(QStringLiteral("Label1"));
    QTimer* timer = form.addTimer(QStringLiteral("Timer1"), 250, false);
    EXPECT_EQ(form.component<QLabel>(QStringLiteral("Label1")), label);
    EXPECT_EQ(form.component<QTimer>(QStringLiteral("Timer1")), timer);
    EXPECT_EQ(timer->interval(), 250);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(form.findComponent(QStringLiteral("Nothing")), nullptr);
    EXPECT_EQ(form.component<QTimer>(QStringLiteral("Label1")), nullptr);
}

TEST(Form, ClientAreaHasTheSizeAsked)
{
    Form form;
    form.setClientSize(510, 111);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.client()->size(), QSize(510, 111));
    EXPECT_EQ(form.size(), QSize(510, 111));
}

TEST(Form, ShowModalReturnsOnCloseWhileOtherTimersKeepFiring)
{
    Form owner;
    QTimer* ticking = owner.addTimer(QStringLiteral("Ticker"), 10, true);
    int ticks = 0;
    QObject::connect(ticking, &QTimer::timeout, [&] { ++ticks; });

    Form dialog;
    dialog.setClientSize(100, 50);
    QTimer::singleShot(150, &dialog, [&] { dialog.close(); });
    dialog.showModal();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isShowingModal());
    EXPECT_GE(ticks, 3);
}

// A window manager that maximises or makes full-screen a fixed-size window anyway (fluxbox's
// window menu, KWin's full-screen): the window goes back to its state and size.
TEST(Form, KeepsItsFixedSizeWhenMaximisedOrMadeFullScreen)
{
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(int(state));
        Form form;
        form.setClientSize(300, 200);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.setWindowState(state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(form.windowState() & state) && form.size() == QSize(300, 200); }, 2000))
            << "state " << int(form.windowState()) << ", size " << form.width() << "x" << form.height();
        EXPECT_EQ(form.client()->size(), QSize(300, 200));
    }
}

} // namespace
