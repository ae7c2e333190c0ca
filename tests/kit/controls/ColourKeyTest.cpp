// Keying out one colour: exactly that colour turns transparent, whatever the source format.
#include "kit/controls/ColourKey.h"
#include "kit/controls/Picture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <iterator>

namespace {

// Checks that keying makes pixels of exactly one colour transparent and leaves the others alone,
// first on the bare function and then through a picture control. The first test runs the same row
// of near misses through several source formats; the second lets the control take its key from the
// image and paints it over a coloured background.
TEST(ColourKey, OnlyTheKeyColourTurnsTransparentAndTheRestStaysAsItWas)
{
    const QRgb key = qRgb(255, 0, 255);
    struct Case {
        const char* name;
        QRgb pixel;
        bool transparent;
    } const cases[] = {
        {"the key", key, true},
        {"red one off", qRgb(254, 0, 255), false},
        {"green one off", qRgb(255, 1, 255), false},
        {"blue one off", qRgb(255, 0, 254), false},
        {"black", qRgb(0, 0, 0), false},
        {"white", qRgb(255, 255, 255), false},
    };
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32}) {
        QImage image(int(std::size(cases)), 1, format);
        for (int i = 0; i < int(std::size(cases)); ++i)
            image.setPixel(i, 0, cases[i].pixel);
        // the key's own alpha does not matter
        const QImage out = ColourKey::keyedOut(image, qRgba(255, 0, 255, 17));
        ASSERT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(out.size(), image.size());
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const QRgb p = out.pixel(i, 0);
            // For the key colour only alpha matters, so the colour left in the transparent pixel
            // is not compared.
            if (cases[i].transparent) {
                EXPECT_EQ(qAlpha(p), 0) << cases[i].name << " format " << format;
            } else {
                // The source pixels are opaque, so premultiplying leaves their values unchanged
                // and they can be compared whole.
                EXPECT_EQ(p, cases[i].pixel) << cases[i].name << " format " << format;
            }
        }
    }
}

TEST(ColourKey, ATransparentPictureKeysOutTheColourOfItsBottomLeftPixel)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(0, 3, qRgb(0, 128, 0));
    image.setPixel(3, 0, qRgb(0, 128, 0));
    Picture picture;
    picture.setImage(image);
    picture.setTransparent(true);
    // The control has the size of the image, so each image pixel lands on the same coordinates in
    // the output.
    picture.resize(4, 4);
    QImage shown(4, 4, QImage::Format_ARGB32_Premultiplied);
    shown.fill(qRgb(200, 0, 0));
    {
        // The block ends the painter before the pixels of its target are read.
        QPainter p(&shown);
        // DrawChildren without DrawWindowBackground keeps the widget's own background from
        // covering the red that should show through.
        picture.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // the background shows through both green pixels; the rest is the picture
    EXPECT_EQ(shown.pixel(0, 3), qRgb(200, 0, 0));
    EXPECT_EQ(shown.pixel(3, 0), qRgb(200, 0, 0));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(10, 20, 30));
}

} // namespace
