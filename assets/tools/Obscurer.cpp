/*
 * Reduces a picture to grey, degrades it in one of four ways and then corrects its overall
 * lightness. Obscurer::obscure picks the treatment by variant number and hands the resulting plane
 * to toneToMean, which makes the 8-bit image. The treatments work in floating point and may leave
 * the range 0..255; toneToMean clamps. Their random parts depend only on a seed built from picture
 * and variant, so a repeated call with the same arguments uses the same grain.
 */
#include "assets/tools/Obscurer.h"
#include "assets/tools/GreyPlane.h"

// Qt
#include <QImage>

// std
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The treatments make their noise and output planes at this fixed size, whatever the size of the
// picture passed in, so the input has to be 600x480.
constexpr int Width = 600;
constexpr int Height = 480;

// lighter and lower in contrast: `keep` of the distance from white remains
float washed(float grey, float keep)
{
    // White stays white and darker greys move towards it: grey 55 with keep 0.4 becomes 255 - 200
    // * 0.4 = 175.
    return 255.0f - (255.0f - grey) * keep;
}

} // namespace

double Obscurer::targetMean(int variant)
{
    // An unknown variant falls to the default, as it does in obscure, so both treat it as
    // Speckled.
    switch (variant) {
    case Mottled: return 200.0;
    case Smeared: return 215.0;
    case Blurred: return 192.0;
    default: return 211.0;
    }
}

QImage Obscurer::obscure(const QImage& clear, int variant, int picture, double meanOffset)
{
    const GreyPlane grey = GreyPlane::fromImage(clear);
    // Multiplying by 16 leaves room for the variant number below the picture number: picture 2,
    // variant 3 adds 35. A change here changes the grain of the noisy variants.
    const std::uint64_t seed = 0x7130E1CA00000000ULL + std::uint64_t(picture) * 16 + std::uint64_t(variant);
    GreyPlane treated(grey.width(), grey.height());
    switch (variant) {
    case Mottled: treated = mottled(grey, seed); break;
    case Smeared: treated = smeared(grey, seed); break;
    case Blurred: treated = blurred(grey); break;
    default: treated = speckled(grey, seed); break;
    }
    // The tone correction comes last because each treatment shifts the mean by an amount that
    // depends on the picture.
    return toneToMean(treated, targetMean(variant) + meanOffset);
}

// Soft and faint, with a fine blotchy grain; the large shapes' outlines stay just visible.
GreyPlane Obscurer::mottled(const GreyPlane& grey, std::uint64_t seed)
{
    const GreyPlane soft = grey.blurred(3);
    const GreyPlane dx = GreyPlane::valueNoise(Width, Height, 5, seed + 1);
    const GreyPlane dy = GreyPlane::valueNoise(Width, Height, 5, seed + 2);
    // The blurred picture is shifted by noise in x and y, which roughens outlines; the small
    // second blur softens the result.
    const GreyPlane moved = soft.displaced(dx, dy, 3.5f).blurred(1, 1);
    const GreyPlane fine = GreyPlane::valueNoise(Width, Height, 3, seed + 3);
    const GreyPlane blotch = GreyPlane::valueNoise(Width, Height, 9, seed + 4);
    // The grain is added after the contrast is reduced, so it keeps its full strength while the
    // picture drops to 40 percent.
    GreyPlane out(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            out.at(x, y) = washed(moved.at(x, y), 0.4f) + 9.0f * fine.at(x, y) + 7.0f * blotch.at(x, y);
    return out;
}

// Large soft areas; the darkest parts spread and survive as soft dark blobs.
GreyPlane Obscurer::smeared(const GreyPlane& grey, std::uint64_t seed)
{
    // Dark areas are widened before the blur, otherwise thin dark strokes would be averaged away
    // into the light around them.
    const GreyPlane spread = grey.darkestAround(2);
    const GreyPlane dx = GreyPlane::valueNoise(Width, Height, 48, seed + 1);
    const GreyPlane dy = GreyPlane::valueNoise(Width, Height, 48, seed + 2);
    const GreyPlane soft = spread.displaced(dx, dy, 10.0f).blurred(7);
    GreyPlane out(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // mid greys fade out, strong darks stay
            const float dark = std::clamp((255.0f - soft.at(x, y)) / 255.0f, 0.0f, 1.0f);
            // The power pulls middling darkness towards white: dark 0.5 gives about 177, while
            // dark 1 gives 20. The clamp above keeps the base from going negative, for which a
            // fractional power has no real value.
            out.at(x, y) = 255.0f - 235.0f * std::pow(dark, 1.6f);
        }
    return out;
}

// A strong smooth blur: only broad light and dark masses remain.
GreyPlane Obscurer::blurred(const GreyPlane& grey)
{
    const GreyPlane soft = grey.blurred(11);
    GreyPlane out(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            out.at(x, y) = washed(soft.at(x, y), 0.85f);
    return out;
}

// Light grey broken into small scattered fragments of the picture and dark speckles.
GreyPlane Obscurer::speckled(const GreyPlane& grey, std::uint64_t seed)
{
    // Two versions of the picture are prepared, a sharp one for the fragments and a hazy one for
    // the ground between them.
    const GreyPlane sharp = grey.blurred(1, 1);
    const GreyPlane haze = grey.blurred(5);
    const GreyPlane cells = GreyPlane::valueNoise(Width, Height, 4, seed + 1);
    const GreyPlane grain = GreyPlane::whiteNoise(Width, Height, seed + 2);
    GreyPlane out(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // The smooth cell noise decides where fragments lie; the per-pixel grain shifts that
            // value a little, so their edges fray.
            const float fragment = cells.at(x, y) + 0.35f * (grain.at(x, y) - 0.5f);
            float v;
            if (fragment > 0.25f)
                v = washed(sharp.at(x, y), 0.8f);
            else
                v = washed(haze.at(x, y), 0.3f);
            // The rare highest grain values become speckles at least 45 levels darker than the
            // lightly washed sharp picture; taking the minimum means a speckle never lightens a
            // pixel.
            if (grain.at(x, y) > 0.985f)
                v = std::min(v, washed(sharp.at(x, y), 0.9f) - 45.0f);
            out.at(x, y) = v;
        }
    return out;
}

QImage Obscurer::toneToMean(const GreyPlane& plane, double mean)
{
    // Counting the levels once lets each trial gamma be judged from 256 entries instead of the
    // whole plane. The levels are rounded and clamped exactly as in the final loop, so the
    // predicted mean is that of the finished image.
    std::array<double, 256> histogram{};
    for (int y = 0; y < plane.height(); ++y)
        for (int x = 0; x < plane.width(); ++x)
            histogram[std::size_t(std::clamp(std::lround(plane.at(x, y)), 0L, 255L))] += 1.0;
    const double total = double(plane.width()) * plane.height();

    auto curve = [](int level, double gamma) { return 255.0 * std::pow(level / 255.0, gamma); };
    auto meanFor = [&](double gamma) {
        double sum = 0.0;
        for (int i = 0; i < 256; ++i)
            sum += histogram[std::size_t(i)] * std::round(curve(i, gamma));
        return sum / total;
    };
    // the mean falls as gamma rises
    double low = 0.05;
    // The search halves the range by ratio rather than by difference, so the first trial is
    // sqrt(0.05 * 20) = 1, the unchanged picture. Levels 0 and 255 stay fixed under any of these
    // gammas; if the wanted mean cannot be reached, the search ends at one of the limits.
    double high = 20.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = std::sqrt(low * high);
        (meanFor(mid) > mean ? low : high) = mid;
    }
    const double gamma = std::sqrt(low * high);

    QImage image(plane.width(), plane.height(), QImage::Format_Grayscale8);
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = uchar(std::clamp(std::lround(curve(i, gamma)), 0L, 255L));
    for (int y = 0; y < plane.height(); ++y) {
        // Each row is fetched separately because image rows may be padded beyond the picture's
        // width.
        uchar* line = image.scanLine(y);
        for (int x = 0; x < plane.width(); ++x)
            line[x] = table[std::size_t(std::clamp(std::lround(plane.at(x, y)), 0L, 255L))];
    }
    return image;
}
