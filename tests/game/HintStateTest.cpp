// Hint requests and their four passes.
#include "game/HintState.h"

#include <gtest/gtest.h>

// Drives HintState by hand through its cycle: request() starts a run, each tick() makes one pass
// pending, and takePendingPass() hands out its number once, or 0 when there is none. The fourth
// pass taken ends the run. The tests also fix how the request count behaves when a request is
// refused, a hint is cancelled or a new game starts.
TEST(HintState, OneRequestGivesFourPassesThenEnds)
{
    HintState hints;
    EXPECT_EQ(hints.takePendingPass(), 0) << "no pass before a request";
    ASSERT_TRUE(hints.request());
    EXPECT_EQ(hints.HintCount(), 1);
    EXPECT_EQ(hints.takePendingPass(), 0) << "no pass before the timer fires";
    for (int pass = 1; pass <= 4; ++pass) {
        EXPECT_TRUE(hints.isRunning());
        hints.tick();
        EXPECT_TRUE(hints.HintPending());
        EXPECT_EQ(hints.takePendingPass(), pass);
        EXPECT_FALSE(hints.HintPending());
        EXPECT_EQ(hints.takePendingPass(), 0) << "one pass per tick";
    }
    EXPECT_FALSE(hints.isRunning());
    hints.tick();
    EXPECT_EQ(hints.takePendingPass(), 0) << "a late tick draws nothing";
    EXPECT_EQ(hints.HintCount(), 1);
}

TEST(HintState, RequestsCountPerGameAndNotWhileRunning)
{
    HintState hints;
    ASSERT_TRUE(hints.request());
    hints.tick();
    hints.takePendingPass();
    EXPECT_FALSE(hints.request());
    EXPECT_EQ(hints.HintCount(), 1);
    hints.tick();
    EXPECT_EQ(hints.takePendingPass(), 2) << "the refused request did not restart the passes";
    // Takes passes 3 and 4, since a new request is accepted only once the run has ended.
    for (int i = 0; i < 2; ++i) {
        hints.tick();
        hints.takePendingPass();
    }
    ASSERT_TRUE(hints.request());
    EXPECT_EQ(hints.HintCount(), 2);
    hints.tick();
    EXPECT_EQ(hints.takePendingPass(), 1);

    hints.newGame();
    EXPECT_EQ(hints.HintCount(), 0);
    EXPECT_FALSE(hints.isRunning());
}

TEST(HintState, CancelEndsARunningHintAndDropsAPendingPass)
{
    HintState hints;
    ASSERT_TRUE(hints.request());
    hints.tick();
    hints.takePendingPass();
    // This pass is left untaken, so cancel() has a pending one to drop.
    hints.tick();
    hints.cancel();
    EXPECT_FALSE(hints.isRunning());
    EXPECT_FALSE(hints.HintPending());
    EXPECT_EQ(hints.takePendingPass(), 0);
    // Cancelling does not give the hint back.
    EXPECT_EQ(hints.HintCount(), 1);
}
