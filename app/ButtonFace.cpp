#include "app/ButtonFace.h"

#include "kit/controls/SystemColors.h"

#include <algorithm>
#include <cstdlib>

namespace ButtonFace {

namespace {

// The pixels of an RGB32 image, reached without a call per pixel.
class Pixels
{
public:
    // bits() detaches an image that shares its data, so copies made earlier stay unchanged. The
    // stride is counted in pixels, not bytes. The object keeps a raw pointer and must not outlive
    // the image.
    explicit Pixels(QImage& image)
        : m_bits(reinterpret_cast<QRgb*>(image.bits()))
        , m_stride(image.bytesPerLine() / qsizetype(sizeof(QRgb)))
        , m_width(image.width())
        , m_height(image.height())
    {
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    void plot(int x, int y, QRgb colour)
    {
        if (contains(x, y))
            m_bits[y * m_stride + x] = colour;
    }
    // No bounds check here: callers test the coordinates first. The unused top byte is forced to
    // 0xFF so that comparing with a qRgb value depends on the colour alone.
    QRgb at(int x, int y) const { return m_bits[y * m_stride + x] | 0xFF000000u; }
    // first..last of row y, clipped
    void fillRow(int y, int first, int last, QRgb colour)
    {
        if (y < 0 || y >= m_height)
            return;
        first = std::max(first, 0);
        last = std::min(last, m_width - 1);
        if (first <= last)
            std::fill(m_bits + y * m_stride + first, m_bits + y * m_stride + last + 1, colour);
    }

private:
    QRgb* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
};

// Bresenham from a to b, b left out.
void drawLine(Pixels& image, QPoint a, QPoint b, QRgb colour)
{
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    // From (20,5) to (10,30) dx is 10, dy is -25 and err starts at -15. Both tests below use the
    // same e2, so one pass can step diagonally; here y moves on every pass and x on 10 of the 25.
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        image.plot(x, y, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

// Scanline fill over 4-connected pixels that satisfy shouldFill. When the fill colour itself
// does not satisfy it, a filled pixel is never open again and no record of visits is kept.
template <class Pred>
void fill4(Pixels& image, QPoint start, QRgb colour, Pred shouldFill)
{
    const int w = image.width(), h = image.height();
    if (start.x() < 0 || start.y() < 0 || start.x() >= w || start.y() >= h)
        return;
    std::vector<char> seen;
    if (shouldFill(colour | 0xFF000000u))
        seen.assign(size_t(w) * size_t(h), 0);
    auto open = [&](int x, int y) {
        return (seen.empty() || !seen[size_t(y) * size_t(w) + size_t(x)]) && shouldFill(image.at(x, y));
    };
    std::vector<QPoint> stack{start};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int y = p.y();
        if (!open(p.x(), y))
            continue;
        int left = p.x(), right = p.x();
        while (left > 0 && open(left - 1, y))
            --left;
        while (right < w - 1 && open(right + 1, y))
            ++right;
        if (!seen.empty())
            std::fill(seen.begin() + y * w + left, seen.begin() + y * w + right + 1, char(1));
        image.fillRow(y, left, right, colour);
        // one seed per run of open pixels in the rows above and below
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool o = open(x, ny);
                if (o && !inRun)
                    stack.push_back({x, ny});
                inRun = o;
            }
        }
    }
}

// first..last of a row; empty when first > last
struct Span
{
    int first = 0;
    int last = -1;
    bool empty() const { return first > last; }
};

// Measures the distance to the nearest point of the rectangle that remains when the radii are
// taken off each side. With l = 0, r = 149 and rx = 20, px = 0.5 clamps to 20 and gives ex =
// -0.975, while px = 74.5 gives 0. The radii may be at most half the sides, or the clamp bounds
// would cross.
bool insideRoundRect(double px, double py, int l, int t, int r, int b, double rx, double ry)
{
    if (px < l || px > r || py < t || py > b)
        return false;
    const double cx = std::clamp(px, l + rx, r - rx);
    const double cy = std::clamp(py, t + ry, b - ry);
    const double ex = rx > 0 ? (px - cx) / rx : 0.0;
    const double ey = ry > 0 ? (py - cy) / ry : 0.0;
    return ex * ex + ey * ey <= 1.0;
}

} // namespace

void drawPolyline(QImage& image, const std::vector<QPoint>& points, QRgb colour)
{
    Pixels pixels(image);
    for (size_t i = 1; i < points.size(); ++i)
        drawLine(pixels, points[i - 1], points[i], colour);
}

void floodFillSurface(QImage& image, QPoint start, QRgb colour)
{
    // Checked before the start pixel is read, since Pixels::at does not check.
    if (start.x() < 0 || start.y() < 0 || start.x() >= image.width() || start.y() >= image.height())
        return;
    Pixels pixels(image);
    const QRgb target = pixels.at(start.x(), start.y());
    fill4(pixels, start, colour, [target](QRgb c) { return c == target; });
}

void floodFillBorder(QImage& image, QPoint start, QRgb border, QRgb colour)
{
    const QRgb b = border | 0xFF000000u;
    Pixels pixels(image);
    fill4(pixels, start, colour, [b](QRgb c) { return c != b; });
}

void drawRoundRect(QImage& image, int left, int top, int right, int bottom, int ew, int eh, QRgb pen,
                   const QRgb* brush)
{
    if (right <= left || bottom <= top)
        return;
    // Limiting the ellipse to the sides keeps the clamp ranges of insideRoundRect valid.
    const double rx = std::min(ew, right - left) / 2.0;
    const double ry = std::min(eh, bottom - top) / 2.0;
    const int rows = bottom - top;
    // Each row of the shape is one run of pixels: the shape test grows towards the middle column
    // and shrinks after it, so both ends are found by bisection. Rows above and below are empty.
    std::vector<Span> spans(size_t(rows) + 2);
    const int mid = (left + right - 1) / 2;
    for (int y = top; y < bottom; ++y) {
        // Tests pixel centres, so right and bottom themselves stay outside the shape.
        auto inside = [&](int x) { return insideRoundRect(x + 0.5, y + 0.5, left, top, right, bottom, rx, ry); };
        if (!inside(mid))
            continue;
        int lo = left, hi = mid; // first inside pixel in [left, mid]
        while (lo < hi) {
            const int m = lo + (hi - lo) / 2;
            if (inside(m))
                hi = m;
            else
                lo = m + 1;
        }
        Span& span = spans[size_t(y - top + 1)];
        span.first = lo;
        lo = mid;
        hi = right - 1; // last inside pixel in [mid, right - 1]
        while (lo < hi) {
            // Rounds up, unlike the search above: with lo = 4 and hi = 5 rounding down would pick
            // 4 again and lo = m would loop for ever.
            const int m = hi - (hi - lo) / 2;
            if (inside(m))
                lo = m;
            else
                hi = m - 1;
        }
        span.last = lo;
    }
    // a pixel of the shape with a direct neighbour outside it is on the outline
    Pixels pixels(image);
    for (int y = top; y < bottom; ++y) {
        // Row top is stored at index 1, so the first and last rows also have a neighbour entry,
        // left empty.
        const Span& span = spans[size_t(y - top + 1)];
        if (span.empty())
            continue;
        const Span& above = spans[size_t(y - top)];
        const Span& below = spans[size_t(y - top + 2)];
        // For a span 10..50 with 13..47 above and 8..52 below, the interior is 13..47 and the pen
        // gets 10..12 and 48..50. An empty neighbour has last = -1, which leaves no interior in a
        // shape at non-negative columns.
        const int innerFirst = std::max({span.first + 1, above.first, below.first});
        const int innerLast = std::min({span.last - 1, above.last, below.last});
        if (innerFirst > innerLast) {
            pixels.fillRow(y, span.first, span.last, pen);
            continue;
        }
        pixels.fillRow(y, span.first, innerFirst - 1, pen);
        if (brush)
            pixels.fillRow(y, innerFirst, innerLast, *brush);
        pixels.fillRow(y, innerLast + 1, span.last, pen);
    }
}

QImage MakeButtonFace(int width, int height, bool raised, const QColor& faceColour, qreal scale)
{
    // at another scale the same face is drawn in the screen's own pixels: the ring's width and
    // the outlines grow with the scale, in whole pixels
    if (!(scale > 0))
        scale = 1;
    const int W = qRound(width * scale), H = qRound(height * scale);
    const int ring = qRound(5 * scale);
    const int pen = std::max(1, qRound(scale));
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb light = SystemColors::clBtnFace().rgb();
    const QRgb dark = SystemColors::clBtnShadow().rgb();

    QImage face(W, H, QImage::Format_RGB32);
    face.fill(white);

    // divider between the lit and the shadowed part of the ring
    drawPolyline(face, {{H / 2, 6 * H / 5 - 1}, {H / 4, 3 * H / 4}, {H / 2, ring}, {W, ring}}, light);

    if (raised) {
        floodFillSurface(face, {0, 0}, light);
        floodFillSurface(face, {W - 1, H - 1}, dark);
    } else {
        floodFillSurface(face, {W - 1, H - 1}, light);
        floodFillSurface(face, {0, 0}, dark);
    }

    // an outline pen pixels wide is as many nested one-pixel outlines
    for (int k = 0; k < pen; ++k)
        drawRoundRect(face, k, k, W - 1 - k, H - 1 - k, H - 2 * k, H - 2 * k, black, nullptr);
    const QRgb fill = faceColour.rgb();
    for (int k = 0; k < pen; ++k) {
        const int inset = ring + k;
        drawRoundRect(face, inset, inset, W - 1 - inset, H - 1 - inset, H - 2 * inset, H - 2 * inset, black,
                      k == pen - 1 ? &fill : nullptr);
    }

    for (const QPoint corner : {QPoint(W - 1, H - 1), QPoint(0, H - 1), QPoint(W - 1, 0), QPoint(0, 0)})
        floodFillBorder(face, corner, black, white);
    face.setDevicePixelRatio(scale);
    return face;
}

} // namespace ButtonFace
