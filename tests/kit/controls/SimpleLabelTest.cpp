// The simple label: wrapping within its width, and the edit-control rule for partial lines.
#include "kit/controls/SimpleLabel.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Supplies the fixed font for tests of how a label splits its caption into lines and which of
// those lines it shows. Widths and heights are measured with the label's own font rather than
// assumed.
QFont monoFont()
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(19);
    f.setBold(true);
    return f;
}

TEST(SimpleLabel, WrapsWordsWithinItsWidthAndBreaksAtLineEnds)
{
    SimpleLabel label;
    label.setFont(monoFont());
    label.resize(141, 101);
    label.setWordWrap(true);
    label.setCaption(QStringLiteral("Игра окончена. Сыграем еще раз?"));
    const QStringList lines = label.wrappedLines();
    ASSERT_GE(lines.size(), 3);
    const QFontMetrics fm(label.font());
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), 141) << line.toStdString();
    // Joining with single spaces restores the caption, so a wrap drops just the space it breaks at
    // and loses no word.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("Игра окончена. Сыграем еще раз?"));

    // CR LF counts as one break, and a lone CR or LF as one each, giving four lines.
    label.setCaption(QStringLiteral("a\r\nb\rc\nd"));
    EXPECT_EQ(label.wrappedLines(), (QStringList{"a", "b", "c", "d"}));
}

TEST(SimpleLabel, HidesALastLineThatWouldBeOnlyPartlyVisible)
{
    SimpleLabel label;
    label.setFont(monoFont());
    const int lineHeight = QFontMetrics(label.font()).height();
    // Room for two and a half lines: the third is listed until partial lines are hidden.
    label.resize(400, lineHeight * 2 + lineHeight / 2);
    label.setCaption(QStringLiteral("one\r\ntwo\r\nthree"));
    EXPECT_EQ(label.visibleLines().size(), 3);
    label.setHidePartialLines(true);
    EXPECT_EQ(label.visibleLines(), (QStringList{"one", "two"}));
}

} // namespace
