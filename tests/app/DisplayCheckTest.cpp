// Displays the game refuses, and which messages they get.
#include "app/DisplayCheck.h"
#include "app/PlatformChoice.h"

#include "kit/platform/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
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
        const auto messages = DisplayCheck::messages(c.bits, c.size);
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
        EXPECT_EQ(DisplayCheck::bitsPerPixel(c.depth, formats), c.bits);
        EXPECT_EQ(DisplayCheck::messages(DisplayCheck::bitsPerPixel(c.depth, formats), {800, 600}).size(), size_t(c.refused));
    }
}

TEST(DisplayCheck, RefusalBoxHasTheCaptionAndOneButtonReadingOK)
{
    const auto box = DisplayCheck::refusalBox(QStringLiteral("Текст"));
    EXPECT_EQ(box->windowTitle(), DisplayCheck::Caption);
    EXPECT_EQ(box->text(), QStringLiteral("Текст"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    ASSERT_EQ(box->buttons().size(), 1);
    // Cyrillic, as the text asks for it
    EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("ОК"));
}

// Boxes come one after the other; one shown when the program is asked to end closes by itself,
// and none comes after that.
TEST(DisplayCheck, RefusalsComeInTurnAndStopWhenTheProgramIsAskedToEnd)
{
    const std::vector<QString> messages = DisplayCheck::messages(8, {640, 480});
    ASSERT_EQ(messages.size(), 2u);
    std::vector<QString> seen;
    QMessageBox* last = nullptr;
    int ticksAfterTheEnd = 0;
    bool leftOpen = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box == last && Application::terminated() && ++ticksAfterTheEnd == 50) {
            leftOpen = true; // a second after the request: close it for the test to go on
            box->button(QMessageBox::Ok)->click();
        }
        if (!box || box == last)
            return;
        last = box;
        seen.push_back(box->text());
        if (seen.size() == 1)
            box->button(QMessageBox::Ok)->click(); // the user closes the first
        else
            Application::terminate(); // a logout comes while the second is up
    });
    user.start(20);

    ASSERT_FALSE(Application::terminated());
    EXPECT_TRUE(DisplayCheck::refuseAll(messages));
    EXPECT_EQ(seen, messages);
    EXPECT_FALSE(leftOpen) << "the box stayed open after the program was asked to end";
    EXPECT_TRUE(Application::terminated());

    seen.clear();
    last = nullptr;
    EXPECT_TRUE(DisplayCheck::refuseAll(messages));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(DisplayCheck::refuseAll({}));
}

struct PlatformCase {
    const char* chosen;
    const char* display;
    const char* wayland;
    const char* platform; // "" leaves Qt's own choice
};

TEST(PlatformChoice, RunsOnAnOfferedXServerAndLeavesTheUsersChoiceAlone)
{
    const PlatformCase cases[] = {
        // a Wayland session with XWayland: X first, Wayland if the X server cannot be reached
        {"", ":0", "wayland-0", "xcb;wayland"},
        // an X session
        {"", ":1", "", "xcb"},
        // Wayland only: Qt finds it by itself
        {"", "", "wayland-0", ""},
        // nothing at all: the program says so before Qt is asked
        {"", "", "", ""},
        // the user's choice stands
        {"wayland", ":0", "wayland-0", ""},
        {"offscreen", ":0", "", ""},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + "|" + c.display + "|" + c.wayland);
        EXPECT_EQ(PlatformChoice::platformFor(c.chosen, c.display, c.wayland), QByteArray(c.platform));
    }
}

} // namespace
