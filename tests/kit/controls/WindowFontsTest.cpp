// The windows' fonts: one family each, the face drawn, at the height asked for.
#include "kit/controls/WindowFonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// The windows' own fonts name the face that is drawn, and only that one: a face that is not
// installed, or a second family, makes Qt sort every installed font for fallbacks as the first
// window is laid out.
TEST(WindowFonts, NameOneInstalledFace)
{
    const struct
    {
        const char* what;
        QFont font;
        const char* face;
        const char* substitute;
    } cases[] = {{"default", Fonts::defaultFont(), "MS Sans Serif", "Liberation Sans"},
                 {"Courier New 19 bold", Fonts::courierNew(19, true), "Courier New", "Liberation Mono"},
                 {"Courier New 16", Fonts::courierNew(16, false), "Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.font.families().size(), 1) << c.what;
        const QString drawn = QFontInfo(c.font).family();
        EXPECT_EQ(drawn, c.font.families().front()) << c.what;
        EXPECT_TRUE(drawn == QLatin1String(c.face) || drawn == QLatin1String(c.substitute)) << c.what << ": " << drawn.toStdString();
    }
    EXPECT_EQ(Fonts::defaultFont().pixelSize(), 11);
    EXPECT_TRUE(Fonts::courierNew(19, true).bold());
}

} // namespace
