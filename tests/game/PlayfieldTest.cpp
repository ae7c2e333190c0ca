// Cell grid, leading strips, motion steps and border stops.
#include "game/Playfield.h"

#include "tests/game/GamePrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the grid of 60 by 48 cells and the brush, a square of 6 by 6 cells placed by its top left
// cell, counting from 1. A step uncovers the six cells at the brush's leading edge and then moves
// one cell, or stays where it is and reports a stop at the border. The tests place a brush, step
// or uncover cells, and compare flags, counts and positions.
const char* directionName(int dir)
{
    switch (dir) {
    case Playfield::DirUp:
        return "up";
    case Playfield::DirLeft:
        return "left";
    case Playfield::DirDown:
        return "down";
    case Playfield::DirRight:
        return "right";
    }
    return "?";
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A refused position
// or direction is reported, but the test goes on with the field as it was.
Playfield brushAt(int col, int row, int dir)
{
    Playfield field;
    EXPECT_TRUE(field.setBrushPosition(col, row));
    EXPECT_TRUE(field.setBrushDir(dir));
    return field;
}

} // namespace

TEST(PlayfieldGrid, ResetCoversEverythingAndCentresTheBrushFacingUp)
{
    // Changes position, direction and several cells first, so that a reset which forgets one of
    // them is noticed.
    Playfield field = brushAt(3, 40, Playfield::DirRight);
    field.uncoverCell(1, 1);
    field.uncoverCell(60, 48);
    field.step();

    field.reset();

    for (std::uint8_t flag : field.ClearedCells())
        ASSERT_EQ(flag, 0);
    EXPECT_EQ(field.clearedCount(), 0);
    EXPECT_EQ(field.BrushCol(), 28);
    EXPECT_EQ(field.BrushRow(), 22);
    EXPECT_EQ(field.BrushDir(), Playfield::DirUp);
    EXPECT_EQ(field.brushControlPos(), (PixelPoint{278, 218}));
}

TEST(PlayfieldGrid, FlagsAreStoredColumnByColumn)
{
    struct Case
    {
        int col, row;
        int index;
    };
    // The index is (col - 1) * 48 + (row - 1): cell 3/5 gives 2 * 48 + 4 = 100, and the last cell
    // 59 * 48 + 47 = 2879.
    const Case cases[] = {{1, 1, 0}, {1, 48, 47}, {2, 1, 48}, {3, 5, 100}, {60, 48, 2879}};
    for (const Case& c : cases) {
        Playfield field;
        ASSERT_TRUE(field.uncoverCell(c.col, c.row));
        // Goes through all the flags, so a cell that also marks a neighbour fails as well.
        for (int i = 0; i < Playfield::CellCount; ++i)
            ASSERT_EQ(field.ClearedCells()[i], i == c.index ? 1 : 0)
                << "cell " << c.col << "/" << c.row << " index " << i;
        EXPECT_TRUE(field.isCleared(c.col, c.row));
    }
}

TEST(PlayfieldGrid, CellsOutsideTheGridAreRefusedAndCountNothing)
{
    Playfield field;
    // Column and row need separate checks. Cell 1/49 would work out to index 48, which is inside
    // the array but belongs to cell 2/1.
    const CellPos outside[] = {{0, 1}, {1, 0}, {61, 1}, {1, 49}, {-5, -5}, {1000000, 3}};
    for (const CellPos& cell : outside) {
        EXPECT_FALSE(field.uncoverCell(cell.col, cell.row));
        EXPECT_FALSE(field.isCleared(cell.col, cell.row));
    }
    EXPECT_EQ(field.clearedCount(), 0);
    EXPECT_TRUE(field.uncoverCell(5, 5));
    EXPECT_FALSE(field.uncoverCell(5, 5)) << "a second uncover is not new";
    EXPECT_EQ(field.clearedCount(), 1);
}

TEST(PlayfieldBrush, OutOfRangePositionOrDirectionChangesNothing)
{
    Playfield field = brushAt(12, 34, Playfield::DirLeft);
    // The brush covers five more cells to the right and below its own, so its last position is
    // 55/43: 55 + 5 = 60 and 43 + 5 = 48. Columns 56 and 44 for the row would push it over the
    // edge.
    const CellPos badPositions[] = {{0, 5}, {56, 5}, {5, 0}, {5, 44}, {-1, -1}};
    for (const CellPos& pos : badPositions)
        EXPECT_FALSE(field.setBrushPosition(pos.col, pos.row)) << pos.col << "/" << pos.row;
    for (int dir : {0, 5, -1, 100})
        EXPECT_FALSE(field.setBrushDir(dir)) << dir;
    EXPECT_EQ(field.BrushCol(), 12);
    EXPECT_EQ(field.BrushRow(), 34);
    EXPECT_EQ(field.BrushDir(), Playfield::DirLeft);
    // Both extreme positions are still allowed.
    EXPECT_TRUE(field.setBrushPosition(55, 43));
    EXPECT_TRUE(field.setBrushPosition(1, 1));
}

TEST(PlayfieldBrush, ControlPositionAndSquareFollowTheCell)
{
    struct Case
    {
        int col, row;
        PixelPoint control;
        PixelRect square;
    };
    // The square starts at (col - 1) * 10 and (row - 1) * 10 and is 60 wide; the control sits 8
    // pixels inside it. For 28/22 that is 270 + 8 and 210 + 8.
    const Case cases[] = {
        {1, 1, {8, 8}, {0, 0, 60, 60}},
        {28, 22, {278, 218}, {270, 210, 330, 270}},
        {55, 43, {548, 428}, {540, 420, 600, 480}}, // bottom-right corner of the playfield
    };
    for (const Case& c : cases) {
        Playfield field = brushAt(c.col, c.row, Playfield::DirUp);
        EXPECT_EQ(field.brushControlPos(), c.control) << c.col << "/" << c.row;
        EXPECT_EQ(field.brushRect(), c.square) << c.col << "/" << c.row;
    }
}

TEST(PlayfieldStrip, LeadingStripIsTheEdgeOfTheCurrentSquare)
{
    struct Case
    {
        int col, row, dir;
        PixelRect rect;
        CellPos first; // cells run from here, along the strip
    };
    // Up and left use the brush's own row or column, down and right the one five further on. From
    // 10/20 downwards the strip is row 25, with its top at 24 * 10 = 240. Right and bottom edges
    // are exclusive.
    const Case cases[] = {
        {10, 20, Playfield::DirUp, {90, 190, 150, 200}, {10, 20}},
        {10, 20, Playfield::DirLeft, {90, 190, 100, 250}, {10, 20}},
        {10, 20, Playfield::DirDown, {90, 240, 150, 250}, {10, 25}},
        {10, 20, Playfield::DirRight, {140, 190, 150, 250}, {15, 20}},
        {55, 43, Playfield::DirDown, {540, 470, 600, 480}, {55, 48}},
        {55, 43, Playfield::DirRight, {590, 420, 600, 480}, {60, 43}},
        {1, 1, Playfield::DirUp, {0, 0, 60, 10}, {1, 1}},
        {1, 1, Playfield::DirLeft, {0, 0, 10, 60}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "/" << c.row << " " << directionName(c.dir));
        const LeadingStrip strip = brushAt(c.col, c.row, c.dir).leadingStrip();
        EXPECT_EQ(strip.rect, c.rect);
        // The strip of a vertical move lies along a row, so its cells differ by column; a sideways
        // move has them differ by row.
        const bool alongRow = c.dir == Playfield::DirUp || c.dir == Playfield::DirDown;
        for (int k = 0; k < 6; ++k) {
            const CellPos expected = alongRow ? CellPos{c.first.col + k, c.first.row}
                                              : CellPos{c.first.col, c.first.row + k};
            EXPECT_EQ(strip.cells[k], expected) << "k = " << k;
        }
    }
}

TEST(PlayfieldStrip, EveryStripCellLiesInsideTheStripRectangle)
{
    // Tries each allowed brush position in each direction, borders included. The loop relies on
    // the direction constants being consecutive, with DirUp the lowest and DirRight the highest.
    for (int dir = Playfield::DirUp; dir <= Playfield::DirRight; ++dir)
        for (int col = 1; col <= Playfield::MaxBrushCol; ++col)
            for (int row = 1; row <= Playfield::MaxBrushRow; ++row) {
                const LeadingStrip strip = brushAt(col, row, dir).leadingStrip();
                // Six cells of 10 by 10 pixels make 600, whichever way the strip lies.
                ASSERT_EQ(strip.rect.width() * strip.rect.height(), 600);
                for (const CellPos& cell : strip.cells) {
                    const int x = (cell.col - 1) * 10;
                    const int y = (cell.row - 1) * 10;
                    ASSERT_TRUE(x >= strip.rect.left && x + 10 <= strip.rect.right
                                && y >= strip.rect.top && y + 10 <= strip.rect.bottom)
                        << col << "/" << row << " " << directionName(dir);
                }
            }
}

TEST(PlayfieldMotion, EachDirectionMovesOneCell)
{
    struct Case
    {
        int dir;
        int col, row;
    };
    const Case cases[] = {{Playfield::DirUp, 28, 21},
                          {Playfield::DirLeft, 27, 22},
                          {Playfield::DirDown, 28, 23},
                          {Playfield::DirRight, 29, 22}};
    for (const Case& c : cases) {
        Playfield field = brushAt(28, 22, c.dir);
        // The six cells marked belong to the square the brush is leaving, since uncovering comes
        // before the move; the position below is already the new one.
        const MotionStep step = field.step();
        EXPECT_FALSE(step.stopped) << directionName(c.dir);
        EXPECT_EQ(step.marks.count, 6) << directionName(c.dir);
        EXPECT_EQ(field.BrushCol(), c.col) << directionName(c.dir);
        EXPECT_EQ(field.BrushRow(), c.row) << directionName(c.dir);
        EXPECT_EQ(field.brushControlPos(), (PixelPoint{(c.col - 1) * 10 + 8, (c.row - 1) * 10 + 8}));
    }
}

TEST(PlayfieldMotion, BorderStopsAfterUncoveringTheBorderStrip)
{
    struct Case
    {
        int col, row, dir;
        std::vector<CellPos> uncovered;
    };
    // Each brush already stands at the border it faces. The step must still uncover the strip
    // there before it stops, or the outermost cells could never be cleared.
    const Case cases[] = {
        {30, 1, Playfield::DirUp, {{30, 1}, {31, 1}, {32, 1}, {33, 1}, {34, 1}, {35, 1}}},
        {55, 17, Playfield::DirRight, {{60, 17}, {60, 18}, {60, 19}, {60, 20}, {60, 21}, {60, 22}}},
        {9, 43, Playfield::DirDown, {{9, 48}, {10, 48}, {11, 48}, {12, 48}, {13, 48}, {14, 48}}},
        {1, 40, Playfield::DirLeft, {{1, 40}, {1, 41}, {1, 42}, {1, 43}, {1, 44}, {1, 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(directionName(c.dir));
        Playfield field = brushAt(c.col, c.row, c.dir);
        const MotionStep step = field.step();
        EXPECT_TRUE(step.stopped);
        EXPECT_EQ(field.BrushCol(), c.col);
        EXPECT_EQ(field.BrushRow(), c.row);
        EXPECT_EQ(step.marks.count, 6);
        for (const CellPos& cell : c.uncovered)
            EXPECT_TRUE(field.isCleared(cell.col, cell.row)) << cell.col << "/" << cell.row;
        EXPECT_EQ(field.clearedCount(), 6);
        // a second tick at the border stops again and finds nothing new
        EXPECT_TRUE(field.step().stopped);
        EXPECT_EQ(field.clearedCount(), 6);
    }
}

TEST(PlayfieldMotion, TickOverUncoveredCellsOnlyMoves)
{
    Playfield field;
    // These six cells are exactly the leading strip of a new field's brush, which stands at 28/22
    // and faces up. The step finds nothing to uncover but must move all the same.
    for (int col = 28; col <= 33; ++col)
        field.uncoverCell(col, 22);
    const Playfield::CellFlags before = field.ClearedCells();

    const MotionStep step = field.step();

    EXPECT_EQ(step.marks.count, 0);
    for (bool isNew : step.marks.newlyUncovered)
        EXPECT_FALSE(isNew);
    EXPECT_FALSE(step.stopped);
    EXPECT_EQ(field.ClearedCells(), before);
    EXPECT_EQ(field.clearedCount(), 6);
    EXPECT_EQ(field.BrushRow(), 21);
    EXPECT_EQ(field.BrushCol(), 28);
}

TEST(PlayfieldMotion, PartlyUncoveredStripReportsTheNewCellsInOrder)
{
    // Facing right from 20/10, the strip is column 25, rows 10 to 15. Rows 11 and 14 are taken
    // beforehand, which are places 1 and 4 of the strip.
    Playfield field = brushAt(20, 10, Playfield::DirRight);
    field.uncoverCell(25, 11);
    field.uncoverCell(25, 14);

    const StripMarks marks = field.uncoverLeadingStrip();

    const std::array<bool, 6> expected{true, false, true, true, false, true};
    EXPECT_EQ(marks.newlyUncovered, expected);
    EXPECT_EQ(marks.count, 4);
    // Two cells uncovered beforehand and four by the strip.
    EXPECT_EQ(field.clearedCount(), 6);
}

TEST(PlayfieldMotion, MovingUpLeavesTheRowsBelowTheStartCovered)
{
    Playfield field; // 28/22, up
    int steps = 0;
    // The step that reports the stop is not counted: 21 moves lead from row 22 to row 1, and a
    // further one uncovers row 1 and stops.
    while (steps < 100 && !field.step().stopped)
        ++steps;
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(field.BrushRow(), 1);
    for (int col = 1; col <= 60; ++col)
        for (int row = 1; row <= 48; ++row) {
            // Just the brush's six columns from its starting row upwards. The rest of the square
            // it started on, rows 23 to 27, stays covered because only the leading edge uncovers.
            const bool expected = col >= 28 && col <= 33 && row <= 22;
            ASSERT_EQ(field.isCleared(col, row), expected) << col << "/" << row;
        }
}

TEST(PlayfieldMotion, SweepingEveryBandUncoversAllCellsOnce)
{
    Playfield field;
    int newCells = 0;
    // An ASSERT inside the lambda leaves the lambda, not the test, so a failure here is recorded
    // while the remaining bands still run.
    auto runToBorder = [&](int dir) {
        ASSERT_TRUE(field.setBrushDir(dir));
        for (int steps = 0; steps < 100; ++steps) {
            const MotionStep step = field.step();
            newCells += step.marks.count;
            if (step.stopped)
                return;
        }
        FAIL() << "no border in 100 steps";
    };
    std::vector<int> bands;
    // Steps of six columns put the bands side by side without overlap, from column 1 to the last
    // allowed position, 55.
    for (int col = 1; col <= 55; col += 6)
        bands.push_back(col);
    bands.push_back(55);
    for (int col : bands) {
        // Both runs are needed. Going down from row 1 begins with the strip in row 6 and leaves
        // rows 1 to 5; the way back up from row 43 clears them.
        ASSERT_TRUE(field.setBrushPosition(col, 1));
        runToBorder(Playfield::DirDown);
        runToBorder(Playfield::DirUp);
    }
    EXPECT_TRUE(field.allCleared());
    EXPECT_EQ(field.clearedCount(), Playfield::CellCount);
    // Cells already cleared must not be reported as new again. The sum of the reported marks
    // equals the number of cells only if each one was counted once.
    EXPECT_EQ(newCells, Playfield::CellCount);
}
