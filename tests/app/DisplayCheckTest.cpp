// Displays the game refuses, and which messages they get.
#include "app/DisplayCheck.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

struct DisplayCase {
    int bits;
    QSize size;
    bool colourMessage;
    bool sizeMessage;
};

TEST(DisplayCheck, RefusesTooFewColoursAndTooSmallScreensIndependently)
{
    const DisplayCase cases[] = {
        {16, {800, 600}, false, false},
        {32, {1920, 1080}, false, false},
        {8, {1024, 768}, true, false},
        {32, {800, 599}, false, true},
        {32, {799, 600}, false, true},
        {15, {640, 480}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.size.width() << "x" << c.size.height());
        const auto messages = DisplayCheck::Messages(c.bits, c.size);
        ASSERT_EQ(messages.size(), size_t(c.colourMessage) + size_t(c.sizeMessage));
        if (c.colourMessage) {
            EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Эта программа использует 16-разрядный цвет (High color).\r\n")));
        }
        if (c.sizeMessage) {
            EXPECT_TRUE(messages.back().startsWith(QStringLiteral("Эта программа использует разрешение экрана 800х600.\r\n")));
        }
    }
}

TEST(DisplayCheck, BitsPerPixelComeFromThePixmapFormatOfTheDepth)
{
    // as an X server lists them
    const std::vector<std::pair<int, int>> formats = {{1, 1}, {4, 8}, {8, 8}, {15, 16}, {16, 16}, {24, 32}, {32, 32}};
    struct Case {
        int depth;
        int bits;
        bool refused;
    };
    const Case cases[] = {{15, 16, false}, {16, 16, false}, {24, 32, false}, {8, 8, true}, {4, 8, true}, {30, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(DisplayCheck::BitsPerPixel(c.depth, formats), c.bits);
        EXPECT_EQ(DisplayCheck::Messages(DisplayCheck::BitsPerPixel(c.depth, formats), {800, 600}).size(), size_t(c.refused));
    }
}

TEST(DisplayCheck, RefusalBoxHasTheCaptionAndOneButtonReadingOK)
{
    const auto box = DisplayCheck::RefusalBox(QStringLiteral("Текст"));
    EXPECT_EQ(box->windowTitle(), DisplayCheck::Caption);
    EXPECT_EQ(box->text(), QStringLiteral("Текст"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    ASSERT_EQ(box->buttons().size(), 1);
    // Cyrillic, as the text asks for it
    EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("ОК"));
}

} // namespace
