// The four 60x60 brush sprites: a red head with a black outline and a black handle, on white.
#pragma once

class QImage;

class BrushSprite
{
public:
    // head at the top edge, handle running down to the bottom edge
    static QImage top();
    // `top()` turned so the head faces direction 1 up, 2 left, 3 down or 4 right
    static QImage facing(int direction);
};
