// The named pictures, sprites, cover, About picture and icon: names, formats and content.
#include "PictureMeasures.h"

#include "assets/AssetError.h"
#include "assets/AssetStore.h"
#include "kit/formstream/Error.h"
#include "assets/LittleEndian.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// What is expected of one picture, both as stored and as decoded. The two differ: 24 stored bits
// become the 32-bit format RGB32, so the depth and the format are kept apart.
struct NamedPicture
{
    QString name;    // as the game asks for it
    int width;
    int height;
    QImage::Format format;
    int bits;
    int pixelsPerMetre;
    // Counted from the info header, as these pictures are stored without a file header.
    int storedBytes;
};

// Builds 7 clear pictures, 4 * 7 obscured ones and 4 sprites, 39 in total. The cover is left out
// because picture() does not accept its name.
std::vector<NamedPicture> allNamedPictures()
{
    std::vector<NamedPicture> pictures;
    // A row is 600 * 3 = 1800 bytes, so 480 rows and the 40-byte header make 864040.
    for (int n = 1; n <= 7; ++n)
        pictures.push_back({QStringLiteral("Clear%1").arg(n), 600, 480, QImage::Format_RGB32, 24, 2834, 864040});
    // One byte per pixel gives 288000, and the header and a palette of 256 * 4 bytes add 1064.
    for (int v = 1; v <= 4; ++v)
        for (int n = 1; n <= 7; ++n)
            pictures.push_back({QStringLiteral("Fuzzy%1%2").arg(v).arg(n), 600, 480, QImage::Format_Indexed8, 8, 2834, 289064});
    // 60 rows of 180 bytes plus the 40-byte header; 180 is already a multiple of 4, so there is no
    // padding.
    for (const char* sprite : {"Top", "Left", "Bottom", "Right"})
        pictures.push_back({QString::fromLatin1(sprite), 60, 60, QImage::Format_RGB32, 24, 3780, 10840});
    return pictures;
}

// The tests assert the stored size before calling these, which keeps the offsets inside the bytes.
quint32 field32(const QByteArray& bytes, int offset) { return LittleEndian::read32(bytes, offset); }
quint16 field16(const QByteArray& bytes, int offset) { return LittleEndian::read16(bytes, offset); }

} // namespace

TEST(AssetPictures, EveryNamedPictureIsFoundWithItsSizeAndFormat)
{
    const auto pictures = allNamedPictures();
    for (const NamedPicture& expected : pictures) {
        // Adds the picture's name to each failure message inside the loop body, since the checks
        // themselves do not mention it.
        SCOPED_TRACE(expected.name.toStdString());
        const QImage image = AssetStore::picture(expected.name);
        EXPECT_EQ(image.width(), expected.width);
        EXPECT_EQ(image.height(), expected.height);
        EXPECT_EQ(image.format(), expected.format);
        if (expected.format == QImage::Format_Indexed8) {
            const QVector<QRgb> palette = image.colorTable();
            // Has to stop the test on failure, because the loop below indexes 256 entries.
            ASSERT_EQ(palette.size(), 256);
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ(palette[i], qRgb(i, i, i)) << "palette entry " << i;
        }
    }
}

TEST(AssetPictures, StoredHeadersMatchTheCatalogue)
{
    for (const NamedPicture& expected : allNamedPictures()) {
        SCOPED_TRACE(expected.name.toStdString());
        const QByteArray stored = AssetStore::storedPicture(expected.name);
        // A shorter array would make the field reads below run past its end, so this check is a
        // fatal one.
        ASSERT_EQ(stored.size(), expected.storedBytes);
        EXPECT_EQ(field32(stored, 0), 40u);
        EXPECT_EQ(int(field32(stored, 4)), expected.width);
        EXPECT_EQ(int(field32(stored, 8)), expected.height); // positive: bottom row first
        EXPECT_EQ(field16(stored, 12), 1);
        EXPECT_EQ(field16(stored, 14), expected.bits);
        EXPECT_EQ(field32(stored, 16), 0u);
        // Rows are padded to whole 32-bit words. For 600 pixels of 24 bits: (14400 + 31) / 32 =
        // 450 words, or 1800 bytes; with 8 bits it is 150 words, or 600 bytes.
        const int row = ((expected.width * expected.bits + 31) / 32) * 4;
        EXPECT_EQ(int(field32(stored, 20)), row * expected.height);
        EXPECT_EQ(int(field32(stored, 24)), expected.pixelsPerMetre);
        EXPECT_EQ(int(field32(stored, 28)), expected.pixelsPerMetre);
    }
}

TEST(AssetPictures, LookupIgnoresLetterCase)
{
    const QImage asked = AssetStore::picture(QStringLiteral("Fuzzy35"));
    EXPECT_EQ(AssetStore::picture(QStringLiteral("FUZZY35")), asked);
    EXPECT_EQ(AssetStore::picture(QStringLiteral("fuzzy35")), asked);
    EXPECT_EQ(AssetStore::picture(QStringLiteral("tOP")), AssetStore::picture(QStringLiteral("Top")));
    // the digits are variant then picture: Fuzzy35 shows picture 5, not picture 3
    const double ofFive = PictureMeasures::correlation(asked, AssetStore::picture(QStringLiteral("Clear5")), 0, 0);
    const double ofThree = PictureMeasures::correlation(asked, AssetStore::picture(QStringLiteral("Clear3")), 0, 0);
    // The margin keeps a near tie from passing. Were the digits read the other way round, the
    // picture would resemble Clear3 more and this would fail.
    EXPECT_GT(ofFive, ofThree + 0.2);
}

TEST(AssetPictures, UnknownNamesRaiseAnErrorNamingThem)
{
    // Names just beyond the ranges (picture 0 or 8, variant 5), one with a digit missing, a sound,
    // the cover, a name with a letter too many and the empty name.
    for (const char* name : {"Clear0", "Clear8", "Fuzzy51", "Fuzzy10", "Fuzzy1", "Sound1", "Cover", "Topp", ""}) {
        SCOPED_TRACE(name);
        try {
            AssetStore::picture(QString::fromLatin1(name));
            // Reached only if picture() returned. It ends the whole test, so the names after this
            // one are not tried.
            FAIL() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.asset(), QString::fromLatin1(name));
            // The quotation marks are part of the search. They give the empty name something to
            // match, as its message must contain two quotes in a row.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + name + "\""), std::string::npos) << e.what();
            // one error base: whoever catches the program's errors catches this one
            const Error& base = e;
            EXPECT_EQ(base.message(), QString::fromUtf8(e.what()));
        }
    }
}

// --- brush sprites ------------------------------------------------------------------------

TEST(BrushSprites, TopIsTheBrushPixelForPixel)
{
    const QImage top = AssetStore::picture(QStringLiteral("Top"));
    std::map<QRgb, int> counts;
    // Setting the alpha byte makes the keys comparable with qRgb, which gives alpha 255.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ++counts[top.pixel(x, y) | 0xFF000000u];
    EXPECT_EQ(counts.size(), 3u) << "only white, red and black";
    // The three counts add up to 60 * 60. White is the 40 rows below the head, 2400 pixels, less
    // the 5 * 40 of the handle.
    EXPECT_EQ(counts[qRgb(255, 255, 255)], 2200);
    EXPECT_EQ(counts[qRgb(255, 0, 0)], 996);
    // The head's outline has 156 black pixels, the handle inside the head 3 + 9 * 5 = 48, and the
    // handle below it 200. The remaining 996 of the head's 1200 pixels are red.
    EXPECT_EQ(counts[qRgb(0, 0, 0)], 404);

    auto at = [&](int x, int y) { return top.pixel(x, y) | 0xFF000000u; };
    const QRgb black = qRgb(0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // Top and bottom edge of the head, which takes up rows 0 to 19.
    for (int x = 0; x < 60; ++x) {
        EXPECT_EQ(at(x, 0), black);
        EXPECT_EQ(at(x, 19), black);
    }
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(at(0, y), black);
        EXPECT_EQ(at(59, y), black);
    }
    // The handle ends in a narrower tip inside the head: row 9 is black from x = 28 to 30 only,
    // and row 8 is still red.
    EXPECT_EQ(at(27, 9), red);
    EXPECT_EQ(at(28, 9), black);
    EXPECT_EQ(at(30, 9), black);
    EXPECT_EQ(at(31, 9), red);
    EXPECT_EQ(at(29, 8), red);
    // From row 10 down the handle is five pixels wide. The pixels on either side of it tell where
    // the head ends: red to row 18, the black edge at 19, white from 20.
    for (int y = 10; y < 60; ++y) {
        EXPECT_EQ(at(26, y), y < 19 ? red : (y == 19 ? black : white)) << y;
        for (int x = 27; x <= 31; ++x)
            EXPECT_EQ(at(x, y), black) << x << "," << y;
        EXPECT_EQ(at(32, y), y < 19 ? red : (y == 19 ? black : white)) << y;
    }
}

TEST(BrushSprites, OthersAreExactRotationsOfTop)
{
    const QImage top = AssetStore::picture(QStringLiteral("Top"));
    const QImage left = AssetStore::picture(QStringLiteral("Left"));
    const QImage bottom = AssetStore::picture(QStringLiteral("Bottom"));
    const QImage right = AssetStore::picture(QStringLiteral("Right"));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            // the top's pixel (x, y) lands here after a quarter turn anticlockwise, half and clockwise
            ASSERT_EQ(left.pixel(y, 59 - x), top.pixel(x, y)) << x << "," << y;
            // A half turn mirrors both coordinates, so the top's corner (0, 0) lands at (59, 59).
            ASSERT_EQ(bottom.pixel(59 - x, 59 - y), top.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(right.pixel(59 - y, x), top.pixel(x, y)) << x << "," << y;
        }
    // the head faces the direction of motion
    EXPECT_EQ(left.pixel(5, 30) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_EQ(right.pixel(54, 30) | 0xFF000000u, qRgb(255, 0, 0));
    // The handle is not centred: columns 27 to 31 of the top become 28 to 32 after the half turn.
    // Row 45 here is row 14 of the top, inside the head, so red lies on both sides.
    EXPECT_EQ(bottom.pixel(27, 45) | 0xFF000000u, qRgb(255, 0, 0));
    EXPECT_EQ(bottom.pixel(28, 45) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(bottom.pixel(32, 45) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(bottom.pixel(33, 45) | 0xFF000000u, qRgb(255, 0, 0));
}

// --- obscured pictures ---------------------------------------------------------------------

TEST(ObscuredPictures, MeanGreyPerVariantAveragedOverThePictures)
{
    // Indexed by variant minus one, like mean below.
    const double target[] = {200.0, 215.0, 192.0, 211.0};
    double mean[4] = {};
    double clearMean = 0.0;
    for (int n = 1; n <= 7; ++n) {
        const double clear = PictureMeasures::meanGrey(AssetStore::picture(QStringLiteral("Clear%1").arg(n)));
        // Each picture adds a seventh of its value, so the sum is the average once the loop is
        // done.
        clearMean += clear / 7.0;
        for (int v = 1; v <= 4; ++v) {
            const double grey = PictureMeasures::meanGrey(AssetStore::picture(QStringLiteral("Fuzzy%1%2").arg(v).arg(n)));
            // Checked picture by picture, while the target greys apply only to the average over
            // the seven.
            EXPECT_GT(grey, clear) << "variant " << v << " of picture " << n << " is lighter than the clear picture";
            mean[v - 1] += grey / 7.0;
        }
    }
    for (int v = 1; v <= 4; ++v)
        EXPECT_NEAR(mean[v - 1], target[v - 1], 6.0) << "variant " << v;
    // The tolerance alone does not settle this order: variant 3 may reach 198 and variant 1 may
    // fall to 194, and both would still pass.
    EXPECT_LT(mean[2], std::min({mean[0], mean[1], mean[3]})) << "the blurred variant is the darkest";
    // Goes into the test report for information; no check depends on it.
    RecordProperty("clear_mean_brightness", std::to_string(clearMean));
}

TEST(ObscuredPictures, LowerInContrastThanTheClearPicture)
{
    for (int n = 1; n <= 7; ++n)
        for (int v = 1; v <= 4; ++v) {
            // The clear pictures are RGB32 and the obscured ones indexed. One grey byte per pixel
            // lets spread read both kinds the same way.
            const QImage clear = AssetStore::picture(QStringLiteral("Clear%1").arg(n)).convertToFormat(QImage::Format_Grayscale8);
            const QImage fuzzy = AssetStore::picture(QStringLiteral("Fuzzy%1%2").arg(v).arg(n)).convertToFormat(QImage::Format_Grayscale8);
            // Standard deviation of the grey values, from the mean of the squares less the square
            // of the mean. An image half 0 and half 200 has 20000 - 100 * 100, and the root of
            // that is 100; a flat image gives 0.
            auto spread = [](const QImage& grey) {
                // Doubles, because the squares can add up to 288000 * 65025, far beyond an int.
                double sum = 0, squares = 0;
                const double count = double(grey.width()) * grey.height();
                for (int y = 0; y < grey.height(); ++y)
                    for (int x = 0; x < grey.width(); ++x) {
                        const double g = grey.constScanLine(y)[x];
                        sum += g;
                        squares += g * g;
                    }
                return std::sqrt(squares / count - (sum / count) * (sum / count));
            };
            EXPECT_LT(spread(fuzzy), spread(clear)) << "variant " << v << " of picture " << n;
        }
}

// An obscured picture lines up with its own clear picture: it resembles the clear picture in
// place far more than the same picture moved by a few cells, and more than when moved by under a cell.
TEST(ObscuredPictures, LineUpPixelForPixelWithTheirClearPicture)
{
    for (int n = 1; n <= 7; ++n) {
        const QImage clear = AssetStore::picture(QStringLiteral("Clear%1").arg(n));
        for (int v = 1; v <= 4; ++v) {
            SCOPED_TRACE(QStringLiteral("Fuzzy%1%2").arg(v).arg(n).toStdString());
            const QImage fuzzy = AssetStore::picture(QStringLiteral("Fuzzy%1%2").arg(v).arg(n));
            const double aligned = PictureMeasures::correlation(fuzzy, clear, 0, 0);
            const double farAway = PictureMeasures::correlation(fuzzy, clear, 48, 24);
            // A floor of its own: without it, a picture with hardly any likeness could pass the
            // comparisons by being even less alike when moved.
            EXPECT_GT(aligned, 0.4);
            EXPECT_GT(aligned, farAway + 0.25);
            // A move of 8 pixels leaves much of the likeness in place, so being better is enough
            // here and no margin is asked for.
            for (const auto& [dx, dy] : {std::pair{8, 0}, {-8, 0}, {0, 8}, {0, -8}})
                EXPECT_GT(aligned, PictureMeasures::correlation(fuzzy, clear, dx, dy)) << dx << "," << dy;
        }
    }
}

TEST(ObscuredPictures, DrawnOntoTheWorkPictureReplacingEveryPixel)
{
    QImage work(600, 480, QImage::Format_RGB32);
    // Magenta is not a grey, so a pixel that was not drawn over fails the comparison below.
    work.fill(qRgb(255, 0, 255));
    const QImage fuzzy = AssetStore::picture(QStringLiteral("Fuzzy24"));
    AssetStore::drawObscuredPicture(work, fuzzy);
    ASSERT_EQ(work.format(), QImage::Format_RGB32);
    ASSERT_EQ(work.size(), QSize(600, 480));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 600; ++x) {
            // The index can stand for the grey value because entry i of the palette is the grey
            // (i, i, i).
            const int grey = fuzzy.pixelIndex(x, y);
            ASSERT_EQ(work.pixel(x, y), qRgb(grey, grey, grey)) << x << "," << y;
        }

    // A null image has no size or format to draw on, so the call has to give it both. Comparing it
    // with work then checks its size and pixels together.
    QImage empty;
    AssetStore::drawObscuredPicture(empty, fuzzy);
    EXPECT_EQ(empty.format(), QImage::Format_RGB32);
    EXPECT_EQ(empty, work);
}

// --- pictures of the windows, and the icon -------------------------------------------------

TEST(WindowPictures, CoverSitsInsideItsBlackFrame)
{
    const QByteArray stored = AssetStore::storedPicture(QStringLiteral("Cover"));
    // 54 header bytes and 497 rows of 1852 bytes.
    ASSERT_EQ(stored.size(), 920498);
    EXPECT_EQ(stored.left(2), QByteArray("BM"));
    EXPECT_EQ(field32(stored, 2), 920498u);
    // The horizontal resolution is at byte 24 of the info header, which follows the 14-byte file
    // header here.
    EXPECT_EQ(field32(stored, 14 + 24), 2834u);

    const QImage cover = AssetStore::coverPicture();
    ASSERT_EQ(cover.size(), QSize(617, 497));
    int frame = 0;
    int blackInside = 0;
    for (int y = 0; y < 497; ++y)
        for (int x = 0; x < 617; ++x) {
            // The frame is 4 pixels wide at the sides and 3 high at top and bottom, leaving 609 by
            // 491 inside.
            const bool inFrame = x < 4 || x >= 613 || y < 3 || y >= 494;
            const bool black = (cover.pixel(x, y) & 0xFFFFFF) == 0;
            // The counters look for opposite things: in the frame the pixels that are not black,
            // inside it those that are.
            if (inFrame)
                frame += black ? 0 : 1;
            else
                blackInside += black ? 1 : 0;
        }
    EXPECT_EQ(frame, 0) << "non-black pixels in the frame";
    // Fewer than 14950 pixels, a twentieth of the inside.
    EXPECT_LT(blackInside, 609 * 491 / 20) << "the photograph fills the inside";
    // The frame is cut away first, as its black would pull the mean down.
    EXPECT_GT(PictureMeasures::meanGrey(cover.copy(4, 3, 609, 491)), 150.0) << "pale, on white";
}

TEST(WindowPictures, AboutPictureStandsOnLime)
{
    const QByteArray stored = AssetStore::storedPicture(QStringLiteral("About"));
    // Both headers and 96 * 96 pixels of 3 bytes.
    EXPECT_EQ(stored.size(), 14 + 40 + 27648);
    const QImage about = AssetStore::aboutPicture();
    ASSERT_EQ(about.size(), QSize(96, 96));
    const QRgb lime = qRgb(0, 255, 0);
    // Image rows count from the top, so row 95 is the bottom one.
    EXPECT_EQ(about.pixel(0, 95), lime) << "the transparent colour comes from the bottom-left pixel";
    int limePixels = 0;
    int redPixels = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const QRgb p = about.pixel(x, y);
            limePixels += p == lime ? 1 : 0;
            redPixels += qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
        }
    // Between a fifth and four fifths of the 9216 pixels, 1843 and 7372, so neither the ground nor
    // the drawing takes up nearly the whole picture.
    EXPECT_GT(limePixels, 96 * 96 / 5);
    EXPECT_LT(limePixels, 96 * 96 * 4 / 5);
    EXPECT_GT(redPixels, 500) << "a red book";
}

TEST(WindowPictures, MainIconIs32PixelsWithTransparentCorners)
{
    const QIcon icon = AssetStore::mainIcon();
    ASSERT_FALSE(icon.isNull());
    // Pixmaps often hold colours multiplied by alpha. ARGB32 gives the plain values that the
    // colour list is compared with.
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
    const std::vector<QRgb> standard = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = image.pixel(x, y);
            // Only fully opaque pixels are held to the colour list; the colour of a transparent
            // pixel has no visible meaning.
            if (qAlpha(p) != 255)
                continue;
            ++opaque;
            EXPECT_NE(std::find(standard.begin(), standard.end(), p), standard.end())
                << "pixel " << x << "," << y << " is not one of the 16 standard colours";
        }
    // Without this a fully transparent icon would pass, since the loop would have checked no
    // colour.
    EXPECT_GT(opaque, 200);
}

// Above 32 pixels the icon comes from the renders of the same motif: smooth edges (partly
// transparent pixels) and many shades, where a blown-up 32x32 icon would have hard 8x8 blocks.
TEST(WindowPictures, MainIconIsDrawnCleanlyAtLargeSizes)
{
    const QIcon icon = AssetStore::mainIcon();
    // QIcon scales a larger picture down to the size asked for, so a missing size would not show
    // in the pixmap alone. The list is therefore checked first.
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size << " px missing";
    for (const int size : {48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        int edge = 0;
        // Keyed by the whole value with alpha, so one colour at two opacities counts as two
        // shades.
        std::map<QRgb, int> shades;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = image.pixel(x, y);
                edge += qAlpha(p) > 0 && qAlpha(p) < 255 ? 1 : 0;
                ++shades[p];
            }
        // The minimum grows with the icon: more than 48 partly transparent pixels at 48, more than
        // 256 at 256.
        EXPECT_GT(edge, size) << size << " px: edges are not smoothed";
        EXPECT_GT(shades.size(), 64u) << size << " px";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size << " px: corner not transparent";
    }
}
