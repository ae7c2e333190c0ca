// Lit segments of the progress bar: value → rounded percentage → rounded segments.
#include "kit/controls/SegmentedProgress.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct SegmentCase {
    int value;
    int percentage;
    int segments;
};

TEST(SegmentedProgress, RoundsPercentageThenSegmentsToNearest)
{
    // range 0..2880, one unit per cell
    const SegmentCase cases[] = {
        {0, 0, 0},
        {14, 0, 0},      // 0.49 %
        {15, 1, 0},      // 0.52 % → 1 % → 0.2 segments
        {72, 3, 1},      // 2.5 % rounds up to 3 → 0.6 → 1
        {71, 2, 0},      // 2.47 % → 2 → 0.4 → 0
        {1440, 50, 10},
        {2779, 96, 19},
        {2793, 97, 19},  // 96.98 % → 97 → 19.4
        {2807, 97, 19},  // 97.47 %
        {2808, 98, 20},  // 97.5 % → 98 → 19.6 → all lit before the end
        {2879, 100, 20},
        {2880, 100, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SegmentedProgress::percentage(c.value, 0, 2880), c.percentage);
        EXPECT_EQ(SegmentedProgress::litSegmentsFor(c.value, 0, 2880), c.segments);
    }
}

TEST(SegmentedProgress, OutOfRangeAndEmptyRangeAreSafe)
{
    EXPECT_EQ(SegmentedProgress::litSegmentsFor(-5, 0, 2880), 0);
    EXPECT_EQ(SegmentedProgress::litSegmentsFor(9999, 0, 2880), 20);
    EXPECT_EQ(SegmentedProgress::litSegmentsFor(5, 10, 10), 0);
}

TEST(SegmentedProgress, PaintsLitSegmentsFromTheLeftWithGaps)
{
    SegmentedProgress bar;
    bar.resize(607, 38);
    bar.setMaxValue(2880);
    bar.setUserValue(1440);
    ASSERT_EQ(bar.litSegments(), 10);

    QImage img(bar.size(), QImage::Format_RGB32);
    bar.render(&img);
    const int y = img.height() / 2;
    // count runs of colour different from the background along the middle row
    int runs = 0;
    bool inRun = false;
    int lastLit = -1;
    const QRgb bg = img.pixel(img.width() - 6, y);
    for (int x = 4; x < img.width() - 4; ++x) {
        const bool lit = img.pixel(x, y) != bg;
        if (lit && !inRun)
            ++runs;
        if (lit)
            lastLit = x;
        inRun = lit;
    }
    EXPECT_EQ(runs, 10);
    // ten of twenty segments: the lit part ends near the middle
    EXPECT_NEAR(lastLit, img.width() / 2, 12);
}

} // namespace
