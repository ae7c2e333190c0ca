/*
 * Tracks which grid cells have been uncovered and moves a square brush over them one cell at a
 * time. Columns and rows are 1-based, while the flag array is 0-based and stored column by column.
 * A motion step finds the strip at the brush's front edge, uncovers it and then tries to move, all
 * from the position and direction held here. The setters refuse out-of-range values, which keeps
 * the whole brush, and so its strip, inside the grid.
 */
#include "game/Playfield.h"

Playfield::Playfield()
{
    reset();
}

void Playfield::reset()
{
    m_clearedCells.fill(0);
    m_clearedCount = 0;
    m_brushCol = StartCol;
    m_brushRow = StartRow;
    m_brushDir = DirUp;
}

bool Playfield::setBrushDir(int dir)
{
    // The range test relies on the four direction codes being consecutive, 1 to 4.
    if (dir < DirUp || dir > DirRight)
        return false;
    m_brushDir = dir;
    return true;
}

bool Playfield::setBrushPosition(int col, int row)
{
    // The position names the brush's top-left cell, so the limits leave room for the other five:
    // column 55 reaches column 60, the last one.
    if (col < 1 || col > MaxBrushCol || row < 1 || row > MaxBrushRow)
        return false;
    m_brushCol = col;
    m_brushRow = row;
    return true;
}

bool Playfield::isValidCell(int col, int row)
{
    return col >= 1 && col <= Columns && row >= 1 && row <= Rows;
}

bool Playfield::isCleared(int col, int row) const
{
    // The range test has to come first, because column 0 would give a negative array index.
    return isValidCell(col, row) && m_clearedCells[cellIndex(col, row)] != 0;
}

bool Playfield::uncoverCell(int col, int row)
{
    if (!isValidCell(col, row))
        return false;
    std::uint8_t& flag = m_clearedCells[cellIndex(col, row)];
    // Counting a cell only the first time keeps m_clearedCount equal to the number of set flags,
    // which allCleared() depends on.
    if (flag != 0)
        return false;
    flag = 1;
    ++m_clearedCount;
    return true;
}

LeadingStrip Playfield::leadingStrip() const
{
    LeadingStrip strip;
    int left = (m_brushCol - 1) * CellSize;
    int top = (m_brushRow - 1) * CellSize;
    bool horizontal = true; // a row of cells (up/down) or a column (left/right)
    CellPos first{m_brushCol, m_brushRow};
    switch (m_brushDir) {
    case DirLeft:
        horizontal = false;
        break;
    case DirDown:
        // The bottom row of the brush is five below its top row: with the brush at row 22 the
        // strip is row 27, starting at pixel 260.
        top = (m_brushRow + 4) * CellSize;
        first.row = m_brushRow + 5;
        break;
    case DirRight:
        left = (m_brushCol + 4) * CellSize;
        first.col = m_brushCol + 5;
        horizontal = false;
        break;
    default: // up
        break;
    }
    strip.rect = {left, top, left + (horizontal ? BrushSize : CellSize),
                  top + (horizontal ? CellSize : BrushSize)};
    for (int k = 0; k < BrushCells; ++k)
        strip.cells[k] = horizontal ? CellPos{first.col + k, first.row}
                                    : CellPos{first.col, first.row + k};
    return strip;
}

StripMarks Playfield::uncoverLeadingStrip()
{
    StripMarks marks;
    const LeadingStrip strip = leadingStrip();
    for (int k = 0; k < BrushCells; ++k) {
        marks.newlyUncovered[k] = uncoverCell(strip.cells[k].col, strip.cells[k].row);
        if (marks.newlyUncovered[k])
            ++marks.count;
    }
    return marks;
}

bool Playfield::advance()
{
    switch (m_brushDir) {
    case DirUp:
        if (m_brushRow <= 1)
            return false;
        --m_brushRow;
        return true;
    case DirLeft:
        if (m_brushCol <= 1)
            return false;
        --m_brushCol;
        return true;
    case DirDown:
        if (m_brushRow >= MaxBrushRow)
            return false;
        ++m_brushRow;
        return true;
    case DirRight:
        if (m_brushCol >= MaxBrushCol)
            return false;
        ++m_brushCol;
        return true;
    }
    return false;
}

MotionStep Playfield::step()
{
    MotionStep result;
    result.strip = leadingStrip();
    // Has to run before advance(): the strip follows from the position, so after a move the marks
    // would no longer belong to result.strip.
    result.marks = uncoverLeadingStrip();
    // At a border the strip has still been uncovered; only the move is refused.
    result.stopped = !advance();
    return result;
}

PixelRect Playfield::brushRect() const
{
    const int left = (m_brushCol - 1) * CellSize;
    const int top = (m_brushRow - 1) * CellSize;
    return {left, top, left + BrushSize, top + BrushSize};
}

PixelPoint Playfield::brushControlPos() const
{
    // The start position 28/22 gives 278/218 inside the panel.
    return {(m_brushCol - 1) * CellSize + PanelOffset, (m_brushRow - 1) * CellSize + PanelOffset};
}
