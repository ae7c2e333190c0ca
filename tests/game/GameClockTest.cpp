// The game clock: whole seconds of real elapsed time.
#include "game/GameClock.h"
#include "tests/game/ManualClock.h"

#include <gtest/gtest.h>

#include <limits>

TEST(GameClock, CountsWholeSecondsOfElapsedTimeHoweverItIsRead)
{
    struct Case
    {
        std::int64_t elapsedMs;
        int seconds;
    };
    // read once after a long gap, as a late tick does, or at any moment in between
    const Case cases[] = {{0, 0}, {999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {8650, 8}, {144'600, 144}, {3'600'000, 3600}};
    for (const Case& c : cases) {
        ManualClock source;
        GameClock clock(source);
        clock.start();
        source.advance(c.elapsedMs);
        EXPECT_EQ(clock.seconds(), c.seconds) << c.elapsedMs << " ms";
    }
}

TEST(GameClock, StartsFromZeroAgainAndReadsZeroBeforeAnyStart)
{
    ManualClock source;
    GameClock clock(source);
    source.advance(5000);
    EXPECT_EQ(clock.seconds(), 0);
    clock.start();
    source.advance(61'500);
    EXPECT_EQ(clock.seconds(), 61);
    clock.start();
    EXPECT_EQ(clock.seconds(), 0);
    source.advance(1000);
    EXPECT_EQ(clock.seconds(), 1);
}

// A source that goes back, or a run beyond int seconds, gives a sane count rather than garbage.
class JumpingClock : public MonotonicClock
{
public:
    std::int64_t nowMs() const override { return now; }
    std::int64_t now = 0;
};

TEST(GameClock, ASourceGoingBackReadsZeroAndAHugeGapStopsAtTheLargestCount)
{
    JumpingClock source;
    source.now = 50'000;
    GameClock clock(source);
    clock.start();
    source.now = 10'000;
    EXPECT_EQ(clock.seconds(), 0);
    source.now = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(clock.seconds(), std::numeric_limits<int>::max());
}
