// The program's windows as the program wires them: where the dialogs stand.
#include "app/ProgramWindows.h"
#include "app/TForm1.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "kit/objects/Form.h"
#include "tests/game/ScriptedRandomSource.h"
#include "tests/app/RecordingSoundPlayer.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ProgramWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // the splash has run its course: activating the main window shows nothing
        for (int tick = 0; tick < 100 && !windows.Form4().splashOver(); ++tick)
            windows.Form4().Timer1Timer(nullptr);
        ASSERT_TRUE(windows.Form4().splashOver()) << "the splash did not end in 100 ticks";
        // off the desktop's centre, so that centring on the desktop or over another window shows
        windows.Form1().move(300, 200);
        windows.Form1().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.Form1()));
    }

    // Runs `inside` from the event loop of whatever modal window is up then.
    static void soon(std::function<void()> inside) { QTimer::singleShot(50, std::move(inside)); }

    static void expectCentredOverMain(const QWidget& dialog, const QWidget& main)
    {
        const QPoint centre = dialog.frameGeometry().center();
        const QPoint mainCentre = main.frameGeometry().center();
        EXPECT_LE(std::abs(centre.x() - mainCentre.x()), 1) << dialog.objectName().toStdString();
        EXPECT_LE(std::abs(centre.y() - mainCentre.y()), 1) << dialog.objectName().toStdString();
    }

    RecordingSoundPlayer sound;
    SeededRandomSource random{7};
    ProgramWindows windows{sound, random};
};

// A dialog's native window (asked for by its placement and window-manager hints) leaves the main
// window's controls drawn in the main window's own: as extra X windows they would be counted as
// windows of the program and flicker.
TEST_F(ProgramWindowsTest, ADialogsNativeWindowMakesNoNativeWindowsOfTheMainWindowsControls)
{
    ProgramWindows::configureApplication();
    for (Form* dialog : std::initializer_list<Form*>{&windows.Form4(), &windows.Form7(), &windows.Form8()})
        dialog->winId();
    for (const QWidget* child : windows.Form1().findChildren<QWidget*>()) {
        if (child->window() != &windows.Form1())
            continue;
        EXPECT_FALSE(child->testAttribute(Qt::WA_NativeWindow))
            << child->metaObject()->className() << " " << child->objectName().toStdString();
    }
}

TEST_F(ProgramWindowsTest, AVictoryWhileTheHelpWindowIsOpenIsCentredOverTheMainWindow)
{
    bool messageShown = false;
    soon([&] {
        ASSERT_TRUE(windows.Form7().isVisible());
        windows.Form7().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form7()));
        soon([&] {
            messageShown = windows.Form8().isVisible();
            expectCentredOverMain(windows.Form8(), windows.Form1());
            windows.Form8().close();
        });
        // what the tick that uncovers the last cell calls, in a game under way
        windows.Form1().Victory();
        windows.Form7().close();
    });
    windows.Form1().N12Click(nullptr);
    windows.Form1().N5Click(nullptr);
    EXPECT_TRUE(messageShown);
}

TEST_F(ProgramWindowsTest, DialogsShownWhileNoWindowOfTheProgramIsActiveAreCentredOverTheMainWindow)
{
    QWidget other;
    other.setGeometry(0, 0, 120, 80);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    struct Case {
        const char* name;
        QWidget* dialog;
        std::function<void()> open;
    };
    const Case cases[] = {
        // the victory as the last motion tick calls it, in a game under way
        {"message", &windows.Form8(), [&] { windows.Form1().N12Click(nullptr); windows.Form1().Victory(); }},
        {"About", &windows.Form4(), [&] { windows.Form1().N7Click(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a window that is not the program's is the active one
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        bool shown = false;
        soon([&] {
            shown = c.dialog->isVisible();
            expectCentredOverMain(*c.dialog, windows.Form1());
            c.dialog->close();
        });
        c.open();
        EXPECT_TRUE(shown);
    }
}

// Every dialog is a transient of the main window's window, so that window systems keep it above
// the main window and never list it on its own; while one is up it cannot stay minimised; and
// when one closes, the focus goes back to the window beneath it.
TEST_F(ProgramWindowsTest, DialogsStayWithTheMainWindowAndHandTheFocusBack)
{
    struct Case {
        const char* name;
        Form* dialog;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"help", &windows.Form7(), [&] { windows.Form1().N5Click(nullptr); }},
        {"About", &windows.Form4(), [&] { windows.Form1().N7Click(nullptr); }},
        {"message", &windows.Form8(), [&] { windows.Form1().Victory(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.Form1().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
        bool transient = false, restored = false, active = false;
        soon([&] {
            const QWindow* window = c.dialog->windowHandle();
            transient = window && window->transientParent() == windows.Form1().windowHandle();
            c.dialog->activateWindow();
            active = QTest::qWaitForWindowActive(c.dialog);
            // a window manager minimising the dialog: it comes straight back
            c.dialog->setWindowState(Qt::WindowMinimized);
            QTest::qWait(100);
            restored = c.dialog->isVisible() && !(c.dialog->windowState() & Qt::WindowMinimized);
            c.dialog->close();
        });
        c.open();
        EXPECT_TRUE(transient);
        EXPECT_TRUE(active);
        EXPECT_TRUE(restored);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
    }
}

TEST_F(ProgramWindowsTest, AMessageClosedOverTheHelpWindowHandsTheFocusToTheHelpWindow)
{
    QWidget* activeAfterMessage = nullptr;
    soon([&] {
        windows.Form7().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Form7()));
        soon([&] {
            windows.Form8().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Form8()));
            windows.Form8().close();
        });
        windows.Form1().Victory();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Form7()));
        activeAfterMessage = QApplication::activeWindow();
        windows.Form7().close();
    });
    windows.Form1().N5Click(nullptr);
    EXPECT_EQ(activeAfterMessage, &windows.Form7());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.Form1()));
}

} // namespace
