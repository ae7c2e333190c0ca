// Direction chosen from a click around the brush centre of either control.
#include "game/Steering.h"

#include "tests/game/GamePrinters.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One click and the direction it must give. Both click tests run the same table, each adding the
// offsets to its own centre, so the rule has to depend on the distance from the centre and not on
// the absolute pixel.
struct DirectionCase
{
    int dx, dy; // click relative to the centre
    int dir;
};

// The rows fit one rule: sideways wins when |dx| >= |dy|, otherwise the click is up or down by the
// sign of dy. So (5, -6) is up, (-30, 30) is left and (-29, 30) is down. A click on the centre
// itself counts as left.
const DirectionCase DirectionCases[] = {
    {100, -100, Playfield::DirRight}, // diagonal: sideways wins
    {-100, 101, Playfield::DirDown},
    {0, 0, Playfield::DirLeft},
    {-100, -100, Playfield::DirLeft},
    {-30, 30, Playfield::DirLeft},
    {30, 30, Playfield::DirRight},
    {0, -1, Playfield::DirUp},
    {0, 1, Playfield::DirDown},
    {1, 0, Playfield::DirRight},
    {-1, 0, Playfield::DirLeft},
    {5, -6, Playfield::DirUp},
    {-29, 30, Playfield::DirDown},
};

} // namespace

TEST(Steering, CentresOfBrushControlAndPlayfield)
{
    EXPECT_EQ(Steering::brushControlCentre(), (PixelPoint{30, 30}));
    Playfield field;
    EXPECT_EQ(Steering::playfieldCentre(field), (PixelPoint{300, 240}));
    ASSERT_TRUE(field.setBrushPosition(55, 43));
    // The expected pixels fit position * 10 + 20 on both axes: 55 gives 570 and 43 gives 450.
    EXPECT_EQ(Steering::playfieldCentre(field), (PixelPoint{570, 450}));
    ASSERT_TRUE(field.setBrushPosition(1, 1));
    EXPECT_EQ(Steering::playfieldCentre(field), (PixelPoint{30, 30}));
}

TEST(Steering, ClickOnTheBrushControl)
{
    const PixelPoint centre = Steering::brushControlCentre();
    for (const DirectionCase& c : DirectionCases)
        EXPECT_EQ(Steering::chooseDirection({centre.x + c.dx, centre.y + c.dy}, centre), c.dir)
            << c.dx << "," << c.dy;
}

TEST(Steering, ClickOnThePlayfield)
{
    Playfield field;
    ASSERT_TRUE(field.setBrushPosition(10, 5));
    const PixelPoint centre = Steering::playfieldCentre(field);
    for (const DirectionCase& c : DirectionCases)
        EXPECT_EQ(Steering::chooseDirection({centre.x + c.dx, centre.y + c.dy}, centre), c.dir)
            << c.dx << "," << c.dy;
}

TEST(Steering, ExtremeCoordinatesStillGiveADirection)
{
    const PixelPoint centre{30, 30};
    EXPECT_EQ(Steering::chooseDirection({30, INT_MIN}, centre), Playfield::DirUp);
    EXPECT_EQ(Steering::chooseDirection({INT_MAX, 30}, centre), Playfield::DirRight);
    // Here dx is -4294967295 and dy is -2147483648, so left wins; neither dx nor its absolute
    // value fits a 32-bit int, so the differences need a wider type.
    EXPECT_EQ(Steering::chooseDirection({INT_MIN, INT_MIN}, {INT_MAX, 0}), Playfield::DirLeft);
}
