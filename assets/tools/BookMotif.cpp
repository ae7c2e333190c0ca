/*
 * Draws a book with a disc in front of it by asking, for each pixel centre, which shape covers
 * that point of a 96x96 grid. The renderer first records shape and colour for the whole picture,
 * then draws outlines from the recorded shapes, so the order of these two passes matters. Its
 * result is either opaque or fully transparent at each pixel, and the two public pictures rely on
 * that when they lay it over lime or reduce it to the standard colours.
 */
#include "assets/tools/BookMotif.h"
#include "assets/tools/IcoWriter.h"

// Qt
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPolygonF>

// std
#include <cmath>
#include <vector>

namespace {

// what a pixel shows, before outlining
enum class Layer { Empty, Book, Disc };

// The colour counts only when the layer is not Empty; render() leaves Empty pixels transparent.
struct Paint
{
    Layer layer;
    QRgb colour;
};

constexpr double Unit = 96.0; // the motif is described on a 96x96 grid
constexpr double Pi = 3.14159265358979323846;

const QRgb CoverRed = qRgb(222, 24, 24);
const QRgb CoverShade = qRgb(150, 10, 14);
const QRgb CoverLight = qRgb(255, 96, 80);
const QRgb Rim = qRgb(128, 0, 0);
const QRgb Gold = qRgb(255, 204, 0);
const QRgb GoldDark = qRgb(176, 120, 0);
const QRgb Paper = qRgb(255, 251, 240);
const QRgb PaperLine = qRgb(206, 200, 186);

bool inside(const QPolygonF& polygon, double x, double y)
{
    return polygon.containsPoint(QPointF(x, y), Qt::OddEvenFill);
}

// The right and bottom bounds are excluded, so boxes that share an edge never both claim a point
// on it.
bool inBox(double x, double y, double left, double top, double right, double bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

// Parts are tested from front to back and the first hit wins: cover, page tops, fore edge, back
// board.
Paint book(double x, double y)
{
    static const QPolygonF pagesTop({{16, 12}, {60, 12}, {68, 6}, {24, 6}});
    static const QPolygonF foreEdge({{60, 12}, {68, 6}, {68, 78}, {60, 84}});
    static const QPolygonF backTop({{16, 12}, {24, 4}, {70, 4}, {70, 78}, {60, 86}, {16, 86}});
    if (inBox(x, y, 16, 12, 60, 86)) {
        if (x < 21)
            return {Layer::Book, x < 20 ? CoverShade : Rim};           // hinge
        if (x < 23)
            return {Layer::Book, CoverLight};                            // light on the board's edge
        if (inBox(x, y, 28, 22, 53, 37)) {                               // title label
            // The border is the one-unit ring between the label's box and the same box shrunk by
            // one on each side.
            const bool border = !inBox(x, y, 29, 23, 52, 36);
            const bool line = (inBox(x, y, 32, 27, 49, 28.5) || inBox(x, y, 34, 31, 47, 32.5));
            return {Layer::Book, border ? GoldDark : (line ? Rim : Gold)};
        }
        // The sum of both distances gives a diamond around (40.5, 52.5). A point at (43.5, 52.5)
        // has sum 3 and is gold; at (45.5, 52.5) the sum is 5, which falls in the darker rim.
        const double dx = std::abs(x - 40.5);
        const double dy = std::abs(y - 52.5);
        if (dx + dy < 6.5)                                               // emblem
            return {Layer::Book, dx + dy < 3.5 ? Gold : GoldDark};
        if (inBox(x, y, 23, 76, 60, 78))                                 // band near the foot
            return {Layer::Book, Gold};
        return {Layer::Book, CoverRed};
    }
    // Stripes follow y with period 2: at size 96 the row at 8.5 is paper and the one at 9.5 is a
    // line.
    if (inside(pagesTop, x, y))
        return {Layer::Book, std::fmod(y, 2.0) < 1.0 ? Paper : PaperLine};
    if (inside(foreEdge, x, y))
        return {Layer::Book, std::fmod(y, 3.0) < 1.0 ? PaperLine : Paper};
    // This polygon also covers the cover and pages, so it has to be tested last or it would hide
    // them.
    if (inside(backTop, x, y))
        return {Layer::Book, Rim};                                       // back board behind the pages
    return {Layer::Empty, 0};
}

Paint disc(double x, double y)
{
    const double cx = 63.0;
    const double cy = 65.0;
    const double rx = 25.0;
    const double ry = 23.0; // leaning back, the disc looks a little squat
    // Scaling by the radii turns the ellipse into a unit circle, so r runs from 0 at the centre to
    // 1 at the edge and the rings below are plain limits on r.
    const double u = (x - cx) / rx;
    const double v = (y - cy) / ry;
    const double r = std::sqrt(u * u + v * v);
    // The centre hole is Empty too, which lets the book show through it.
    if (r >= 1.0 || r < 0.13)
        return {Layer::Empty, 0};
    if (r < 0.26)
        return {Layer::Disc, qRgb(168, 172, 186)};                       // hub
    if (r < 0.36)
        return {Layer::Disc, qRgb(226, 230, 238)};                       // clear ring
    if (r > 0.93)
        return {Layer::Disc, qRgb(236, 238, 244)};                       // rim
    const double angle = std::atan2(v, u);
    // The doubled angle gives two opposite bright wedges and two dark ones. With y pointing down,
    // the bright ones peak at the upper right and lower left.
    const double sheen = std::cos(2.0 * (angle + Pi / 4.0));
    if (sheen > 0.72) {
        static const QRgb rainbow[] = {qRgb(150, 226, 255), qRgb(255, 176, 232),
                                       qRgb(255, 244, 150), qRgb(255, 255, 255)};
        // Here r lies between 0.36 and 0.93, split into four equal bands: r = 0.6 gives 1.68, so
        // entry 1. The remainder keeps the index valid should r reach the upper limit.
        return {Layer::Disc, rainbow[int((r - 0.36) / 0.57 * 4.0) % 4]};
    }
    if (sheen < -0.55)
        return {Layer::Disc, qRgb(150, 156, 172)};
    return {Layer::Disc, qRgb(200, 204, 216)};
}

Paint motifAt(double x, double y)
{
    const Paint front = disc(x, y);
    return front.layer != Layer::Empty ? front : book(x, y);
}

} // namespace

QImage BookMotif::render(int size)
{
    const double scale = Unit / size;
    std::vector<Layer> layers(std::size_t(size) * size, Layer::Empty);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the shapes in place at any size: at size 32 one
            // pixel spans 3 units and pixel 0 samples 1.5.
            const Paint paint = motifAt((x + 0.5) * scale, (y + 0.5) * scale);
            layers[std::size_t(y) * size + x] = paint.layer;
            if (paint.layer != Layer::Empty)
                image.setPixel(x, y, paint.colour);
        }

    // Outside the picture counts as Empty, so a shape that touches the border is outlined there as
    // well.
    auto layerAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size)
            return Layer::Empty;
        return layers[std::size_t(y) * size + x];
    };
    // a one-pixel dark line where a shape meets the background, a softer one where the disc meets the book
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Layer here = layerAt(x, y);
            if (here == Layer::Empty)
                continue;
            const Layer around[] = {layerAt(x - 1, y), layerAt(x + 1, y), layerAt(x, y - 1), layerAt(x, y + 1)};
            bool edge = false;
            bool seam = false;
            for (Layer other : around) {
                edge = edge || other == Layer::Empty;
                // Only the disc's side is marked, which keeps the seam one pixel wide instead of
                // two.
                seam = seam || (here == Layer::Disc && other == Layer::Book);
            }
            if (edge)
                image.setPixel(x, y, qRgb(24, 16, 16));
            else if (seam)
                image.setPixel(x, y, qRgb(70, 70, 84));
        }
    return image;
}

QImage BookMotif::aboutPicture()
{
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    const QImage motif = render(96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            if (qAlpha(motif.pixel(x, y)) == 255)
                picture.setPixel(x, y, motif.pixel(x, y));
    return picture;
}

QImage BookMotif::iconPicture()
{
    QImage icon = render(32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // The outline was drawn at full opacity, so it is mapped to a standard colour too;
            // transparent pixels stay as they are.
            if (qAlpha(pixel) == 255)
                icon.setPixel(x, y, IcoWriter::standardColour(IcoWriter::nearestStandardColour(pixel)));
        }
    return icon;
}
