// Test entry for suites that need a QApplication: headless by default; a test that hangs ends
// the run with its name, and a modal window left waiting fails its test and is closed.
#include "ModalGuard.h"
#include "TestWatchdog.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new TestWatchdog(testLimit()));
    // longer than any dialog test keeps its window up (a splash runs 5.5 s)
    ModalGuardListener modalGuard(10'000);
    listeners.Append(&modalGuard);
    const int status = RUN_ALL_TESTS();
    listeners.Release(&modalGuard);
    return status;
}
