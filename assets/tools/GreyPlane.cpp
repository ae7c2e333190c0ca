/*
 * Holds a picture as row-major floats and offers noise sources and filters on it. The filters
 * leave their plane untouched and return a new one, so they can be chained. Blurring and erosion
 * work on rows and columns separately, and displacement reads through the bilinear sampler. Pixel
 * access is unchecked, so each loop keeps its own indices inside the plane.
 */
#include "assets/tools/GreyPlane.h"
#include "assets/tools/SeededNoise.h"

// Qt
#include <QImage>

// std
#include <algorithm>
#include <cmath>

namespace {

// One running-sum box pass along `length` samples spaced `step` apart, repeated for `lines`
// lines spaced `lineStep` apart; samples beyond the ends repeat the end values.
void boxPass(const float* in, float* out, int length, int step, int lines, int lineStep, int radius)
{
    // The window holds 2 * radius + 1 samples, clamped repeats included, so the divisor is the
    // same at the ends.
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        const float* src = in + std::size_t(line) * lineStep;
        float* dst = out + std::size_t(line) * lineStep;
        auto value = [&](int i) { return src[std::size_t(std::clamp(i, 0, length - 1)) * step]; };
        // The sum is carried along the whole line, and double keeps rounding errors from building
        // up.
        double sum = 0.0;
        for (int i = -radius; i <= radius; ++i)
            sum += value(i);
        for (int i = 0; i < length; ++i) {
            dst[std::size_t(i) * step] = float(sum) * scale;
            // Slides the window by one: with radius 1, going from i = 0 to 1 adds sample 2 and
            // drops sample -1, which clamps to 0. The dropped sample must still be the original,
            // so in and out must not be the same buffer.
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

// Maps 0 to 0 and 1 to 1 with zero slope at both, so noise cells join without visible creases;
// 0.25 becomes about 0.156.
float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

GreyPlane::GreyPlane(int width, int height, float fill)
    : m_width(width)
    , m_height(height)
    , m_values(std::size_t(width) * height, fill)
{
}

GreyPlane GreyPlane::fromImage(const QImage& image)
{
    // The fixed format lets the scan lines below be read as QRgb values.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    GreyPlane plane(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            plane.at(x, y) = 0.299f * qRed(line[x]) + 0.587f * qGreen(line[x]) + 0.114f * qBlue(line[x]);
    }
    return plane;
}

GreyPlane GreyPlane::valueNoise(int width, int height, int cellSize, std::uint64_t seed)
{
    // Each pixel reads the grid point at its cell and the next one. Width 60 with cells of 16
    // gives 5 columns, and x = 59 reads columns 3 and 4. cellSize must be positive.
    const int gridW = width / cellSize + 2;
    const int gridH = height / cellSize + 2;
    SeededNoise noise(seed);
    std::vector<float> grid(std::size_t(gridW) * gridH);
    for (float& g : grid)
        g = float(noise.signedUnit());

    GreyPlane plane(width, height);
    for (int y = 0; y < height; ++y) {
        const int gy = y / cellSize;
        const float fy = smooth(float(y % cellSize) / float(cellSize));
        for (int x = 0; x < width; ++x) {
            const int gx = x / cellSize;
            const float fx = smooth(float(x % cellSize) / float(cellSize));
            const float* row0 = &grid[std::size_t(gy) * gridW + gx];
            const float* row1 = row0 + gridW;
            const float top = row0[0] + (row0[1] - row0[0]) * fx;
            const float bottom = row1[0] + (row1[1] - row1[0]) * fx;
            plane.at(x, y) = top + (bottom - top) * fy;
        }
    }
    return plane;
}

GreyPlane GreyPlane::whiteNoise(int width, int height, std::uint64_t seed)
{
    SeededNoise noise(seed);
    GreyPlane plane(width, height);
    for (float& v : plane.m_values)
        v = float(noise.unit());
    return plane;
}

float GreyPlane::sample(float x, float y) const
{
    x = std::clamp(x, 0.0f, float(m_width - 1));
    y = std::clamp(y, 0.0f, float(m_height - 1));
    // Stopping at the last but one column keeps x0 + 1 inside: with width 4, x = 3 gives x0 = 2
    // and fraction 1, which is exactly column 3. The plane must therefore be at least 2 by 2.
    const int x0 = std::min(int(x), m_width - 2);
    const int y0 = std::min(int(y), m_height - 2);
    const float fx = x - float(x0);
    const float fy = y - float(y0);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

double GreyPlane::mean() const
{
    double sum = 0.0;
    for (float v : m_values)
        sum += v;
    // An empty plane has mean 0 instead of a division by zero.
    return m_values.empty() ? 0.0 : sum / double(m_values.size());
}

GreyPlane GreyPlane::blurred(int radius, int passes) const
{
    GreyPlane result = *this;
    if (radius <= 0)
        return result;
    std::vector<float> scratch(m_values.size());
    for (int p = 0; p < passes; ++p) {
        boxPass(result.m_values.data(), scratch.data(), m_width, 1, m_height, m_width, radius);
        // The same pass runs down the columns by swapping the steps: neighbours are one row apart,
        // lines one pixel apart. Its result lands back in the plane, ready for the next round.
        boxPass(scratch.data(), result.m_values.data(), m_height, m_width, m_width, 1, radius);
    }
    return result;
}

// The minimum over a square equals the minimum over columns of row minimums, so radius 3 needs
// about 14 reads per pixel instead of 49. Windows are cut off at the borders.
GreyPlane GreyPlane::darkestAround(int radius) const
{
    GreyPlane across(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            float v = at(x, y);
            for (int i = std::max(0, x - radius); i <= std::min(m_width - 1, x + radius); ++i)
                v = std::min(v, at(i, y));
            across.at(x, y) = v;
        }
    GreyPlane result(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            float v = across.at(x, y);
            for (int j = std::max(0, y - radius); j <= std::min(m_height - 1, y + radius); ++j)
                v = std::min(v, across.at(x, j));
            result.at(x, y) = v;
        }
    return result;
}

// Each target pixel fetches its value from the offset position, so no gaps appear: with amount 4
// and dx 0.5, pixel 10 shows column 12. Both fields must cover this plane's size.
GreyPlane GreyPlane::displaced(const GreyPlane& dx, const GreyPlane& dy, float amount) const
{
    GreyPlane result(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            result.at(x, y) = sample(float(x) + dx.at(x, y) * amount, float(y) + dy.at(x, y) * amount);
    return result;
}
