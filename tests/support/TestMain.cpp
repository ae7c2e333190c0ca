// Test entry for suites without Qt: a test that hangs ends the run with its name.
#include "TestWatchdog.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog(testLimit()));
    return RUN_ALL_TESTS();
}
