// The form base: named components, client size, modal showing that leaves timers running, and
// keys, closing and placing left to the windows themselves.
#include "kit/objects/Form.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Exercises the form base with real widgets and timers: lookup of components by object name and
// type, the size of the client area once the window is exposed, and a modal run that blocks its
// caller while events are still processed.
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
    // The name exists but belongs to a QLabel, so asking for a QTimer gives null.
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

TEST(Form, ExecReturnsOnCloseWhileOtherTimersKeepFiring)
{
    Form owner;
    QTimer* ticking = owner.addTimer(QStringLiteral("Ticker"), 10, true);
    int ticks = 0;
    QObject::connect(ticking, &QTimer::timeout, [&] { ++ticks; });

    Form dialog(&owner);
    dialog.setClientSize(100, 50);
    bool modalWhileUp = false;
    QTimer::singleShot(150, &dialog, [&] {
        modalWhileUp = dialog.isShowingModal();
        dialog.close();
    });
    // the limit, should close() not end it
    QTimer::singleShot(5000, &dialog, [&] { dialog.hide(); });
    QElapsedTimer clock;
    clock.start();
    dialog.exec();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(modalWhileUp);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isShowingModal());
    EXPECT_GE(ticks, 3);
}

// The windows' own key handlers decide every key: Esc does not reject a window, Enter clicks no
// default button, and a close request is the window's to refuse.
TEST(Form, EscEnterAndClosingAreLeftToTheWindow)
{
    Form owner;
    owner.setClientSize(200, 100);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    auto* button = new QPushButton(QStringLiteral("ОК"), owner.client());
    button->setDefault(true);
    button->show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QSignalSpy rejections(&owner, &QDialog::rejected);
    owner.setFocus();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        QTest::keyClick(&owner, key);
        EXPECT_TRUE(owner.isVisible());
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(rejections.count(), 0);

    owner.close();
    EXPECT_FALSE(owner.isVisible());
    EXPECT_EQ(rejections.count(), 0) << "closing is not rejecting";
}

// A window shown where it stands: not moved over its parent as a QDialog would be.
TEST(Form, StaysWhereItWasPutOnShowing)
{
    Form owner;
    owner.setClientSize(400, 300);
    owner.move(200, 150);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    Form dialog(&owner);
    dialog.setClientSize(100, 50);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));
}

// Shown anew during exec(): unmapped and mapped again, still modal, and exec() goes on.
TEST(Form, ShowingAnewDoesNotEndExec)
{
    Form dialog;
    dialog.setClientSize(100, 50);
    bool upAfterwards = false;
    bool execEnded = false;
    QTimer::singleShot(50, &dialog, [&] {
        dialog.showAnew();
        QTimer::singleShot(50, &dialog, [&] {
            upAfterwards = dialog.isShowingModal() && !execEnded;
            dialog.close();
        });
    });
    QTimer::singleShot(5000, &dialog, [&] { dialog.hide(); });
    dialog.exec();
    execEnded = true;
    EXPECT_TRUE(upAfterwards);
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
