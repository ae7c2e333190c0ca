// Turning the brush toward a clicked point.
#pragma once

#include "game/Playfield.h"

namespace Steering {

// Direction code from pointer P toward centre C: vertical only when |dy| > |dx|,
// so an exact diagonal goes sideways and the centre itself goes left.
int chooseDirection(PixelPoint p, PixelPoint centre);

// Brush centre in the brush control's own pixels.
PixelPoint brushControlCentre();

// Brush centre in playfield pixels.
PixelPoint playfieldCentre(const Playfield& field);

} // namespace Steering
