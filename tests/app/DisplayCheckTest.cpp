// Displays the game refuses, and which messages they get.
#include "app/DisplayCheck.h"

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

} // namespace
