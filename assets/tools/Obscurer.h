// Turns a clear picture into one of its four obscured grey variants, aligned pixel for pixel.
#pragma once

#include <cstdint>

class GreyPlane;
class QImage;

class Obscurer
{
public:
    enum Variant { Mottled = 1, Smeared = 2, Blurred = 3, Speckled = 4 };

    // mean grey level a variant is tuned to, averaged over the pictures
    static double targetMean(int variant);

    // 8-bit grey (Format_Grayscale8) variant of `clear`; `picture` seeds the grain, and the
    // result's mean grey is targetMean(variant) + meanOffset
    static QImage obscure(const QImage& clear, int variant, int picture, double meanOffset);

private:
    static GreyPlane mottled(const GreyPlane& grey, std::uint64_t seed);
    static GreyPlane smeared(const GreyPlane& grey, std::uint64_t seed);
    static GreyPlane blurred(const GreyPlane& grey);
    static GreyPlane speckled(const GreyPlane& grey, std::uint64_t seed);
    // a gamma curve chosen so the rounded picture's mean grey is `mean`
    static QImage toneToMean(const GreyPlane& plane, double mean);
};
