// Text notation of the form stream: exact text, round trips, normalisation, syntax errors with line numbers.
#include "support/StreamBytes.h"

#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"
#include "kit/formstream/FormWriter.h"

#include <gtest/gtest.h>

using streamtest::B;
using streamtest::S;

namespace {

// Checks the conversion between a binary form stream and its text notation, in both directions.
// Small forms are built as FormObject values and written by FormWriter, or spelt out as raw bytes
// or text; they then pass through FormText and the results are compared exactly. Some tests demand
// that nothing changes on the way, others that differing spellings settle on one form after the
// first pass. The rest cover how a caller's typing picks signed or unsigned numbers, and which
// line and message a refused text reports.
FormValue collection(std::vector<FormProperties> items) { return FormValue::fromItems(std::move(items)); }

FormObject sampleObject()
{
    FormObject root;
    root.className = "TForm7";
    root.name = "Form7";
    // The order here is the order of the lines in the expected text. Each value needs a different
    // notation: the Cyrillic caption fits 1251 and becomes byte codes, while the é of Note has no
    // 1251 byte and forces wide text. List holds an item with an empty collection, then an item
    // with no properties.
    root.properties = {
        {"Tag", FormValue::fromInteger(-5)},
        {"Caption", FormValue::fromText(QString::fromUtf8("Помощь"))},
        {"Hint", FormValue::fromBytes("It's\r\n")},
        {"Note", FormValue::fromText(QString::fromUtf8("né"))},
        {"Flag", FormValue::fromBoolean(true)},
        {"Cmd", FormValue::fromIdentifier("mcSelect")},
        {"Big", FormValue::fromUnsigned(4294967295u)},
        {"List", collection({{{"MacroBack", collection({})}}, {}})},
    };
    FormObject docs;
    // The name is left empty, so the text must read "object TDocs" with no colon.
    docs.className = "TDocs";
    docs.properties = {{"Selected", FormValue::fromInteger(0)}};
    root.children.push_back(docs);
    return root;
}

TEST(FormText, WritesTheNotation)
{
    // Bytes above 127 appear as decimal codes, so П, 0xCF in 1251, is #207. The é is written #0233
    // with four digits: the padding marks a wide character, where #233 would be read as a 1251
    // byte. A quote inside a string is doubled, and the last item's end shares its line with the
    // closing bracket.
    const QByteArray expected =
        "object Form7: TForm7\n"
        "  Tag = -5\n"
        "  Caption = #207#238#236#238#249#252\n"
        "  Hint = 'It''s'#13#10\n"
        "  Note = 'n'#0233\n"
        "  Flag = True\n"
        "  Cmd = mcSelect\n"
        "  Big = 4294967295\n"
        "  List = <\n"
        "    item\n"
        "      MacroBack = <>\n"
        "    end\n"
        "    item\n"
        "    end>\n"
        "  object TDocs\n"
        "    Selected = 0\n"
        "  end\n"
        "end\n";
    const QByteArray binary = FormWriter::writeForm(sampleObject());
    EXPECT_EQ(FormText::formBinaryToText(binary), expected);
    // Comparing with the writer's own bytes, not merely converting back, ties the text to what
    // FormWriter produces.
    EXPECT_EQ(FormText::formTextToBinary(expected), binary);
}

TEST(FormText, LongStringsAreSplitOverLinesJoinedByPlus)
{
    FormObject o;
    o.className = "TDocCollectionItem";
    // A hundred characters are too many for one line: the first piece takes 63 and the second the
    // remaining 37. With more than one piece the value starts on a line of its own below the name.
    o.properties = {{"RTF", FormValue::fromBytes(QByteArray(100, 'a'))}};
    const QByteArray text = FormText::formObjectToText(o);
    EXPECT_EQ(text, "object TDocCollectionItem\n"
                    "  RTF =\n"
                    "    '" + QByteArray(63, 'a') + "' +\n"
                    "    '" + QByteArray(37, 'a') + "'\n"
                    "end\n");
    const FormObject back = FormText::formObjectFromText(text);
    // Must be an ASSERT, since the next line indexes the first property.
    ASSERT_EQ(back.properties.size(), 1u);
    EXPECT_EQ(back.properties[0].second.bytes, QByteArray(100, 'a'));
}

// Values whose binary form must come back byte for byte from the text.
TEST(FormText, BinaryToTextToBinaryKeepsEveryByteTheWriterProduces)
{
    // All 256 byte values bring in control characters, the quote and the upper half of 1251. At
    // 256 bytes the string is also one longer than a single length byte can count, so the copy cut
    // to 255 tests the other side of that limit.
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    QString wideLow;  // wide text whose units are all below 256
    // The unit 0xE9 has no 1251 byte, which keeps the whole string wide. The quote and the zero
    // unit are there because neither can stand as it is between quotes.
    for (char16_t u : {u'c', u'a', u'f', char16_t(0xE9), char16_t(0x80), u'\'', char16_t(0)})
        wideLow.append(QChar(u));
    // The integers sit at the edges of the stored sizes: 200 is too big for a signed byte, and
    // -32769 is one below what two bytes hold. A lone surrogate, 0xDC00, is not valid UTF-16, yet
    // its unit has to survive. Empty byte text and empty wide text must stay distinct kinds.
    const FormValue values[] = {
        FormValue::fromBytes(allBytes),
        FormValue::fromBytes(allBytes.left(255)),
        FormValue::fromBytes(QByteArray(5000, '\'')),
        FormValue::fromBytes({}),
        FormValue::fromText(wideLow),
        FormValue::fromText(QString::fromUtf8("Ключ ĳ 𝄞")),
        FormValue::fromText(QString(QChar(0xDC00))),
        FormValue::fromWideText(QStringLiteral("abc")),  // wide text that 1251 could hold keeps its kind
        FormValue::fromWideText(QString::fromUtf8("Ж\xC3\xA9")),
        FormValue::fromWideText(QString()),
        FormValue::fromInteger(-2147483647 - 1),
        FormValue::fromInteger(-32769),
        FormValue::fromInteger(200),
        FormValue::fromUnsigned(2147483648u),
        FormValue::fromUnsigned(4294934528u),  // -32768 as a signed pattern
        FormValue::fromUnsigned(5),
        FormValue::fromBoolean(false),
        FormValue::fromIdentifier("Form7.RichEdit1"),
        collection({{{"Cmd", FormValue::fromIdentifier("mcSleep")}, {"mSeconds", FormValue::fromInteger(0)}},
                    {{"X", collection({{}, {}})}}}),
    };
    for (const FormValue& v : values) {
        FormObject o;
        o.className = "TX";
        // The names "end" and "object" are also words of the notation. Placed after the value,
        // they check that the parser takes them as property names when an equals sign follows, and
        // that it stopped reading the value at the right place.
        o.properties = {{"Value", v}, {"end", FormValue::fromInteger(1)}, {"object", FormValue::fromInteger(2)}};
        const QByteArray binary = FormWriter::writeForm(o);
        const QByteArray text = FormText::formBinaryToText(binary);
        // Cut to 300 characters because the 5000 quotes would otherwise flood a failure message.
        SCOPED_TRACE(text.left(300).toStdString());
        EXPECT_EQ(FormText::formTextToBinary(text), binary);
    }
}

struct NormalCase {
    const char* what;
    QByteArray text;
    // Only the kind byte and its data; the test adds the header, the property name and the closing
    // zeros around it.
    QByteArray valueBytes;  // the value as written
};

TEST(FormText, OtherInputIsNormalisedOnceAndThenStable)
{
    // The first number of each result is the kind. Ж is code 1046 and becomes kind 6, length 1,
    // byte 0xC6, whereas é becomes kind 18 with a four-byte count and the unit E9 00, low byte
    // first. In the one-line collection, 14 opens the list, each 1 before an item opens it, and
    // zeros close the two items and the list.
    const NormalCase cases[] = {
        {"1251 character as a wide code", "object TX\n A = #1046\nend", B({6, 1, 0xC6})},
        {"UTF-8 Cyrillic in quotes", "object TX\n A = 'Ж'\nend", B({6, 1, 0xC6})},
        {"UTF-8 without a 1251 byte", "object TX\n A = 'é'\nend", B({18, 1, 0, 0, 0, 0xE9, 0})},
        {"padded byte code", "object TX\n A = #0065\nend", B({6, 1, 'A'})},
        {"string pieces", "object TX\n A = 'a' + 'b'#13 +\n 'c'\nend", B({6, 4, 'a', 'b', 13, 'c'})},
        {"leading zeros", "object TX\n A = -0007\nend", B({2, 0xF9})},
        {"unsigned", "object TX\n A = 4294967295\nend", B({4, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"keywords in any case", "OBJECT TX\n A = TRUE\nEND", B({9})},
        {"collection on one line", "object TX A = < item B = 1 end item end > end", B({14, 1, 1, 'B', 2, 1, 0, 1, 0, 0})},
        {"byte order mark", "\xEF\xBB\xBFobject TX\n A = 1\nend", B({2, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray b1 = FormText::formTextToBinary(c.text);
        // The zero after the class name is the empty object name. The two at the end close the
        // property list and the list of owned objects.
        EXPECT_EQ(b1, QByteArray("TPF0") + S("TX") + B({0}) + S("A") + c.valueBytes + B({0, 0}));
        const QByteArray t1 = FormText::formBinaryToText(b1);
        EXPECT_EQ(FormText::formTextToBinary(t1), b1);
        // The first text may differ from the input, but from then on both binary and text must
        // stay fixed.
        EXPECT_EQ(FormText::formBinaryToText(FormText::formTextToBinary(t1)), t1);
    }
    // Binary input our writer would not produce normalises the same way.
    const QByteArray head = QByteArray("TPF0") + S("TX") + B({0}) + S("A");
    // The first pair holds 5 in four bytes and comes back in one. The second has a four-byte
    // length for a single character and comes back with a one-byte length. In the third, 0x0416 is
    // Ж, which 1251 could hold, and it still stays wide.
    const std::pair<QByteArray, QByteArray> binaries[] = {
        {B({4, 5, 0, 0, 0}), B({2, 5})},
        {B({12, 1, 0, 0, 0, 'x'}), B({6, 1, 'x'})},
        {B({18, 1, 0, 0, 0, 0x16, 0x04}), B({18, 1, 0, 0, 0, 0x16, 0x04})},  // wide text keeps its kind
    };
    for (const auto& [in, out] : binaries) {
        const QByteArray b1 = FormText::formTextToBinary(FormText::formBinaryToText(head + in + B({0, 0})));
        EXPECT_EQ(b1, head + out + B({0, 0}));
        EXPECT_EQ(FormText::formTextToBinary(FormText::formBinaryToText(b1)), b1);
    }
}

// A caller's typing: Delay unsigned, Index signed, every other name unknown.
FormIntegerType callerTyping(const QByteArray& name)
{
    return formIntegerTypeIn({{"Delay", FormIntegerType::Unsigned}, {"Index", FormIntegerType::Signed}}, name);
}

// Each integer is shown as the caller's typing types its name, whatever kind it was stored in,
// inside collection items too; without a typing, as its kind reads.
TEST(FormText, IntegersAreShownByTheCallersTyping)
{
    struct Case {
        const char* name;
        QByteArray stored;
        QByteArray typed;    // shown with the caller's typing
        QByteArray untyped;  // shown with none
    };
    // The bytes 00 28 6B EE, low byte first, make 0xEE6B2800: 4000000000 unsigned, or less
    // 4294967296, -294967296. Untyped, kind 4 reads as signed when the negative value really needs
    // four bytes, as this one does. FF FF 80 00 as a number would be -32768, which fits two bytes,
    // so it reads as 4294934528 instead.
    const Case cases[] = {
        {"Delay", B({4, 0x00, 0x28, 0x6B, 0xEE}), "4000000000", "-294967296"},
        {"Delay", B({2, 0xFF}), "4294967295", "-1"},
        {"Delay", B({3, 0xFE, 0xFF}), "4294967294", "-2"},
        {"Index", B({4, 0xFF, 0xFF, 0xFF, 0xFF}), "-1", "4294967295"},
        {"Index", B({4, 0x00, 0x80, 0xFF, 0xFF}), "-32768", "4294934528"},
        {"Other", B({4, 0xFF, 0xFF, 0xFF, 0xFF}), "4294967295", "4294967295"},  // kind 4 holding what 2 would is unsigned
        {"Other", B({2, 0xFF}), "-1", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.typed).toStdString());
        // The integer sits in the only item of collection L. Four zeros follow it, closing in turn
        // the item, the collection, the form's properties and its owned objects.
        const QByteArray item = QByteArray("TPF0") + S("TX") + B({0}) + S("L") + B({14, 1}) + S(c.name) + c.stored + B({0, 0, 0, 0});
        const QByteArray text = FormText::formBinaryToText(item, callerTyping);
        // Both directions get the typing, as the text alone does not say whether a name is signed.
        EXPECT_TRUE(text.contains("      " + QByteArray(c.name) + " = " + c.typed + "\n")) << text.constData();
        // and the text gives the same value back
        EXPECT_EQ(FormText::formBinaryToText(FormText::formTextToBinary(text, callerTyping), callerTyping), text);
        const QByteArray untyped = FormText::formBinaryToText(item);
        EXPECT_TRUE(untyped.contains("      " + QByteArray(c.name) + " = " + c.untyped + "\n")) << untyped.constData();
        // the pull reader types what it reads the same way
        FormReader reader(item);
        // Set before anything is read, so that the object already carries typed integers;
        // formObjectToText is then given no typing of its own.
        reader.setIntegerTyping(callerTyping);
        reader.readSignature();
        EXPECT_EQ(FormText::formObjectToText(reader.readObject()), text);
    }
}

// A number outside its name's type is refused where the typing knows the name, kept where it does not.
TEST(FormText, NumbersOutsideTheirTypeAreRefused)
{
    const struct {
        QByteArray text;
        int line;
        const char* message;
    } cases[] = {
        {"object TX\n  Index =\n    4294967295\nend", 3, "Index is signed: an integer outside -2147483648..2147483647"},
        {"object TX\n  Delay = -1\nend", 2, "Delay is unsigned: an integer outside 0..4294967295"},
        {"object TX\n  L = <\n    item\n      Delay = -5\n    end>\nend", 4, "Delay is unsigned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            FormText::formTextToBinary(c.text, callerTyping);
            ADD_FAILURE() << "accepted";
        } catch (const FormStreamError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The same texts pass without a typing, because -5, -1 and 4294967295 all lie within the
        // untyped range of -2147483648 to 4294967295.
        EXPECT_NO_THROW(FormText::formTextToBinary(c.text));
    }
}

struct BrokenCase {
    QByteArray text;
    int line;
    // A fragment is enough, as the test searches for it within the full message.
    const char* message;
};

TEST(FormText, SyntaxErrorsNameTheLine)
{
    const BrokenCase cases[] = {
        {"", 1, "expected 'object', found the end of the text"},
        {"object TX\n  A = 'abc\nend", 2, "unterminated string"},
        {"object TX\n  A 1\nend", 2, "expected 'Name = value', 'object' or 'end', found 'A'"},
        {"object TX\n  A = \n  >\nend", 3, "expected a value, found '>'"},
        {"object TX\n  A = 1\n", 3, "expected 'Name = value', 'object' or 'end', found the end of the text"},
        {"object TX\n\n  A = 99999999999\nend", 3, "an integer outside -2147483648..4294967295"},
        {"object TX\n  A = -2147483649\nend", 2, "an integer outside"},
        {"object TX\n  A = #70000\nend", 2, "character code above 65535"},
        {"object TX\n  A = #\nend", 2, "expected a character code after '#'"},
        {"object TX\n  A = 'a' +\nend", 3, "expected a string after '+', found 'end'"},
        {"object TX\n  A = <\n    B = 1\n  >\nend", 3, "expected 'item' or '>', found 'B'"},
        {"object TX\n  A = <\n    item\n      B = 1\n  >\nend", 5, "expected 'Name = value' or 'end', found '>'"},
        {"object TX\n  object TY\n  end\n  A = 1\nend", 4, "values must come before the owned objects"},
        {"object TX\nend\nend", 3, "expected the end of the text after the last 'end'"},
        {"object TX\n  A = 'x\x01y'\nend", 2, "control character 1 in a string"},
        {"object TX\n  A = '\xC3('\nend", 2, "invalid UTF-8"},
        {"object TX\n  A = 1\n  \xD0\x96 = 2\nend", 3, "unexpected byte 208"},
        {"object TX\n  A = ;\nend", 2, "unexpected character ';'"},
        {"object TX: 5\nend", 1, "expected a class name, found number 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            FormText::formTextToBinary(c.text);
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const FormStreamError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(FormText, NestingIsBounded)
{
    QByteArray deep = "object TX\n A = ";
    for (int i = 0; i < 5000; ++i)
        deep += "< item B = ";
    deep += "1";
    try {
        FormText::formTextToBinary(deep);
        ADD_FAILURE() << "accepted";
    } catch (const FormStreamError& e) {
        EXPECT_NE(std::string(e.what()).find("nesting deeper than"), std::string::npos) << e.what();
        EXPECT_EQ(e.line(), 2);
    }
}

} // namespace
