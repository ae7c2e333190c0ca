/*
 * Turns a point into one of four brush directions and supplies the brush centre to compare it
 * with. Point and centre must be in the same pixel space, the control's or the playfield's.
 */
#include "game/Steering.h"

#include <cstdlib>

namespace Steering {

int chooseDirection(PixelPoint p, PixelPoint centre)
{
    // wide enough that no pair of int coordinates overflows
    const long long dx = static_cast<long long>(p.x) - centre.x;
    const long long dy = static_cast<long long>(p.y) - centre.y;
    // Pixel y grows downwards, so a positive dy means down. A dx of -30 with a dy of 20 goes left.
    if (std::llabs(dy) > std::llabs(dx))
        return dy > 0 ? Playfield::DirDown : Playfield::DirUp;
    return dx > 0 ? Playfield::DirRight : Playfield::DirLeft;
}

PixelPoint brushControlCentre()
{
    return {Playfield::BrushSize / 2, Playfield::BrushSize / 2};
}

PixelPoint playfieldCentre(const Playfield& field)
{
    // The start position 28/22 gives 300/240.
    return {(field.BrushCol() - 1) * Playfield::CellSize + Playfield::BrushSize / 2,
            (field.BrushRow() - 1) * Playfield::CellSize + Playfield::BrushSize / 2};
}

} // namespace Steering
