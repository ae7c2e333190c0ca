// Drawn faces and lamps: white outside, two-tone ring, outlined inner pill.
#include "app/ButtonFace.h"
#include "kit/controls/SystemColors.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
