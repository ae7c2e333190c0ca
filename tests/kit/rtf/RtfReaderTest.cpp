// The RTF reader: text and code pages, Unicode escapes, formatting scopes, paragraphs, and hostile input.
#include "kit/formstream/Cp1251.h"
#include "kit/rtf/Fonts.h"
#include "kit/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The document's text with blocks joined by '\n'; line separators and no-break spaces kept as they are.
QString textOf(const QTextDocument& document)
{
    QStringList blocks;
    // An empty document still has one block, so it gives an empty string, and an empty paragraph
    // shows up as an extra '\n'.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks.join(u'\n');
}

QString read(const QByteArray& rtf)
{
    // A new document for each fragment, so nothing carries over from one to the next.
    QTextDocument document;
    RtfReader::read(rtf, document);
    return textOf(document);
}

// Character format of the first character of `needle`.
QTextCharFormat formatAt(const QTextDocument& document, const QString& needle)
{
    // Finds the first match and ignores case, so the tests use letters that occur once in their
    // text.
    const QTextCursor found = document.find(needle);
    EXPECT_FALSE(found.isNull()) << needle.toStdString();
    // QTextCursor takes a document it may edit; this one is only moved, so the document stays as
    // it was.
    QTextCursor c(const_cast<QTextDocument*>(&document));
    c.setPosition(found.selectionStart() + 1); // the format of the character before the cursor
    return c.charFormat();
}

struct Fragment
{
    const char* what;
    QByteArray rtf;
    QString text;
};

TEST(RtfReaderTest, ReadsTheTextOfFragments)
{
    const Fragment cases[] = {
        {"escapes in the declared code page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", u"Привет"_s},
        {"a hex digit right after an escape", R"({\rtf1\ansi\ansicpg1251 800\'f5600})", u"800х600"_s},
        {"code page 1251 when none is named", R"({\rtf1 \'e0\'c0})", u"аА"_s},
        {"the font's character set wins", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 X;}{\f1\fcharset0 Y;}}\f0\'e0\f1\'e0})",
         u"аà"_s},
        {"raw 1251 bytes", "{\\rtf1 \xcf\xf0\xe8}", u"При"_s},
        {"\\u with its one fallback", R"({\rtf1\u1055?\u1088?})", u"Пр"_s},
        {"\\uc2 drops two escapes", R"({\rtf1\uc2\u1055\'cf\'cfx})", u"Пx"_s},
        {"\\uc0 drops nothing", R"({\rtf1\uc0\u1055 x})", u"Пx"_s},
        {"negative \\u", R"({\rtf1\u-3913?})", QString(QChar(0xF0B7))},
        {"a surrogate pair", R"({\rtf1\u-10179?\u-8704?})", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"a lone surrogate", R"({\rtf1\u-10179?x})", QString(QChar(0xFFFD)) + u"x"_s},
        {"skipping ends with the group", R"({\rtf1\uc3\u1055{a}b})", u"Пab"_s},
        {"skip count is scoped to its group", R"({\rtf1{\uc0\u1055 a}\u1055?b})", u"ПaПb"_s},
        {"control symbols", R"({\rtf1 a\{b\}c\\d\~e\_f})", u"a{b}c\\d"_s + QChar(0xA0) + u"e"_s + QChar(0x2011) + u"f"_s},
        {"breaks", R"({\rtf1 a\par b\line c\tab d\page e})", u"a\nb"_s + QChar(QChar::LineSeparator) + u"c\td\ne"_s},
        {"the last \\par opens no empty paragraph", R"({\rtf1 a\par b\par })", u"a\nb"_s},
        {"an empty paragraph before it stays", R"({\rtf1 a\par\par})", u"a\n"_s},
        {"line ends in the source are ignored", "{\\rtf1 a\r\nb\nc}", u"abc"_s},
        {"unknown control words", R"({\rtf1 a\foo b\bar-12 c\zz99 d\qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq e})", u"abcde"_s},
        {"ignored destinations", R"({\rtf1{\*\generator x;}{\info{\title T}}{\stylesheet{\s1 H;}}{\*\unk{n}q}{\pict 0a0b}a})", u"a"_s},
        {"an unknown destination without \\* is shown", R"({\rtf1{\mydest x}})", u"x"_s},
        {"field result shown, instruction not", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", u"link"_s},
        {"binary data skipped by length", "{\\rtf1 a\\bin3 {}\\b}", u"ab"_s},
        {"binary data longer than the input", R"({\rtf1 a\bin99999999 bc})", u"a"_s},
        {"hidden text", R"({\rtf1 a{\v b}c})", u"ac"_s},
        {"truncated inside a word", R"({\rtf1 ab\b cd\u)", u"abcd"_s},
        {"truncated inside an escape", R"({\rtf1 a\'c)", u"a"_s},
        {"truncated after a backslash", "{\\rtf1 a\\", u"a"_s},
        {"truncated inside the font table", R"({\rtf1{\fonttbl{\f0 Ari)", u""_s},
        {"unclosed groups", R"({\rtf1 {a{\b b)", u"ab"_s},
        {"text after the document is not read", R"({\rtf1 a}b}}}{\par c)", u"a"_s},
        {"huge numbers", R"({\rtf1\fs99999999999999999999 a\li-99999999999 b\u99999999?c\uc99999999999\u1055 defghijklmnopqrstu})",
         u"ab"_s + QChar(0xFFFD) + u"cПtu"_s},
        {"plain text that is not RTF", "hello\r\nworld \xcf", u"hello\nworld П"_s},
        {"empty input", "", u""_s},
    };
    for (const Fragment& c : cases)
        EXPECT_EQ(read(c.rtf), c.text) << c.what;
}

TEST(RtfReaderTest, GroupsRestoreFormattingAndPlainResetsIt)
{
    // \fs counts half points, so 24 is 12 pt and 32 is 16 pt. The colour table opens with an empty
    // entry 0, which makes \cf1 the dark blue and \cb2 the red.
    QTextDocument document;
    RtfReader::read(R"({\rtf1{\fonttbl{\f0\fswiss Arial Cyr;}{\f1\froman Times New Roman Cyr;}{\f2\fmodern Courier New Cyr;}})"
                    R"({\colortbl;\red0\green0\blue128;\red255\green0\blue0;})"
                    R"(\f1\fs24 a{\b\i\ul\strike\f2\fs32\cf1\cb2 b}c\b d\b0 e\plain f})",
                    document);
    ASSERT_EQ(textOf(document), u"abcdef"_s);

    const QTextCharFormat a = formatAt(document, u"a"_s);
    EXPECT_EQ(a.fontFamilies().toStringList().value(0), u"Liberation Serif"_s);
    EXPECT_DOUBLE_EQ(a.fontPointSize(), 12.0);
    EXPECT_FALSE(a.font().bold());

    const QTextCharFormat b = formatAt(document, u"b"_s);
    EXPECT_EQ(b.fontFamilies().toStringList().value(0), u"Liberation Mono"_s);
    EXPECT_DOUBLE_EQ(b.fontPointSize(), 16.0);
    EXPECT_TRUE(b.font().bold());
    EXPECT_TRUE(b.fontItalic());
    EXPECT_TRUE(b.fontUnderline());
    EXPECT_TRUE(b.fontStrikeOut());
    EXPECT_EQ(b.foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(b.background().color(), QColor(255, 0, 0));

    // "c" follows the closing brace that undoes the whole inner group; "e" follows \b0, which
    // switches off bold alone. Both must look like "a".
    for (const QString& restored : {u"c"_s, u"e"_s}) {
        const QTextCharFormat f = formatAt(document, restored);
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), u"Liberation Serif"_s) << restored.toStdString();
        EXPECT_DOUBLE_EQ(f.fontPointSize(), 12.0);
        EXPECT_FALSE(f.font().bold());
        EXPECT_FALSE(f.fontItalic());
        EXPECT_FALSE(f.fontUnderline());
        // The colour has to be absent, not set to black, so that the text takes the control's own.
        EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
    }
    // Bold set after the inner group closed is a new setting in the outer one, not a remnant of
    // the group.
    EXPECT_TRUE(formatAt(document, u"d"_s).font().bold());
    const QTextCharFormat f = formatAt(document, u"f"_s);
    EXPECT_TRUE(f.fontFamilies().toStringList().isEmpty()); // no default font: the control's own
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 12.0);
}

TEST(RtfReaderTest, DefaultFontAppliesToTextWithoutOne)
{
    QTextDocument document;
    // \deff1 comes before the font table that defines font 1, so the number can be turned into a
    // font only once the table has been read. "a" names no font and "c" follows \plain; both get
    // the default, while \f0 overrides it for "b".
    RtfReader::read(R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Courier New Cyr;}} a\f0 b\plain c})", document);
    EXPECT_EQ(formatAt(document, u"a"_s).fontFamilies().toStringList().value(0), u"Liberation Mono"_s);
    EXPECT_EQ(formatAt(document, u"b"_s).fontFamilies().toStringList().value(0), u"Liberation Sans"_s);
    EXPECT_EQ(formatAt(document, u"c"_s).fontFamilies().toStringList().value(0), u"Liberation Mono"_s);
}

TEST(RtfReaderTest, ParagraphIndentsSpacingAndAlignment)
{
    QTextDocument document;
    // at 144 dots per inch a twip is a tenth of a pixel
    RtfReader::read(R"({\rtf1\pard\fi284\li1440\ri720\sb240\sa120\qc a\par b\pard c\par\qr d\par\qj e\par\ql\fi-200 f})",
                    document, 144.0);
    // Four \par words separate five paragraphs; the text after the last one needs none of its own.
    ASSERT_EQ(document.blockCount(), 5);
    const QTextBlockFormat a = document.findBlockByNumber(0).blockFormat();
    EXPECT_DOUBLE_EQ(a.textIndent(), 28.4);
    EXPECT_DOUBLE_EQ(a.leftMargin(), 144.0);
    EXPECT_DOUBLE_EQ(a.rightMargin(), 72.0);
    EXPECT_DOUBLE_EQ(a.topMargin(), 24.0);
    EXPECT_DOUBLE_EQ(a.bottomMargin(), 12.0);
    EXPECT_EQ(a.alignment(), Qt::AlignHCenter);
    // \pard inside a paragraph: the properties it ends with are the paragraph's
    const QTextBlockFormat bc = document.findBlockByNumber(1).blockFormat();
    EXPECT_EQ(document.findBlockByNumber(1).text(), u"bc"_s);
    EXPECT_DOUBLE_EQ(bc.textIndent(), 0.0);
    EXPECT_DOUBLE_EQ(bc.leftMargin(), 0.0);
    EXPECT_EQ(bc.alignment(), Qt::AlignLeft);
    // \qr stands after the \par that ended "bc", so it affects "d" and not the paragraph before.
    EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignJustify);
    // A negative first-line indent is kept as a hanging one: -200 twips are -20 pixels.
    EXPECT_DOUBLE_EQ(document.findBlockByNumber(4).blockFormat().textIndent(), -20.0);
}

TEST(RtfReaderTest, SpaceBeforeTheFirstParagraphIsDrawn)
{
    // laid out, the first line sits the space lower than without it, as later paragraphs do
    const auto firstLineTop = [](const QByteArray& rtf) {
        // Measures through the layout rather than the block format, because a margin stored in the
        // format need not show above the first line.
        QTextDocument document;
        RtfReader::read(rtf, document, 144.0);
        return document.documentLayout()->blockBoundingRect(document.firstBlock()).top();
    };
    // The top without any space before, including the document's own margin. The other cases are
    // compared with it, so the test does not depend on that margin's size.
    const qreal plain = firstLineTop(R"({\rtf1 a\par b})");
    EXPECT_DOUBLE_EQ(firstLineTop(R"({\rtf1\sb240 a\par b})"), plain + 24.0);
    // The space belongs to the first paragraph alone; the \pard after \par must not take it away
    // again.
    EXPECT_DOUBLE_EQ(firstLineTop(R"({\rtf1\pard\sb240 a\par\pard b})"), plain + 24.0);

    // a second reading into the same document starts from the plain margin again
    QTextDocument document;
    // Leaves 24 pixels of space in the document. If the next reading added to that or kept it, the
    // last comparison would be off by as much.
    RtfReader::read(R"({\rtf1\sb240 a})", document, 144.0);
    RtfReader::read(R"({\rtf1 a})", document, 144.0);
    EXPECT_DOUBLE_EQ(document.documentLayout()->blockBoundingRect(document.firstBlock()).top(), plain);
}

TEST(RtfReaderTest, AnEmptyParagraphIsAsHighAsItsFont)
{
    QTextDocument document;
    RtfReader::read(R"({\rtf1\fs48 a\par\par b})", document);
    ASSERT_EQ(document.blockCount(), 3);
    // The middle paragraph has no characters to carry a font, so the size has to be in the block's
    // own character format: \fs48 gives 24 points.
    EXPECT_DOUBLE_EQ(document.findBlockByNumber(1).charFormat().fontPointSize(), 24.0);
}

TEST(RtfReaderTest, HostileInputStaysBounded)
{
    // a million unclosed groups, then text: shown, with the formatting of the deepest kept level
    QByteArray deep = R"({\rtf1 )";
    // Nothing closes these groups, so neither memory for each level nor recursion may grow with
    // them, and the end of the input has to finish the text.
    deep += QByteArray(1000000, '{');
    deep += R"(\b x)";
    EXPECT_EQ(read(deep), u"x"_s);

    // formatting set beyond the depth bound is undone when the groups close again
    QByteArray nested = R"({\rtf1 )";
    // Opens and closes 50 groups more than the bound. The levels beyond it must still be counted:
    // if they were not, the first 50 closing braces would use up kept levels, the document would
    // end early and " y" would be lost.
    nested += QByteArray(RtfReader::MaxGroupDepth + 50, '{') + R"(\b x)" + QByteArray(RtfReader::MaxGroupDepth + 50, '}');
    nested += " y}";
    QTextDocument document;
    RtfReader::read(nested, document);
    // The blank is text: it follows a closing brace, not a control word that would swallow it as
    // its delimiter.
    ASSERT_EQ(textOf(document), u"x y"_s);
    EXPECT_TRUE(formatAt(document, u"x"_s).font().bold());
    EXPECT_FALSE(formatAt(document, u"y"_s).font().bold());

    // sizes and indents are clamped, so layout stays small
    RtfReader::read(R"({\rtf1\fs2147483647\li2147483647\fi-2147483647\sb99999999999 a})", document);
    EXPECT_LE(formatAt(document, u"a"_s).fontPointSize(), 500.0);
    const QTextBlockFormat block = document.begin().blockFormat();
    EXPECT_LE(block.leftMargin(), 22 * 96.0);
    // The indent was given as negative, so its bound is a lower one.
    EXPECT_GE(block.textIndent(), -22 * 96.0);
    EXPECT_LE(block.topMargin(), 22 * 96.0);

    // a font table of many entries keeps only the first ones
    QByteArray fonts = R"({\rtf1{\fonttbl)";
    // Defines three times as many fonts as are kept, numbered from 0. The text then asks for the
    // last, which was dropped, and for number 1, which was not.
    for (int i = 0; i < 3 * RtfReader::MaxTableEntries; ++i)
        fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    fonts += "}\\f" + QByteArray::number(3 * RtfReader::MaxTableEntries - 1) + " a\\f1 b}";
    RtfReader::read(fonts, document);
    ASSERT_EQ(textOf(document), u"ab"_s);
    // A font number without an entry leaves the text with no family; the reader does not put
    // another font in its place.
    EXPECT_TRUE(formatAt(document, u"a"_s).fontFamilies().toStringList().isEmpty());
    EXPECT_EQ(formatAt(document, u"b"_s).fontFamilies().toStringList().value(0), u"F1"_s);
}

TEST(RtfReaderTest, LoadingReplacesTheWholeContent)
{
    QTextDocument document;
    RtfReader::read(R"({\rtf1\qc\b first\par second})", document);
    // Stands for the user's typing: it adds text at the start and marks the document as modified,
    // and both must be gone after the next reading.
    QTextCursor(&document).insertText(u"typed"_s);
    RtfReader::read(R"({\rtf1 third})", document);
    EXPECT_EQ(textOf(document), u"third"_s);
    // The first reading left its paragraph centred and its text bold; neither may pass into the
    // new content.
    EXPECT_EQ(document.begin().blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_FALSE(formatAt(document, u"third"_s).font().bold());
    // Filling the document is itself an edit, so the flag has to be cleared at the end of the
    // reading.
    EXPECT_FALSE(document.isModified());
}

TEST(RtfReaderTest, CyrillicWindowsFontsShowInLiberationFaces)
{
    const struct
    {
        const char* name;
        const char* face;
    } cases[] = {{"Arial Cyr", "Liberation Sans"}, {"Times New Roman Cyr", "Liberation Serif"}, {"Courier New Cyr", "Liberation Mono"}};
    for (const auto& c : cases) {
        QFont font;
        font.setFamilies(Fonts::rtfFamilies(QString::fromLatin1(c.name), QFont::AnyStyle));
        // QFontInfo tells the font really used, not the one asked for, so this holds only where
        // the Liberation fonts are installed.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.face)) << c.name;
    }
    // other names are kept and fall back by their family hint
    EXPECT_EQ(Fonts::rtfFamilies(u"Verdana"_s, QFont::SansSerif), (QStringList{u"Verdana"_s, u"Liberation Sans"_s}));
}

} // namespace

TEST(RtfCodePage, EveryByteOf1251ReadsAsTheFormStreamDecodesItAndBack)
{
    // \'hh escapes under \ansicpg1251 and plain text that is not RTF; 0x98, which the code page
    // leaves open, is U+0098 in both, so a text read and stored again keeps the byte
    QByteArray escaped = "{\\rtf1\\ansi\\ansicpg1251 ";
    QByteArray plain;
    // An int, because a char-sized counter could never pass 0xFF and end the loop.
    for (int b = 0x80; b <= 0xFF; ++b) {
        escaped += "\\'" + QByteArray::number(b, 16);
        // Only bytes from 0x80 up, so the text cannot begin with the RTF signature and is read as
        // plain text.
        plain += char(b);
    }
    escaped += '}';
    // The form stream's decoder sets the standard; both ways through the reader are measured
    // against it.
    const QString expected = Cp1251::decode(plain);
    EXPECT_EQ(read(escaped), expected);
    EXPECT_EQ(read(plain), expected);
    // The bytes start at 0x80 and each gives one character, so byte 0x98 stands at index 24.
    EXPECT_EQ(expected[0x98 - 0x80], QChar(0x98));
    QByteArray back;
    // Encoding reports failure by its result, so that is asserted before the bytes are compared.
    ASSERT_TRUE(Cp1251::encode(expected, &back));
    EXPECT_EQ(back, plain);
}
