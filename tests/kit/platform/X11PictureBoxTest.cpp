#include "kit/platform/X11PictureBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QRgb colourAt(const X11PictureBox::IndexedPicture& p, int x, int y)
{
    return p.palette.at(p.indices.at(std::size_t(y) * std::size_t(p.width) + std::size_t(x)));
}

// a box-like picture: light grey ground, black text block, a small red mark, one row of greys
QImage fixture()
{
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(qRgb(240, 240, 240));
    QPainter p(&image);
    p.fillRect(2, 2, 10, 5, Qt::black);
    p.fillRect(30, 2, 2, 2, QColor(200, 0, 0));
    p.end();
    for (int x = 0; x < 30; ++x)
        image.setPixel(x, 9, qRgb(x * 8, x * 8, x * 8));
    return image;
}

} // namespace

TEST(X11PictureBox, FewColoursAreKeptExactly)
{
    QImage image(7, 3, QImage::Format_RGB32);
    image.fill(qRgb(240, 240, 240));
    image.setPixel(1, 1, qRgb(0, 0, 0));
    image.setPixel(5, 2, qRgb(200, 0, 0));
    const auto p = X11PictureBox::indexColours(image, 64);
    ASSERT_EQ(p.width, 7);
    ASSERT_EQ(p.height, 3);
    EXPECT_EQ(p.palette.size(), 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(colourAt(p, x, y), image.pixel(x, y) | 0xff000000u) << x << "," << y;
}

TEST(X11PictureBox, OverTheLimitTheCommonestColoursStayAndTheRestTakeTheNearest)
{
    const QImage image = fixture();
    const auto p = X11PictureBox::indexColours(image, 4);
    ASSERT_EQ(p.palette.size(), 4u);
    // ground, text and the mark (4 pixels) outnumber each single grey of the ramp
    EXPECT_EQ(colourAt(p, 0, 0), qRgb(240, 240, 240));
    EXPECT_EQ(colourAt(p, 5, 4), qRgb(0, 0, 0));
    EXPECT_EQ(colourAt(p, 30, 2), qRgb(200, 0, 0));
    // every pixel of the ramp is drawn in the palette colour nearest to it
    for (int x = 0; x < 30; ++x) {
        const QRgb wanted = image.pixel(x, 9);
        EXPECT_EQ(colourAt(p, x, 9), p.palette[std::size_t(X11PictureBox::nearest(p.palette, wanted))]) << x;
    }
    EXPECT_EQ(colourAt(p, 1, 9), qRgb(0, 0, 0));
    EXPECT_EQ(colourAt(p, 29, 9), qRgb(240, 240, 240));
}

TEST(X11PictureBox, DegenerateInputs)
{
    const auto none = X11PictureBox::indexColours(QImage(), 16);
    EXPECT_TRUE(none.palette.empty());
    EXPECT_TRUE(none.indices.empty());

    // a limit under 1 still gives one colour, over 256 no more than an index can hold
    const auto one = X11PictureBox::indexColours(fixture(), 0);
    ASSERT_EQ(one.palette.size(), 1u);
    EXPECT_EQ(one.indices.size(), 400u);
    QImage many(300, 1, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x)
        many.setPixel(x, 0, qRgb(x % 16 * 16, x / 16 % 16 * 16, x / 256 * 16)); // 300 colours
    EXPECT_EQ(X11PictureBox::indexColours(many, 1000).palette.size(), 256u);
}
