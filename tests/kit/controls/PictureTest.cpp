// A picture given bottom row first, as a bitmap stores its rows, shows and reads exactly as the
// same picture given the right way up.
#include "kit/controls/Picture.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

namespace {

// every pixel different, and a colour the key can take in the bottom-left corner
QImage patterned(int w, int h, QImage::Format format)
{
    // Red grows by 7 per column and green by 11 per row. At the largest size used, 37 by 23, they
    // end at 252 and 242 without wrapping, so a shifted or flipped row changes the colours.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + 3 * y) % 256));
    // The top-left pixel is black by the formula, so a key taken from the wrong end of the rows
    // would be black instead of this green.
    image.setPixel(0, h - 1, qRgb(0, 255, 0));
    image.setPixel(w - 1, 0, qRgb(0, 255, 0));
    return image.convertToFormat(format);
}

// `scale` device pixels to a widget pixel, as on a scaled screen
QImage rendered(Picture& picture, QImage::Format target, const QRegion& exposed, qreal scale = 1.0)
{
    // Fractional scales are rounded to whole pixels: 37 by 23 at 1.25 is 46.25 by 28.75 and
    // becomes 46 by 29.
    QImage shown((QSizeF(picture.size()) * scale).toSize(), target);
    shown.setDevicePixelRatio(scale);
    shown.fill(qRgb(200, 0, 0));
    QPainter p(&shown);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's background
    // first, so the red fill stays wherever the picture paints nothing.
    picture.render(&p, QPoint(), exposed, QWidget::DrawChildren);
    p.end();
    return shown;
}

TEST(Picture, RowsGivenBottomUpShowAsThePictureTheRightWayUp)
{
    // The odd width matters for the three-byte format: 37 pixels take 111 bytes, which QImage pads
    // to 112, so code that takes a row as width times three would drift by a byte per row.
    constexpr int W = 37, H = 23;
    struct Case {
        const char* name;
        QImage::Format source;
        QImage::Format target;
        QRegion exposed;
        bool transparent;
        qreal scale;
    } const cases[] = {
        {"blue-green-red, whole", QImage::Format_BGR888, QImage::Format_RGB32, QRegion(0, 0, W, H), false, 1.0},
        {"blue-green-red onto alpha", QImage::Format_BGR888, QImage::Format_ARGB32_Premultiplied, QRegion(0, 0, W, H), false, 1.0},
        {"blue-green-red, a strip near the top", QImage::Format_BGR888, QImage::Format_RGB32, QRegion(5, 1, 20, 4), false, 1.0},
        {"blue-green-red, the bottom rows", QImage::Format_BGR888, QImage::Format_RGB32, QRegion(0, H - 3, W, 3), false, 1.0},
        {"RGB32, two pieces", QImage::Format_RGB32, QImage::Format_RGB32, QRegion(2, 2, 5, 5) + QRegion(30, 15, 7, 8), false, 1.0},
        {"transparent", QImage::Format_BGR888, QImage::Format_ARGB32_Premultiplied, QRegion(0, 0, W, H), true, 1.0},
        {"twice the pixels", QImage::Format_BGR888, QImage::Format_ARGB32_Premultiplied, QRegion(0, 0, W, H), false, 2.0},
        {"one and a quarter", QImage::Format_BGR888, QImage::Format_ARGB32_Premultiplied, QRegion(0, 0, W, H), false, 1.25},
        {"one and a half, a strip", QImage::Format_BGR888, QImage::Format_RGB32, QRegion(3, 4, 30, 9), false, 1.5},
        {"one and three quarters", QImage::Format_BGR888, QImage::Format_ARGB32_Premultiplied, QRegion(0, 0, W, H), false, 1.75},
    };
    for (const Case& c : cases) {
        const QImage upright = patterned(W, H, c.source);
        Picture expected;
        expected.resize(W, H);
        expected.setImage(upright);
        expected.setTransparent(c.transparent);
        Picture bottomUp;
        bottomUp.resize(W, H);
        // mirrored() flips top and bottom by default, which puts the bottom row first as this
        // setter expects.
        bottomUp.setBottomUpImage(upright.mirrored());
        bottomUp.setTransparent(c.transparent);

        // QImage equality includes the format, so the rows must come back upright and still in the
        // source format.
        EXPECT_EQ(bottomUp.image(), upright) << c.name;
        const QImage want = rendered(expected, c.target, c.exposed, c.scale);
        const QImage got = rendered(bottomUp, c.target, c.exposed, c.scale);
        EXPECT_EQ(got, want) << c.name;
        // the case draws something
        QImage background(want.size(), c.target);
        background.setDevicePixelRatio(c.scale);
        background.fill(qRgb(200, 0, 0));
        // Two renderings that both painted nothing would be equal and pass the check above, so the
        // expected one must differ from the bare fill.
        EXPECT_NE(want, background) << c.name;
    }
}

TEST(Picture, AnUprightPictureReplacesBottomUpRows)
{
    const QImage upright = patterned(8, 6, QImage::Format_RGB32);
    Picture picture;
    picture.resize(8, 6);
    // The upright image goes in unflipped on purpose. If setImage() left the bottom-up state
    // behind, the picture would then read and draw upside down and both checks below would fail.
    picture.setBottomUpImage(upright);
    picture.setImage(upright);
    EXPECT_EQ(picture.image(), upright);
    EXPECT_EQ(rendered(picture, QImage::Format_RGB32, QRegion(0, 0, 8, 6)), upright);
}

} // namespace
