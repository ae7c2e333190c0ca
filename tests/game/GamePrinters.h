// Readable failure messages for the playfield's small value types.
#pragma once

#include "game/Playfield.h"

#include <ostream>

inline void PrintTo(const PixelPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const PixelRect& r, std::ostream* os)
{
    *os << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline void PrintTo(const CellPos& c, std::ostream* os)
{
    *os << "cell " << c.col << "/" << c.row;
}
