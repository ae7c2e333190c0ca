// Binary form stream: byte layouts of every kind, the reader's checks on damaged data, item-by-item reading.
#include "support/StreamBytes.h"

#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormWriter.h"

#include <gtest/gtest.h>

#include <limits>

using streamtest::B;
using streamtest::S;

namespace {

// Shorthand for a collection value. Each element of items is one item, itself an ordered list of
// name and value pairs, and an item may be empty.
FormValue collection(std::vector<FormProperties> items) { return FormValue::fromItems(std::move(items)); }

// Declared ahead because the two comparisons call each other: a collection value compares its
// items' properties, and each property compares its value.
bool sameValue(const FormValue& a, const FormValue& b);

// Compares pair by pair in order, so the same properties in another order count as different. The
// size check comes first because the loop indexes b by a's length.
bool sameProperties(const FormProperties& a, const FormProperties& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first || !sameValue(a[i].second, b[i].second))
            return false;
    }
    return true;
}

// Compares the type and then just the member that the type uses; whatever the other members hold
// is ignored. Nested collections are followed to their full depth.
bool sameValue(const FormValue& a, const FormValue& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case FormValue::Type::Integer: return a.integer == b.integer;
    case FormValue::Type::Boolean: return a.boolean == b.boolean;
    // Both types keep their content in bytes; the type check above already tells a string from an
    // identifier with the same letters.
    case FormValue::Type::Bytes: case FormValue::Type::Identifier: return a.bytes == b.bytes;
    case FormValue::Type::Text: return a.text == b.text;
    case FormValue::Type::Collection:
        if (a.items.size() != b.items.size())
            return false;
        for (size_t i = 0; i < a.items.size(); ++i) {
            if (!sameProperties(a.items[i], b.items[i]))
                return false;
        }
        return true;
    }
    return false;
}

// Writes one bare value with a fresh writer, without the signature or an object around it, so the
// expected bytes start at the value's kind.
QByteArray written(const FormValue& v)
{
    FormWriter w;
    w.writeValue(v);
    return w.data();
}

struct IntegerCase {
    qint64 value;  // as given to the writer (values from 2^31 up as unsigned)
    QByteArray bytes;
};

TEST(FormStreamLayout, IntegersTakeTheSmallestKindAndReadBackUnchanged)
{
    // The first byte is the kind: 2, 3 and 4 hold 8, 16 and 32 bits, signed and low byte first.
    // 128 needs kind 3 because 0x80 in one byte already means -128, and -129 is 0xFF7F, stored as
    // 7F FF. 3000000000 is 0xB2D05E00, stored as 00 5E D0 B2.
    const IntegerCase cases[] = {
        {0, B({2, 0})},
        {127, B({2, 0x7F})},
        {-128, B({2, 0x80})},
        {128, B({3, 0x80, 0})},
        {-129, B({3, 0x7F, 0xFF})},
        {32767, B({3, 0xFF, 0x7F})},
        {-32768, B({3, 0x00, 0x80})},
        {32768, B({4, 0x00, 0x80, 0, 0})},
        {-32769, B({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {std::numeric_limits<qint32>::max(), B({4, 0xFF, 0xFF, 0xFF, 0x7F})},
        {std::numeric_limits<qint32>::min(), B({4, 0, 0, 0, 0x80})},
        {2147483648LL, B({4, 0, 0, 0, 0x80})},
        {4294967295LL, B({4, 0xFF, 0xFF, 0xFF, 0xFF})},
        {3000000000LL, B({4, 0x00, 0x5E, 0xD0, 0xB2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        FormWriter w;
        if (c.value > std::numeric_limits<qint32>::max())
            w.writeUnsigned(quint32(c.value));
        else
            w.writeInteger(qint32(c.value));
        EXPECT_EQ(w.data(), c.bytes);

        FormReader r(c.bytes);
        // 2147483648 and the smallest qint32 have the same bytes, so the reading method decides
        // which of the two comes back.
        if (c.value > std::numeric_limits<qint32>::max())
            EXPECT_EQ(r.readUnsigned(), quint32(c.value));
        else
            EXPECT_EQ(r.readInteger(), qint32(c.value));
        EXPECT_TRUE(r.atEnd());
        // through a stored value and back: the same kind
        FormReader asValue(c.bytes);
        // 4294967295 shares its four bytes with -1. If the stored value became a plain -1, the
        // smallest-kind rule would write it back as 2, 0xFF, so this checks that the four-byte
        // kind survives.
        EXPECT_EQ(written(asValue.readValue()), c.bytes);
    }
}

TEST(FormStreamLayout, StringsSwitchToLongAt256BytesAndKeepEveryByte)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    // 255 is the largest length that fits the single length byte of kind 6. One byte more needs
    // kind 12, whose four-byte length stores 256 as 00 01 00 00.
    const QByteArray b255 = all.left(255);
    EXPECT_EQ(written(FormValue::fromBytes(b255)), B({6, 255}) + b255);
    EXPECT_EQ(written(FormValue::fromBytes(all)), B({12, 0x00, 0x01, 0, 0}) + all);
    EXPECT_EQ(written(FormValue::fromBytes({})), B({6, 0}));

    for (const QByteArray& bytes : {b255, all, QByteArray()}) {
        FormReader r(written(FormValue::fromBytes(bytes)));
        EXPECT_EQ(r.readBytes(), bytes);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(FormStreamLayout, TextIs1251WhenItCanBeAndWideOtherwise)
{
    // "Жа€" has 1251 bytes; "é" (U+00E9) and "ĳ" (U+0133) have none.
    EXPECT_EQ(written(FormValue::fromText(QString::fromUtf8("Жа€"))), B({6, 3, 0xC6, 0xE0, 0x88}));
    // One character outside 1251 turns the whole text wide, even the plain 'a'. The four-byte
    // length counts 16-bit units, so 2 stands for four bytes of data.
    EXPECT_EQ(written(FormValue::fromText(QString::fromUtf8("aé"))), B({18, 2, 0, 0, 0, 'a', 0, 0xE9, 0}));
    const QString surrogate = QString(QChar(0xD800));  // a lone surrogate survives as a unit
    EXPECT_EQ(written(FormValue::fromText(surrogate)), B({18, 1, 0, 0, 0, 0x00, 0xD8}));

    FormReader wide(B({18, 2, 0, 0, 0, 'a', 0, 0x33, 0x01}));
    EXPECT_EQ(wide.readText(), QString::fromUtf8("aĳ"));
    FormReader bytes(B({6, 2, 0xC6, 0x98}));
    // Byte 0x98 has no character in 1251; it must come back as U+0098 instead of being dropped or
    // replaced.
    EXPECT_EQ(bytes.readText(), QString::fromUtf8("Ж") + QChar(0x98));
    FormReader noBytes(B({18, 0, 0, 0, 0}));
    // Wide text is refused as bytes even when it is empty, so the kind decides and not the
    // content.
    EXPECT_THROW(noBytes.readBytes(), FormStreamError);
}

TEST(FormStreamLayout, IdentifiersBooleansAndCollections)
{
    // An identifier is kind 7 followed by a name with its length byte, and dots may join several
    // parts. Booleans have no data after the kind: 8 is false and 9 is true.
    EXPECT_EQ(written(FormValue::fromIdentifier("mcSleep")), B({7}) + S("mcSleep"));
    EXPECT_EQ(written(FormValue::fromIdentifier("Form7.RichEdit1")), B({7}) + S("Form7.RichEdit1"));
    EXPECT_EQ(written(FormValue::fromBoolean(false)), B({8}));
    EXPECT_EQ(written(FormValue::fromBoolean(true)), B({9}));
    EXPECT_EQ(written(collection({})), B({14, 0}));

    // A stored document list: one item with an empty macro, a title, Visible false; then an mcSleep item.
    const FormValue list = collection({
        {{"Title", FormValue::fromBytes("Abc")}, {"MacroBack", collection({})}, {"Visible", FormValue::fromBoolean(false)}},
        {{"Cmd", FormValue::fromIdentifier("mcSleep")}, {"mSeconds", FormValue::fromInteger(0)}},
    });
    // A 1 opens an item, and a 0 closes an item or the collection. After Visible, the bytes 8, 0,
    // 1 are the value false, the end of the first item and the start of the second. After
    // mSeconds, 2, 0 is the integer zero, the next 0 ends the item and the last ends the
    // collection.
    const QByteArray expected = B({14, 1}) + S("Title") + B({6}) + S("Abc") + S("MacroBack") + B({14, 0})
        + S("Visible") + B({8, 0, 1}) + S("Cmd") + B({7}) + S("mcSleep") + S("mSeconds") + B({2, 0, 0, 0});
    EXPECT_EQ(written(list), expected);

    FormReader r(expected);
    EXPECT_TRUE(sameValue(r.readValue(), list));
    EXPECT_TRUE(r.atEnd());
}

TEST(FormStreamLayout, ObjectsWithOwnedObjects)
{
    FormObject root;
    root.className = "TForm7";
    root.name = "Form7";
    root.properties = {{"Left", FormValue::fromInteger(300)}};
    FormObject docs;
    docs.className = "TDocsCompCont";  // unnamed
    docs.properties = {{"List", collection({})}};
    root.children.push_back(docs);
    FormObject edit;
    edit.className = "TRichEdit";
    edit.name = "RichEdit1";
    root.children.push_back(edit);

    // Each object is class name, name, properties, a 0, owned objects and another 0. 300 is
    // 0x012C, hence 2C 01 after kind 3. The unnamed child has a zero length byte for its name, and
    // the last 0 of all closes the root's owned objects.
    const QByteArray expected = QByteArray("TPF0") + S("TForm7") + S("Form7") + S("Left") + B({3, 0x2C, 0x01, 0})
        + S("TDocsCompCont") + B({0}) + S("List") + B({14, 0, 0, 0})
        + S("TRichEdit") + S("RichEdit1") + B({0, 0}) + B({0});
    EXPECT_EQ(FormWriter::writeForm(root), expected);

    const FormObject back = FormReader::readForm(expected);
    EXPECT_EQ(back.className, "TForm7");
    EXPECT_EQ(back.name, "Form7");
    ASSERT_EQ(back.children.size(), 2u);
    EXPECT_EQ(back.children[0].name, "");
    EXPECT_EQ(back.children[1].className, "TRichEdit");
    // Writing the object read back and comparing bytes covers the properties that the checks above
    // leave out.
    EXPECT_EQ(FormWriter::writeForm(back), expected);
}

TEST(FormStreamLayout, WriterRefusesWhatCouldNotBeReadBack)
{
    FormWriter w;
    // An empty name would be a single 0, which is the end mark where a name may start, so the rest
    // of the list would be lost to a reader.
    EXPECT_THROW(w.writeName(""), FormStreamError);
    EXPECT_THROW(w.writeName("two words"), FormStreamError);
    // A name's length has one byte, so 256 characters cannot be expressed.
    EXPECT_THROW(w.writeName(QByteArray(256, 'a')), FormStreamError);
    EXPECT_THROW(w.writeIdentifier("True"), FormStreamError);
    EXPECT_THROW(w.writeIdentifier("1abc"), FormStreamError);
    EXPECT_THROW(w.writeIdentifier("a..b"), FormStreamError);
    // The refusals above must happen before any byte goes out, so a failed call leaves the stream
    // as it was.
    EXPECT_EQ(w.data(), QByteArray());

    FormValue deep = collection({});
    // The empty collection is level 1 and the loop adds FormMaxNesting - 1 more, so deep sits
    // exactly at the limit and the extra wrapping below goes one over it.
    for (int i = 1; i < FormMaxNesting; ++i)
        deep = collection({{{"X", deep}}});
    EXPECT_NO_THROW(written(deep));
    EXPECT_THROW(written(collection({{{"X", deep}}})), FormStreamError);
}

// A sample stream with every kind, nested collections and owned objects.
QByteArray sampleStream()
{
    FormObject root;
    root.className = "TForm7";
    root.name = "Form7";
    // The values are picked by layout: -5, 600 and 100000 take the 8, 16 and 32-bit kinds, 300
    // bytes force the long string, and "né" forces wide text. The list's second item is empty.
    root.properties = {
        {"Tag", FormValue::fromInteger(-5)},
        {"Width", FormValue::fromInteger(600)},
        {"Big", FormValue::fromInteger(100000)},
        {"Caption", FormValue::fromText(QString::fromUtf8("Помощь"))},
        {"Note", FormValue::fromText(QString::fromUtf8("né"))},
        {"RTF", FormValue::fromBytes(QByteArray(300, 'r'))},
        {"Enabled", FormValue::fromBoolean(true)},
        {"Visible", FormValue::fromBoolean(false)},
        {"RichEdit", FormValue::fromIdentifier("RichEdit1")},
        {"List", collection({{{"MacroNext", collection({{{"Cmd", FormValue::fromIdentifier("mcSelect")},
                                                          {"SelectDocIndex", FormValue::fromInteger(-2)}}})}},
                             {}})},
    };
    FormObject child;
    child.className = "TDocs";
    child.name = "Docs1";
    child.properties = {{"Selected", FormValue::fromInteger(0)}};
    root.children.push_back(child);
    return FormWriter::writeForm(root);
}

TEST(FormStreamDamage, EveryTruncationIsAnErrorWithAnOffsetInsideTheData)
{
    const QByteArray full = sampleStream();
    // If the whole stream did not read, every shorter one would fail too and the loop would prove
    // nothing.
    ASSERT_NO_THROW(FormReader::readForm(full));
    for (qsizetype n = 0; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        try {
            FormReader::readForm(full.left(n));
            ADD_FAILURE() << "a stream cut to " << n << " bytes was accepted";
        } catch (const FormStreamError& e) {
            EXPECT_GE(e.offset(), 0);
            // The offset may equal n, since an error can point just past the last byte present.
            EXPECT_LE(e.offset(), n);
            EXPECT_NE(std::string(e.what()).find("at offset " + std::to_string(e.offset())), std::string::npos);
        }
    }
}

TEST(FormStreamDamage, EveryCorruptedByteIsReadOrRefusedWithAnOffset)
{
    const QByteArray full = sampleStream();
    const unsigned char replacements[] = {0x00, 0x01, 0x05, 0x0E, 0x7F, 0x80, 0xFF};
    int refused = 0;
    for (qsizetype i = 0; i < full.size(); ++i) {
        for (unsigned char r : replacements) {
            // Starts from the undamaged stream each time, so one byte at most differs from it.
            QByteArray damaged = full;
            damaged[i] = char(r);
            try {
                const FormObject o = FormReader::readForm(damaged);
                // what is accepted writes out again and reads back the same
                const QByteArray again = FormWriter::writeForm(o);
                // Compares two written forms and not the damaged input, because the writer is free
                // to lay out an accepted value differently from the bytes it was read from.
                EXPECT_EQ(FormWriter::writeForm(FormReader::readForm(again)), again);
            } catch (const FormStreamError& e) {
                ++refused;
                EXPECT_GE(e.offset(), 0);
                EXPECT_LE(e.offset(), damaged.size());
            }
        }
    }
    // Guards against a reader that accepts everything, for which the checks in the catch block
    // would never run.
    EXPECT_GT(refused, 0);
}

struct ErrorCase {
    const char* what;
    QByteArray data;
    const char* message;  // part of the error text
    long long offset;
};

TEST(FormStreamDamage, ErrorsNameWhatWasExpectedAndWhere)
{
    const QByteArray head = QByteArray("TPF0") + S("TX") + B({0});  // 8 bytes; a value name follows
    // With the 8-byte head, the name A fills offsets 8 and 9 and the value's kind is at 10. An
    // unexpected kind is reported at its own byte, while cut-off data is reported where the data
    // should begin: after a kind and a four-byte length that is 15. Wide lengths are doubled into
    // bytes, so 0x7FFFFFFF units need 4294967294, which must not overflow on the way to the
    // message.
    const ErrorCase cases[] = {
        {"signature", QByteArray("TPF1"), "expected the signature TPF0", 0},
        {"unknown kind", head + S("A") + B({5, 0}), "unknown value kind 5", 10},
        {"end mark as value", head + S("A") + B({0}), "expected a value, found end mark (kind 0)", 10},
        {"huge long string", head + S("A") + B({12, 0xFF, 0xFF, 0xFF, 0xFF}), "truncated long string: 4294967295 bytes needed", 15},
        {"huge wide text", head + S("A") + B({18, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), "truncated wide text: 4294967294 bytes needed", 15},
        {"short string", head + S("A") + B({6, 10, 'a'}), "truncated string: 10 bytes needed, 1 left", 12},
        {"16-bit integer", head + S("A") + B({3, 1}), "truncated 16-bit integer: 2 bytes needed, 1 left", 11},
        {"bad name", head + B({2, '1', 'x', 2, 0}), "expected a name", 8},
        {"identifier True", head + S("A") + B({7}) + S("True") + B({0, 0}), "expected an identifier", 11},
        {"item without start", head + S("A") + B({14, 2, 0}), "expected an item start, found 8-bit integer (kind 2)", 11},
        {"trailing bytes", head + B({0, 0, 7}), "unexpected data after the object's end", 10},
        {"missing children end", head + B({0}), "expected an owned object or an end mark, found the end of the data", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            FormReader::readForm(c.data);
            ADD_FAILURE() << "accepted";
        } catch (const FormStreamError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.offset(), c.offset) << e.what();
        }
    }
}

TEST(FormStreamDamage, NestingIsBounded)
{
    // 100000 nested collections: refused at the limit, without deep recursion.
    QByteArray deep = QByteArray("TPF0") + S("TX") + B({0}) + S("A");
    // Each round opens a collection, starts an item and names a value that is the next collection;
    // nothing is ever closed.
    for (int i = 0; i < 100000; ++i)
        deep += B({14, 1}) + S("A");
    EXPECT_THROW(FormReader::readForm(deep), FormStreamError);
    // Drops the signature, class name, empty name and first value name, 4 + 3 + 1 + 2 bytes, so
    // the data starts at a collection's kind. Skipping has to keep to the limit as reading does.
    FormReader skipper(deep.mid(10));
    EXPECT_THROW(skipper.skipValue(), FormStreamError);

    QByteArray objects = QByteArray("TPF0");
    for (int i = 0; i < 100000; ++i)
        objects += S("TX") + B({0, 0});
    EXPECT_THROW(FormReader::readForm(objects), FormStreamError);
}

TEST(FormStreamReader, SkipsOneWholeValueOfEveryKind)
{
    FormValue values[] = {
        FormValue::fromInteger(1), FormValue::fromInteger(1000), FormValue::fromInteger(-100000),
        FormValue::fromBytes("abc"), FormValue::fromBytes(QByteArray(400, 'x')),
        FormValue::fromText(QString::fromUtf8("é")), FormValue::fromIdentifier("mcNotify"),
        FormValue::fromBoolean(false), FormValue::fromBoolean(true),
        collection({{{"A", collection({{}, {{"B", FormValue::fromBytes("c")}}})}}}),
    };
    for (const FormValue& v : values) {
        FormWriter w;
        w.writeValue(v);
        // The 77 is a marker: it reads back only if the skip stopped exactly at the end of the
        // value, neither short of it nor past it.
        w.writeInteger(77);
        FormReader r(w.data());
        r.skipValue();
        EXPECT_EQ(r.readInteger(), 77);
        EXPECT_TRUE(r.atEnd());
    }
    FormReader end(B({0}));
    EXPECT_THROW(end.skipValue(), FormStreamError);
    // An end mark is not a value, and refusing it must leave the reader in front of it.
    EXPECT_EQ(end.offset(), 0);
}

TEST(FormStreamReader, ItemByItemReadingKeepsWhatWasReadBeforeAnError)
{
    FormWriter w;
    w.writeCollectionStart();
    for (const char* title : {"One", "Two", "Three"}) {
        w.writeItemStart();
        w.writeName("Title");
        w.writeBytes(title);
        w.writeName("Level");
        w.writeInteger(1);
        w.writeListEnd();
    }
    w.writeListEnd();
    const QByteArray data = w.data();
    // The four bytes removed are the integer 2, 1, the third item's end and the collection's end.
    const QByteArray damaged = data.left(data.size() - 4);  // the third item ends after the name Level

    FormReader r(damaged);
    std::vector<QByteArray> titles;
    try {
        r.readCollectionStart();
        // a reader that stops advancing ends the walk instead of spinning
        for (int item = 0; item < 100 && !r.endOfList(); ++item) {
            r.readItemStart();
            QByteArray title;
            for (int value = 0; value < 100 && !r.endOfList(); ++value) {
                // Each name must be followed by reading or skipping exactly one value, or the next
                // readName() would start inside data.
                if (r.readName() == "Title")
                    title = r.readBytes();
                else
                    r.skipValue();
            }
            r.readListEnd();
            // Added only once the item's end has been read, so the third title, already read when
            // the missing Level value throws, is left out.
            titles.push_back(title);
        }
        r.readListEnd();
        ADD_FAILURE() << "the damaged collection was accepted";
    } catch (const FormStreamError& e) {
        // The data stops where the value's kind should be, so the error points at the end of the
        // data.
        EXPECT_EQ(e.offset(), damaged.size());
    }
    EXPECT_EQ(titles, (std::vector<QByteArray>{"One", "Two"}));
}

} // namespace
