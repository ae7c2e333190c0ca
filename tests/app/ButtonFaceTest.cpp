// Drawn faces and lamps: white outside, two-tone ring, outlined inner pill.
#include "app/ButtonFace.h"
#include "kit/controls/SystemColors.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

TEST(ButtonFace, RaisedFaceIsLitUpperLeftAndShadowedLowerRight)
{
    const QRgb light = SystemColors::clBtnFace().rgb();
    const QRgb dark = SystemColors::clBtnShadow().rgb();
    ASSERT_NE(light, dark);
    const QImage face = ButtonFace::MakeButtonFace(150, 40, true, QColor(1, 2, 3));
    ASSERT_EQ(face.size(), QSize(150, 40));

    // outside the outline: white, including the last row and column
    for (const QPoint p : {QPoint(0, 0), QPoint(149, 39), QPoint(0, 39), QPoint(149, 0), QPoint(75, 39), QPoint(149, 20)})
        EXPECT_EQ(px(face, p.x(), p.y()), White) << p.x() << "," << p.y();
    // outer outline crosses the middle row at the ends and the middle column at top and bottom
    EXPECT_EQ(px(face, 0, 19), Black);
    EXPECT_EQ(px(face, 148, 19), Black);
    EXPECT_EQ(px(face, 75, 0), Black);
    EXPECT_EQ(px(face, 75, 38), Black);
    // ring: top band and left end lit, bottom band and right end dark
    EXPECT_EQ(px(face, 75, 2), light);
    EXPECT_EQ(px(face, 2, 19), light);
    EXPECT_EQ(px(face, 75, 36), dark);
    EXPECT_EQ(px(face, 146, 19), dark);
    // inner pill: outline at 5 and 33, face colour inside
    EXPECT_EQ(px(face, 75, 5), Black);
    EXPECT_EQ(px(face, 75, 33), Black);
    EXPECT_EQ(px(face, 75, 19), qRgb(1, 2, 3));
    EXPECT_EQ(px(face, 20, 19), qRgb(1, 2, 3));
}

TEST(ButtonFace, PressedFaceReversesTheRing)
{
    const QRgb light = SystemColors::clBtnFace().rgb();
    const QRgb dark = SystemColors::clBtnShadow().rgb();
    const QImage face = ButtonFace::MakeButtonFace(150, 40, false, SystemColors::clBtnShadow());
    EXPECT_EQ(px(face, 75, 2), dark);
    EXPECT_EQ(px(face, 2, 19), dark);
    EXPECT_EQ(px(face, 75, 36), light);
    EXPECT_EQ(px(face, 146, 19), light);
    EXPECT_EQ(px(face, 75, 19), dark);
    EXPECT_EQ(px(face, 149, 39), White);
}

TEST(ButtonFace, LampIsACircleWithAColouredDisc)
{
    const QImage lamp = ButtonFace::MakeButtonFace(40, 40, true, QColor(0, 255, 0));
    const QRgb lime = qRgb(0, 255, 0);
    int discPixels = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x + 0.5 - 19.5, y + 0.5 - 19.5);
            const QRgb c = px(lamp, x, y);
            if (d > 20.5) {
                EXPECT_EQ(c, White) << x << "," << y;
            }
            if (c == lime) {
                ++discPixels;
                EXPECT_LT(d, 15.5) << x << "," << y;
            }
        }
    }
    // a disc of about 29 pixels across
    EXPECT_NEAR(discPixels, 3.14159 * 13.5 * 13.5, 120);
    // the ring is split: lit upper-left, dark lower-right, and no white inside the outline
    EXPECT_EQ(px(lamp, 8, 8), SystemColors::clBtnFace().rgb());
    EXPECT_EQ(px(lamp, 31, 31), SystemColors::clBtnShadow().rgb());
    for (int x = 1; x < 38; ++x)
        EXPECT_NE(px(lamp, x, 19), White) << x;
}

TEST(ButtonFace, FloodFillsStayFourConnected)
{
    // a diagonal line stops a surface fill: it never leaks between diagonal neighbours
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(White);
    ButtonFace::drawPolyline(img, {{0, 9}, {10, -1}}, Black);
    ButtonFace::floodFillSurface(img, {0, 0}, qRgb(255, 0, 0));
    EXPECT_EQ(px(img, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(px(img, 9, 9), White);
    // the last point of a line is left out
    QImage dot(5, 5, QImage::Format_RGB32);
    dot.fill(White);
    ButtonFace::drawPolyline(dot, {{0, 2}, {4, 2}}, Black);
    EXPECT_EQ(px(dot, 3, 2), Black);
    EXPECT_EQ(px(dot, 4, 2), White);
    // a border fill changes everything but the border colour
    ButtonFace::floodFillBorder(img, {9, 9}, Black, qRgb(0, 0, 255));
    EXPECT_EQ(px(img, 9, 9), qRgb(0, 0, 255));
    EXPECT_EQ(px(img, 0, 0), qRgb(255, 0, 0));
}

// The shape tested pixel by pixel at its centre, as a plain reference for drawRoundRect.
bool insideReference(double px, double py, int l, int t, int r, int b, double rx, double ry)
{
    if (px < l || px > r || py < t || py > b)
        return false;
    const double cx = std::clamp(px, l + rx, r - rx);
    const double cy = std::clamp(py, t + ry, b - ry);
    const double ex = rx > 0 ? (px - cx) / rx : 0.0;
    const double ey = ry > 0 ? (py - cy) / ry : 0.0;
    return ex * ex + ey * ey <= 1.0;
}

void drawRoundRectReference(QImage& image, int left, int top, int right, int bottom, int ew, int eh, QRgb pen,
                            const QRgb* brush)
{
    const double rx = std::min(ew, right - left) / 2.0;
    const double ry = std::min(eh, bottom - top) / 2.0;
    auto inside = [&](int x, int y) {
        return x >= left && x < right && y >= top && y < bottom
            && insideReference(x + 0.5, y + 0.5, left, top, right, bottom, rx, ry);
    };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!inside(x, y) || !image.rect().contains(x, y))
                continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge)
                image.setPixel(x, y, pen);
            else if (brush)
                image.setPixel(x, y, *brush);
        }
    }
}

TEST(ButtonFace, RoundRectMatchesThePixelByPixelShapeTest)
{
    struct Case
    {
        int left, top, right, bottom, ew, eh;
    };
    const std::vector<Case> cases = {
        {0, 0, 149, 39, 40, 40},  {5, 5, 144, 34, 30, 30}, // the button face's two outlines
        {0, 0, 39, 39, 40, 40},   {5, 5, 34, 34, 30, 30},  // the lamp's
        {0, 0, 139, 39, 40, 40},  {5, 5, 134, 34, 30, 30}, // the cream face's
        {2, 3, 30, 10, 12, 5},    {1, 1, 12, 40, 7, 19},   // wide and tall, odd and even sizes
        {0, 0, 7, 7, 100, 100},   {3, 4, 6, 8, 2, 1},      // corners larger than the shape, tiny ones
        {4, 4, 5, 5, 1, 1},       {0, 0, 20, 10, 0, 0},    // one pixel; square corners
        {-6, -4, 20, 12, 10, 10}, {30, 20, 60, 52, 16, 24}, // clipped at the top left and the bottom right
        {10, 10, 10, 20, 4, 4},                             // nothing to draw
    };
    const QRgb pen = qRgb(10, 20, 30), fill = qRgb(200, 100, 50);
    for (const Case& c : cases) {
        for (const QRgb* brush : {static_cast<const QRgb*>(nullptr), &fill}) {
            QImage expected(48, 44, QImage::Format_RGB32);
            expected.fill(White);
            QImage actual = expected.copy();
            drawRoundRectReference(expected, c.left, c.top, c.right, c.bottom, c.ew, c.eh, pen, brush);
            ButtonFace::drawRoundRect(actual, c.left, c.top, c.right, c.bottom, c.ew, c.eh, pen, brush);
            EXPECT_EQ(actual, expected) << c.left << "," << c.top << " " << c.right << "," << c.bottom << " corners "
                                        << c.ew << "x" << c.eh << (brush ? " filled" : " outline");
        }
    }
}

// What a window at the given scale shows of the face: painted 1:1 in logical pixels onto a
// surface of device pixels, as a widget paints it.
QImage shownAt(const QImage& face, qreal scale, QSize logical)
{
    QImage surface(qRound(logical.width() * scale), qRound(logical.height() * scale), QImage::Format_RGB32);
    surface.fill(White);
    surface.setDevicePixelRatio(scale);
    QPainter p(&surface);
    p.drawImage(QPoint(0, 0), face);
    p.end();
    return surface;
}

// Lengths of the runs of black pixels along a line of the image.
std::vector<int> blackRuns(const QImage& image, QPoint from, QPoint step, int count)
{
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        const QPoint p = from + step * i;
        if (px(image, p.x(), p.y()) == Black) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run)
        runs.push_back(run);
    return runs;
}

// At a fractional scale a face drawn at scale 1 and stretched by the painter has outlines one
// device pixel wide in some places and two in others; drawn in device pixels, every outline the
// middle row and column cross is equally wide, and the face paints its logical size.
TEST(ButtonFace, FacesDrawnForAScaleHaveEvenOutlinesInDevicePixels)
{
    struct Case {
        QSize size;
        qreal scale;
        int pen;
    };
    const Case cases[] = {{{150, 40}, 1.25, 1}, {{150, 40}, 1.5, 2}, {{150, 40}, 1.75, 2}, {{140, 40}, 1.25, 1},
                          {{40, 40}, 1.25, 1}, {{150, 40}, 2, 2}, {{150, 40}, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " at " << c.scale);
        const QImage face = ButtonFace::MakeButtonFace(c.size.width(), c.size.height(), true, QColor(1, 2, 3), c.scale);
        EXPECT_EQ(face.deviceIndependentSize().toSize(), c.size);
        const QImage shown = shownAt(face, c.scale, c.size);
        const int w = shown.width(), h = shown.height();
        const std::vector<int> even(4, c.pen);
        EXPECT_EQ(blackRuns(shown, {0, h / 2}, {1, 0}, w), even) << "middle row";
        EXPECT_EQ(blackRuns(shown, {w / 2, 0}, {0, 1}, h), even) << "middle column";
        EXPECT_EQ(px(shown, w / 2, h / 2), qRgb(1, 2, 3));
    }
    // the fault itself, for the record: the face of scale 1 stretched to 1.25
    const QImage stretched = shownAt(ButtonFace::MakeButtonFace(150, 40, true, QColor(1, 2, 3)), 1.25, {150, 40});
    const std::vector<int> runs = blackRuns(stretched, {stretched.width() / 2, 0}, {0, 1}, stretched.height());
    EXPECT_NE(runs, std::vector<int>(4, 1));
}

} // namespace
