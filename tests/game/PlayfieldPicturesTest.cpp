// Strip copies and hint passes on the playfield pictures.
#include "game/PlayfieldPictures.h"

// Qt
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

// Checks the pixel work behind the game on 600x480 RGB32 pictures: copying strips of the clear
// picture into the work picture, and tinting covered cells by XOR in four hint passes. The fixture
// pairs these calls with a Playfield, whose cleared flags decide which cells a pass may touch.
// Seeded noise is used as picture content, so a pixel that is shifted, skipped or taken from the
// wrong picture shows up in a comparison, and a failure repeats on the next run.
QImage noisePicture(unsigned seed)
{
    QImage image(Playfield::Width, Playfield::Height, QImage::Format_RGB32);
    std::mt19937 engine(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | (engine() & 0xFFFFFFu));
    return image;
}

// Reference for one pass: a 10x10 tile drawn with the XOR raster operation.
QImage referencePass(QImage work, const Playfield& field, int pass)
{
    // One tile serves the whole pass, because a pass uses a single colour. XOR is applied by Qt's
    // painter here, independently of the code under test.
    QImage tile(Playfield::CellSize, Playfield::CellSize, QImage::Format_RGB32);
    tile.fill(PlayfieldPictures::hintPassColour(pass));
    QPainter painter(&work);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (int col = 1; col <= Playfield::Columns; ++col)
        for (int row = 1; row <= Playfield::Rows; ++row)
            if (!field.isCleared(col, row))
                painter.drawImage((col - 1) * 10, (row - 1) * 10, tile);
    return work;
}

// QImage::pixel() and == hide the pad byte of RGB32, so read the raw words.
bool padBytesAllSet(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFF000000u) != 0xFF000000u)
                return false;
    }
    return true;
}

// Cells count from 1 and pixels from 0, so cell 3/1 covers x 20 to 29 and y 0 to 9.
bool cellEquals(const QImage& a, const QImage& b, int col, int row)
{
    for (int y = (row - 1) * 10; y < row * 10; ++y)
        for (int x = (col - 1) * 10; x < col * 10; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// A blurred and a clear picture, and the work picture the player sees.
class PicturesFixture : public testing::Test
{
protected:
    // Different seeds keep the two pictures distinguishable. The work picture is initialised from
    // the blurred one, so it must stay declared after it.
    QImage m_blurred = noisePicture(1);
    QImage m_clear = noisePicture(2);
    QImage m_work = m_blurred.copy();
    Playfield m_field;

    // One motion tick as the window runs it.
    MotionStep tick()
    {
        // The strip has to be read and copied before step(), which moves the brush; afterwards
        // leadingStrip() would describe the next position and the cells just marked would keep
        // their blurred pixels.
        const LeadingStrip strip = m_field.leadingStrip();
        EXPECT_TRUE(PlayfieldPictures::copyRect(m_clear, m_work, strip.rect));
        return m_field.step();
    }

    // Every cell shows the clear picture when uncovered, else the blurred one.
    void expectRestored()
    {
        // A failed ASSERT returns from this helper only; the calling test goes on, though it is
        // marked as failed.
        for (int col = 1; col <= Playfield::Columns; ++col)
            for (int row = 1; row <= Playfield::Rows; ++row) {
                const QImage& expected = m_field.isCleared(col, row) ? m_clear : m_blurred;
                ASSERT_TRUE(cellEquals(m_work, expected, col, row)) << col << "/" << row;
            }
    }
};

} // namespace

TEST(HintPassColour, RedFuchsiaAquaLimeAndTheyCancelOut)
{
    using PlayfieldPictures::hintPassColour;
    EXPECT_EQ(hintPassColour(1), qRgb(255, 0, 0));
    EXPECT_EQ(hintPassColour(2), qRgb(255, 0, 255));
    EXPECT_EQ(hintPassColour(3), qRgb(0, 255, 255));
    EXPECT_EQ(hintPassColour(4), qRgb(0, 255, 0));
    EXPECT_EQ(hintPassColour(0), 0u);
    EXPECT_EQ(hintPassColour(5), 0u);
    // Each channel is set in exactly two of the four colours: red in 1 and 2, blue in 2 and 3,
    // green in 3 and 4. XOR with all four therefore gives the original pixel back.
    EXPECT_EQ((hintPassColour(1) ^ hintPassColour(2) ^ hintPassColour(3) ^ hintPassColour(4)) & RGB_MASK, 0u);
}

TEST_F(PicturesFixture, EachPassEqualsAnXorRasterOperation)
{
    // From the start at 28/22 the brush reaches row 1 after 21 ticks, and the rest stop at the
    // border. The 20 ticks to the left then take it to column 8.
    for (int i = 0; i < 30; ++i)
        tick(); // some cells uncovered, most covered
    m_field.setBrushDir(Playfield::DirLeft);
    for (int i = 0; i < 20; ++i)
        tick();
    for (int pass = 1; pass <= 4; ++pass) {
        // The reference is built from the work picture as it stands before this pass, so it
        // carries the tint of the earlier ones.
        const QImage expected = referencePass(m_work, m_field, pass);
        ASSERT_TRUE(PlayfieldPictures::applyHintPass(m_work, m_field, pass));
        ASSERT_EQ(m_work, expected) << "pass " << pass;
        // XOR with a colour whose top byte is 0xFF would turn a 0xFF pad byte into 0, and the
        // comparison above would not notice.
        EXPECT_TRUE(padBytesAllSet(m_work)) << "pass " << pass;
    }
}

TEST_F(PicturesFixture, FourPassesRestoreCoveredCellsAndLeaveUncoveredOnesAlone)
{
    for (int i = 0; i < 10; ++i)
        tick();
    const QImage before = m_work.copy();
    for (int pass = 1; pass <= 4; ++pass) {
        ASSERT_TRUE(PlayfieldPictures::applyHintPass(m_work, m_field, pass));
        // The combined tint of covered cells is red after pass 1, blue after 2, green after 3 and
        // nothing after 4. It is never zero in between, so equality is expected only for uncovered
        // cells or after the last pass.
        for (int col = 1; col <= Playfield::Columns; ++col)
            for (int row = 1; row <= Playfield::Rows; ++row)
                ASSERT_EQ(cellEquals(m_work, before, col, row), m_field.isCleared(col, row) || pass == 4)
                    << "pass " << pass << " cell " << col << "/" << row;
    }
    expectRestored();
}

TEST_F(PicturesFixture, CellsUncoveredBetweenPassesKeepNoTint)
{
    m_field.setBrushDir(Playfield::DirRight);
    // A cell uncovered midway gets clear pixels copied over its partial tint, and later passes
    // skip it because its flag is set. A cell still covered at the end has received all four
    // passes.
    for (int pass = 1; pass <= 4; ++pass) {
        ASSERT_TRUE(PlayfieldPictures::applyHintPass(m_work, m_field, pass));
        for (int i = 0; i < 5; ++i)
            tick(); // the brush keeps moving during the hint
    }
    m_field.setBrushDir(Playfield::DirDown);
    for (int i = 0; i < 3; ++i)
        tick();
    expectRestored();
}

TEST_F(PicturesFixture, OneCoveredCellIsTheOnlyOneTinted)
{
    const CellPos left{37, 29};
    for (int col = 1; col <= Playfield::Columns; ++col)
        for (int row = 1; row <= Playfield::Rows; ++row)
            if (!(col == left.col && row == left.row)) {
                // The flag and the pixels are changed together, as a motion tick would do, but
                // without moving the brush.
                m_field.uncoverCell(col, row);
                ASSERT_TRUE(PlayfieldPictures::copyRect(
                    m_clear, m_work, {(col - 1) * 10, (row - 1) * 10, col * 10, row * 10}));
            }
    for (int pass = 1; pass <= 3; ++pass) {
        const QImage before = m_work.copy();
        ASSERT_TRUE(PlayfieldPictures::applyHintPass(m_work, m_field, pass));
        for (int y = 0; y < Playfield::Height; ++y)
            for (int x = 0; x < Playfield::Width; ++x) {
                // Integer division turns a pixel into its cell: x 365 gives 36 + 1 = 37. Comparing
                // with the picture just before the pass shows that each pass changes every pixel
                // of the cell.
                const bool inCell = x / 10 + 1 == left.col && y / 10 + 1 == left.row;
                ASSERT_EQ(m_work.pixel(x, y) != before.pixel(x, y), inCell)
                    << "pass " << pass << " pixel " << x << "," << y;
            }
    }
}

TEST_F(PicturesFixture, CopyRectCopiesExactlyTheRectangle)
{
    // The right and bottom edges are exclusive: x 149 is copied and x 150 is not.
    const PixelRect rect{140, 190, 150, 250};
    ASSERT_TRUE(PlayfieldPictures::copyRect(m_clear, m_work, rect));
    for (int y = 0; y < Playfield::Height; ++y)
        for (int x = 0; x < Playfield::Width; ++x) {
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            ASSERT_EQ(m_work.pixel(x, y), (inside ? m_clear : m_blurred).pixel(x, y)) << x << "," << y;
        }
}

TEST_F(PicturesFixture, BadRectanglesOrPicturesChangeNothing)
{
    // The first four cross the left, top, right and bottom edge in turn; the last two are empty
    // and inverted. They are refused whole, not clipped.
    const PixelRect badRects[] = {
        {-10, 0, 50, 10}, {0, -1, 60, 9}, {590, 0, 610, 10}, {0, 470, 60, 481},
        {50, 50, 50, 60}, {60, 60, 50, 50},
    };
    for (const PixelRect& rect : badRects)
        EXPECT_FALSE(PlayfieldPictures::copyRect(m_clear, m_work, rect))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    EXPECT_EQ(m_work, m_blurred);

    const PixelRect good{0, 0, 60, 10};
    // The good rectangle would fit inside this picture too, so the refusal comes from the
    // picture's size.
    QImage small(300, 240, QImage::Format_RGB32);
    small.fill(Qt::white);
    EXPECT_FALSE(PlayfieldPictures::copyRect(small, m_work, good));
    EXPECT_FALSE(PlayfieldPictures::copyRect(QImage(), m_work, good));
    EXPECT_FALSE(PlayfieldPictures::copyRect(m_clear.convertToFormat(QImage::Format_RGB16), m_work, good));
    EXPECT_EQ(m_work, m_blurred);

    // The size and the 32 bits per pixel match here, yet a destination in any format but RGB32 is
    // refused and left untouched.
    QImage wrongFormat = m_blurred.convertToFormat(QImage::Format_ARGB32);
    const QImage wrongFormatBefore = wrongFormat.copy();
    EXPECT_FALSE(PlayfieldPictures::copyRect(m_clear, wrongFormat, good));
    EXPECT_FALSE(PlayfieldPictures::applyHintPass(wrongFormat, m_field, 1));
    EXPECT_EQ(wrongFormat, wrongFormatBefore);

    for (int pass : {0, 5, -1})
        EXPECT_FALSE(PlayfieldPictures::applyHintPass(m_work, m_field, pass)) << pass;
    QImage null;
    EXPECT_FALSE(PlayfieldPictures::applyHintPass(null, m_field, 1));
    EXPECT_EQ(m_work, m_blurred);
}

TEST(PlayfieldPicture, LoadedPicturesBecomeRgb32OnlyAtTheRightSize)
{
    QImage argb(600, 480, QImage::Format_ARGB32);
    argb.fill(qRgb(10, 20, 30));
    const QImage converted = PlayfieldPictures::toPlayfieldPicture(argb);
    EXPECT_TRUE(PlayfieldPictures::isPlayfieldPicture(converted));
    EXPECT_EQ(converted.pixel(599, 479), qRgb(10, 20, 30));

    // The right format does not make up for a wrong size: the result is a null image, not a scaled
    // or cropped one.
    EXPECT_TRUE(PlayfieldPictures::toPlayfieldPicture(QImage(617, 497, QImage::Format_RGB32)).isNull());
    EXPECT_TRUE(PlayfieldPictures::toPlayfieldPicture(QImage()).isNull());
}
