// The scale the program is drawn at: the desktop's where the framed main window fits the screen.
#include "app/ScaleChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleChoice, KeepsTheDesktopsFactorWhereTheFramedWindowFitsElseTheLargestQuarterStepThatFits)
{
    struct Case {
        double desktop;
        QSize screen;
        double chosen;
    };
    const Case cases[] = {
        {1, {1024, 768}, 1},
        {1, {800, 600}, 1},        // fits nowhere, and 1 is the floor
        {2, {2560, 1440}, 2},
        {2, {3840, 2160}, 2},
        {1.5, {2048, 1536}, 1.5},
        {2, {2048, 1536}, 2},
        {2, {1920, 1080}, 1.75},   // 200 % on a full-HD panel: 606 x 2 rows do not fit in 1080
        {3, {1920, 1080}, 1.75},
        {1.5, {1366, 768}, 1.25},  // 150 % on a small laptop
        {1.25, {1366, 768}, 1.25},
        {1.3, {1024, 768}, 1.25},  // 1.3 is no quarter step: the one below it that fits
        {2, {800, 600}, 1},
        {2, {1280, 1024}, 1.5},
        {0.75, {1024, 768}, 0.75}, // a desktop that shrinks: kept where it fits
        {0, {1024, 768}, 1},       // no factor known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktop << " on " << c.screen.width() << "x" << c.screen.height());
        EXPECT_DOUBLE_EQ(ScaleChoice::choose(c.desktop, c.screen), c.chosen);
        // whatever is chosen above 1 fits, and the next quarter step up does not (or is the desktop's)
        if (c.chosen > 1 && c.chosen < c.desktop) {
            EXPECT_TRUE(ScaleChoice::fits(c.chosen, ScaleChoice::MainWindowAtOne, ScaleChoice::FrameAtOne, c.screen));
            EXPECT_FALSE(ScaleChoice::fits(c.chosen + 0.25, ScaleChoice::MainWindowAtOne, ScaleChoice::FrameAtOne, c.screen));
        }
    }
}

TEST(ScaleChoice, FitCountsTheFrameAndRoundsPartPixelsUp)
{
    struct Case {
        double factor;
        QSize window;
        QMargins frame;
        QSize screen;
        bool fits;
    };
    const Case cases[] = {
        {1, {800, 600}, {}, {800, 600}, true},
        {1, {800, 600}, {}, {800, 599}, false},
        {1, {800, 600}, {}, {799, 600}, false},
        {1, {790, 570}, {4, 30, 4, 4}, {800, 600}, false}, // 798 x 604 framed
        {1, {790, 560}, {4, 30, 4, 4}, {800, 600}, true},
        {2, {400, 300}, {}, {800, 600}, true},
        {1.5, {401, 300}, {}, {601, 450}, false}, // 601.5 columns need 602
        {1.5, {401, 300}, {}, {602, 450}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " x " << c.window.width() << "x" << c.window.height() << " on "
                                        << c.screen.width() << "x" << c.screen.height());
        EXPECT_EQ(ScaleChoice::fits(c.factor, c.window, c.frame, c.screen), c.fits);
    }
}

TEST(ScaleChoice, DesktopsFactorIsTheDpiOver96TimesQtsScaleFactorUnlessFixedPerScreen)
{
    struct Case {
        int dpi;
        const char* scaleFactor;
        const char* enableHighDpi;
        const char* screenFactors;
        const char* physicalDpi;
        double factor;
    };
    const Case cases[] = {
        {0, "", "", "", "", 1},
        {96, "", "", "", "", 1},
        {192, "", "", "", "", 2},
        {144, "", "", "", "", 1.5},
        {120, "", "", "", "", 1.25},
        {0, "2", "", "", "", 2},
        {192, "1.5", "", "", "", 3},
        {192, "", "0", "", "", 1},    // scaling switched off: the dpi does not scale
        {192, "2", "0", "", "", 2},   // but QT_SCALE_FACTOR still does
        {192, "x", "", "", "", 2},    // a scale factor that is no number is not used
        {192, "-1", "", "", "", 2},
        {192, "", "", "2", "", 0},    // the user's per-screen factors are left alone
        {192, "", "", "", "1", 0},
        {192, "", "", "", "0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, QT_SCALE_FACTOR '" << c.scaleFactor << "', enable '"
                                        << c.enableHighDpi << "', screens '" << c.screenFactors << "', physical '"
                                        << c.physicalDpi << "'");
        EXPECT_DOUBLE_EQ(ScaleChoice::desktopFactor(c.dpi, c.scaleFactor, c.enableHighDpi, c.screenFactors, c.physicalDpi),
                         c.factor);
    }
}

TEST(ScaleChoice, XftDpiIsReadFromTheServersResourceString)
{
    struct Case {
        const char* resources;
        int dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xft.dpi: 120", 120},
        {"Xft.dpi:\t96.0\n", 96},
        {"", 0},
        {"Xcursor.size:\t48\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-5\n", 0},
        {"Xft.dpix:\t192\n", 0},
        {"Xft.dpi", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        EXPECT_EQ(ScaleChoice::xftDpi(c.resources), c.dpi);
    }
}

TEST(ScaleChoice, ScaleFactorSettingMakesQtDrawAtTheChosenFactor)
{
    struct Case {
        double chosen, desktop, given, setting;
    };
    // Qt draws at (desktop / given) x setting
    const Case cases[] = {{1.75, 2, 1, 0.875}, {1.25, 1.5, 1, 1.25 / 1.5}, {1.75, 3, 1.5, 0.875}, {1, 2, 2, 1}};
    for (const Case& c : cases) {
        const double setting = ScaleChoice::scaleFactorSetting(c.chosen, c.desktop, c.given);
        EXPECT_DOUBLE_EQ(setting, c.setting);
        EXPECT_DOUBLE_EQ(c.desktop / c.given * setting, c.chosen);
    }
}

} // namespace
