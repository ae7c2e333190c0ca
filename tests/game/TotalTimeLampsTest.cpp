// Total-time lamps and their tooltip.
#include "game/TotalTimeLamps.h"

#include <gtest/gtest.h>

#include <array>

// Checks which lamp images change at a given second, what the tooltip says, and that ticking
// through 6000 seconds keeps exactly one lamp lit. The table test asks for the changes at single
// seconds; the ticking test applies the returned changes to its own array of images, as a display
// would, and derives the lit lamp from that.
TEST(TotalTimeLamps, ChangesOnlyAtTheThreeMoments)
{
    using Changes = std::vector<LampChange>;
    struct Case
    {
        int seconds;
        Changes changes;
    };
    const Case cases[] = {
        {0, {}},
        {1, {{1, 1}}},
        {2, {}},
        {899, {}},
        {900, {}},
        {901, {{1, 0}, {2, 3}}},
        {902, {}},
        {1200, {}},
        {1201, {{2, 2}, {3, 5}}},
        {1202, {}},
        {6000, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TotalTimeLamps::changesAt(c.seconds), c.changes) << c.seconds;
}

TEST(TotalTimeLamps, Tooltip)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    // Minutes are not carried into hours, so 6000 seconds reads 100:00.
    const Case cases[] = {
        {1, "Общее время - 00:01"},
        {899, "Общее время - 14:59"},
        {901, "Общее время - 15:01"},
        {1201, "Общее время - 20:01"},
        {6000, "Общее время - 100:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TotalTimeLamps::tooltip(c.seconds), c.text) << c.seconds;
}

TEST(TotalTimeLamps, TickingLightsOneLampAtATimeGreenYellowRed)
{
    TotalTimeLamps lamps;
    // Lamp n shows image 2 * (n - 1) when off and the next, odd number when lit; slot 0 is only
    // padding so that lamp numbers index directly.
    std::array<int, 4> images{-1, 0, 2, 4}; // [1..3], as at start-up
    auto litLamp = [&]() {
        int lit = 0;
        for (int lamp = 1; lamp <= 3; ++lamp)
            if (images[lamp] % 2 == 1) {
                EXPECT_EQ(lit, 0) << "two lamps lit at " << lamps.TotalSeconds();
                lit = lamp;
            }
        return lit;
    };
    EXPECT_EQ(litLamp(), 0);
    for (int second = 1; second <= 6000; ++second) {
        for (const LampChange& change : lamps.tick()) {
            ASSERT_GE(change.lamp, 1);
            ASSERT_LE(change.lamp, 3);
            images[change.lamp] = change.image;
        }
        ASSERT_EQ(lamps.TotalSeconds(), second);
        // The boundary seconds still belong to the earlier lamp: 900 is lamp 1, 901 is lamp 2.
        const int expected = second <= 900 ? 1 : second <= 1200 ? 2 : 3;
        ASSERT_EQ(litLamp(), expected) << second;
    }
    EXPECT_EQ((std::array<int, 4>{-1, 0, 2, 5}), images);
}
