// The cell grid, the brush's position and direction, and one motion step.
#pragma once

#include <array>
#include <cstdint>

// Playfield pixels; right and bottom are exclusive.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect& other) const
    {
        return left == other.left && top == other.top && right == other.right
            && bottom == other.bottom;
    }
};

struct PixelPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint& other) const { return x == other.x && y == other.y; }
};

// 1-based cell column and row.
struct CellPos
{
    int col = 0;
    int row = 0;

    bool operator==(const CellPos& other) const { return col == other.col && row == other.row; }
};

// The edge of the brush's current square in its direction of travel.
struct LeadingStrip
{
    PixelRect rect;
    std::array<CellPos, 6> cells; // in order k = 0..5
};

// Which of a strip's six cells were covered before it was marked.
struct StripMarks
{
    std::array<bool, 6> newlyUncovered{};
    int count = 0;
};

// Everything one motion tick does to the model; the caller copies `strip.rect`
// from the clear picture, adds one to the progress per newly uncovered cell
// (in order), and stops the motion when `stopped`.
struct MotionStep
{
    LeadingStrip strip;
    StripMarks marks;
    bool stopped = false;
};

class Playfield
{
public:
    static constexpr int Columns = 60;
    static constexpr int Rows = 48;
    static constexpr int CellCount = Columns * Rows;
    static constexpr int CellSize = 10;
    static constexpr int Width = Columns * CellSize;
    static constexpr int Height = Rows * CellSize;
    static constexpr int BrushCells = 6;
    static constexpr int BrushSize = BrushCells * CellSize;
    static constexpr int MaxBrushCol = Columns - BrushCells + 1; // 55
    static constexpr int MaxBrushRow = Rows - BrushCells + 1;    // 43
    static constexpr int StartCol = 28;
    static constexpr int StartRow = 22;
    // Offset of the playfield (and of brush position 1/1) inside its panel.
    static constexpr int PanelOffset = 8;

    static constexpr int DirUp = 1;
    static constexpr int DirLeft = 2;
    static constexpr int DirDown = 3;
    static constexpr int DirRight = 4;

    // [column 0..59][row 0..47], column by column: index col * 48 + row.
    using CellFlags = std::array<std::uint8_t, CellCount>;

    Playfield();

    // All cells covered, brush at the start position facing up.
    void reset();

    const CellFlags& ClearedCells() const { return m_clearedCells; }
    int BrushCol() const { return m_brushCol; }
    int BrushRow() const { return m_brushRow; }
    int BrushDir() const { return m_brushDir; }

    // False (and nothing changes) for a code other than 1..4.
    bool setBrushDir(int dir);
    // False (and nothing changes) outside 1..55 / 1..43.
    bool setBrushPosition(int col, int row);

    static bool isValidCell(int col, int row);
    // Cells outside the grid read as covered.
    bool isCleared(int col, int row) const;
    // True when the cell was covered and is now uncovered.
    bool uncoverCell(int col, int row);
    int clearedCount() const { return m_clearedCount; }
    bool allCleared() const { return m_clearedCount == CellCount; }

    LeadingStrip leadingStrip() const;
    StripMarks uncoverLeadingStrip();
    // One cell in the current direction; false when the brush stands at that border.
    bool advance();
    // Leading strip uncovered, then the move or the stop.
    MotionStep step();

    // The 60x60 square of the playfield under the brush.
    PixelRect brushRect() const;
    // Top-left of the brush control inside the panel.
    PixelPoint brushControlPos() const;

private:
    static int cellIndex(int col, int row) { return (col - 1) * Rows + (row - 1); }

    CellFlags m_clearedCells{};
    int m_clearedCount = 0;
    int m_brushCol = StartCol;
    int m_brushRow = StartRow;
    int m_brushDir = DirUp;
};
