// The stored values of the document set as bytes of the form stream, and reloading a form
// through the real components.
#include "docs/FormReload.h"
#include "docs/TDocCollectionItem.h"
#include "kit/formstream/Error.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormWriter.h"
#include "macro/TComponentContainer.h"
#include "macro/TCustomMacro.h"
#include "macro/TMacroItem.h"
#include "macro/TNotifyContainer.h"
#include "support/StreamBytes.h"
#include "tests/docs/DocsFixture.h"

#include <gtest/gtest.h>

namespace {

using streamtest::B;
using streamtest::S;

// Compares the exact bytes of the form stream with sequences built by hand, then sends whole forms
// through FormReload. S() gives a name with its length byte in front and B() gives raw bytes; zero
// bytes close an item, a collection, an object's values and its children, so the runs of zeros at
// the ends follow the nesting. The first tests write from live documents through listBytes() or
// storedProperties(), and one reads the bytes back. The reload tests check what is normalised, and
// whether an error is raised or returned as a message, with its offset.
QByteArray listBytes(const TDocList& list)
{
    FormWriter w;
    w.writeName("List");
    w.writeValue(list.WriteList());
    return w.data();
}

// The four empty macros every stored document has.
const QByteArray EmptyMacros = S("MacroBack") + B({14, 0}) + S("MacroDemo") + B({14, 0}) + S("MacroNext") + B({14, 0})
    + S("MacroPrev") + B({14, 0});

using StoredBytes = DocsFixture;

TEST_F(StoredBytes, ListLayouts)
{
    // 14 opens a collection and 0 closes it, so an empty list is still written, as just these two
    // bytes.
    EXPECT_EQ(listBytes(list), S("List") + B({14, 0})) << "empty list";

    TDoc* a = list.Add(0);
    a->setText("ab");
    // After 14, a 1 opens each item. Of the two final zeros, the first closes the document and the
    // second the list. Level, Title, Tag and Visible are at their defaults and are left out.
    EXPECT_EQ(listBytes(list), S("List") + B({14, 1}) + EmptyMacros + S("RTF") + B({6, 2}) + "ab" + B({0, 0}))
        << "a default document: four empty macros and its RTF";

    a->setVisible(false);
    a->setTitle(QStringLiteral("T"));
    a->setText(QByteArray());
    // In B({8, 0, 0}) only the 8 is the value of Visible; the two zeros close the item and the
    // list.
    EXPECT_EQ(listBytes(list), S("List") + B({14, 1}) + S("Title") + B({6, 1}) + "T" + EmptyMacros + S("Visible") + B({8, 0, 0}))
        << "title first, Visible false as kind 8, no empty RTF";

    a->setTitle(QString());
    a->setVisible(true);
    // 255 is the longest text whose length fits the single byte after kind 6. One byte more needs
    // kind 12 with a four-byte length, low byte first: 0, 1, 0, 0 is 256.
    a->setText(QByteArray(255, 'r'));
    EXPECT_EQ(listBytes(list), S("List") + B({14, 1}) + EmptyMacros + S("RTF") + B({6, 255}) + QByteArray(255, 'r') + B({0, 0}));
    a->setText(QByteArray(256, 'r'));
    EXPECT_EQ(listBytes(list), S("List") + B({14, 1}) + EmptyMacros + S("RTF") + B({12, 0, 1, 0, 0}) + QByteArray(256, 'r') + B({0, 0}))
        << "from 256 bytes a long string";
}

TEST_F(StoredBytes, MacroItemLayouts)
{
    TDoc* a = list.Add(0);
    TMacroItem* sleep = a->MacroNext()->Add();
    sleep->setCmd(mcSleep);
    TMacroItem* notify = a->MacroNext()->Add();
    notify->setCmd(mcNotify);
    TMacroItem* back = a->MacroNext()->Add();
    back->setCmd(mcSelect);
    back->setSelectDocIndex(diBack);
    TMacroItem* longSleep = a->MacroNext()->Add();
    longSleep->setCmd(mcSleep);
    longSleep->setMSeconds(0x80000000u);
    // Each item stores its command and the argument that command uses. A pause is written even
    // when it is 0, while a notify without a name stores only Cmd. Integers take the smallest
    // signed kind that holds them: -2 is the single byte 0xFE, and 0x80000000 takes four bytes,
    // low byte first.
    const QByteArray next = S("MacroNext") + B({14})
        + B({1}) + S("Cmd") + B({7}) + S("mcSleep") + S("mSeconds") + B({2, 0, 0})
        + B({1}) + S("Cmd") + B({7}) + S("mcNotify") + B({0})
        + B({1}) + S("Cmd") + B({7}) + S("mcSelect") + S("SelectDocIndex") + B({2, 0xFE, 0})
        + B({1}) + S("Cmd") + B({7}) + S("mcSleep") + S("mSeconds") + B({4, 0, 0, 0, 0x80, 0})
        + B({0});
    const QByteArray expected = S("List") + B({14, 1}) + S("MacroBack") + B({14, 0}) + S("MacroDemo") + B({14, 0}) + next
        + S("MacroPrev") + B({14, 0}) + B({0, 0});
    EXPECT_EQ(listBytes(list), expected);

    // and back: the select code -2 and the unsigned pause survive
    FormReader r(expected);
    // The name is read first because ReadList starts at the value, just as listBytes() writes the
    // name before the value.
    EXPECT_EQ(r.readName(), QByteArray("List"));
    RecordingDocs other(&form);
    other.DocList()->ReadList(r);
    EXPECT_TRUE(r.atEnd());
    TCustomMacro* m = other.DocList()->Items(0)->MacroNext();
    ASSERT_EQ(m->Count(), 4);
    EXPECT_EQ(m->Items(2)->SelectDocIndex(), diBack);
    // The four stored bytes are negative as a signed integer; reading must bring them back as the
    // same unsigned pause.
    EXPECT_EQ(m->Items(3)->mSeconds(), 0x80000000u);
    // Emptied here because the base class destructor could no longer reach the notice methods of
    // RecordingDocs.
    other.DocList()->Clear();
}

TEST_F(StoredBytes, WholeComponentAndSelected)
{
    // The design position packs Top into the high 16 bits and Left into the low 16. Left 40 fits
    // one byte, while Top 340 is 0x154 and is written as the two bytes 0x54, 0x01.
    docs->setDesignInfo((340 << 16) | 40);
    list.Add(0);
    list.Add(0)->SetSelected(true);
    FormObject object{"TDocs", "Docs1", docs->storedProperties(), {}};
    FormWriter w;
    w.writeObject(object);
    const QByteArray doc = B({14}) + B({1}) + EmptyMacros + B({0}) + B({1}) + EmptyMacros + B({0}) + B({0});
    // Selected holds the index of the current document, here 1 for the second. The last two zeros
    // close the values of the component and its empty list of children.
    EXPECT_EQ(w.data(), S("TDocs") + S("Docs1") + S("Left") + B({2, 40}) + S("Top") + B({3, 0x54, 0x01}) + S("List") + doc
                            + S("Selected") + B({2, 1}) + B({0, 0}));
    list.Items(1)->SetSelected(false);
    // Selected comes after List when it is stored, so List being last shows that it was left out.
    EXPECT_EQ(docs->storedProperties().back().first, QByteArray("List")) << "no Selected when none is current";
}

// Wraps values as a complete form whose root is the document set itself: signature, class, name,
// the values, then the zeros that close values and children.
QByteArray docsForm(const QByteArray& values)
{
    return QByteArray("TPF0") + S("TDocs") + S("Docs1") + values + B({0, 0});
}

TEST(FormReload, NormalisesToWhatTheComponentsStore)
{
    // Wasteful on purpose: a level that a first document cannot have, defaults written out (Tag 0
    // and Visible true), a Control that mcSelect does not use, and -2 spread over four bytes.
    // Three of the four macros are missing.
    const QByteArray item = S("Level") + B({2, 3}) + S("Tag") + B({4, 0, 0, 0, 0}) + S("Visible") + B({9}) + S("MacroNext")
        + B({14, 1}) + S("Cmd") + B({7}) + S("mcSelect") + S("Control") + B({6, 2}) + "B1" + S("SelectDocIndex")
        + B({4, 0xFE, 0xFF, 0xFF, 0xFF}) + B({0, 0}) + B({0});
    const QByteArray in = docsForm(S("RichEdit") + B({7}) + S("RichEdit1") + S("Left") + B({4, 40, 0, 0, 0}) + S("Top")
                                   + B({3, 0x54, 0x01}) + S("List") + B({14, 1}) + item + B({0}) + S("Selected") + B({2, 0}));
    const ReloadResult r = FormReload::reloadForm(in);
    EXPECT_TRUE(r.messages.isEmpty());
    // Cutting EmptyMacros at MacroNext keeps MacroBack and MacroDemo, so the macros that were
    // missing from the input are expected in their usual order around the filled one.
    const QByteArray storedItem = EmptyMacros.left(EmptyMacros.indexOf(S("MacroNext"))) + S("MacroNext") + B({14, 1}) + S("Cmd")
        + B({7}) + S("mcSelect") + S("SelectDocIndex") + B({2, 0xFE}) + B({0, 0}) + S("MacroPrev") + B({14, 0});
    EXPECT_EQ(r.data, docsForm(S("RichEdit") + B({7}) + S("RichEdit1") + S("Left") + B({2, 40}) + S("Top") + B({3, 0x54, 0x01})
                               + S("List") + B({14, 1}) + storedItem + B({0, 0}) + S("Selected") + B({2, 0})))
        << "level corrected to 0, defaults dropped, smallest kinds, the other arguments not stored, -2 kept";
    // What a reload writes must come through a second reload unchanged; otherwise forms would keep
    // changing each time they are saved.
    EXPECT_EQ(FormReload::reloadForm(r.data).data, r.data) << "stable";

    // a form holding a document set, as a window's form data does
    const QByteArray form = QByteArray("TPF0") + S("TForm7") + S("Form7") + B({0}) + S("TDocs") + S("Docs1") + S("Left")
        + B({2, 0xFD}) + S("List") + B({14, 0}) + B({0, 0}) + B({0});
    EXPECT_EQ(FormReload::reloadForm(form).data, form);
}

TEST(FormReload, BadInputIsAnErrorOrAMessage)
{
    // The signature alone breaks off before any object, so the stream itself is at fault. In the
    // cases below the bytes can be read and it is their content that is refused.
    EXPECT_THROW(FormReload::reloadForm(QByteArray("TPF0")), FormStreamError);
    EXPECT_THROW(FormReload::reloadForm(QByteArray("TPF0") + S("TForm7") + S("Form7") + B({0}) + S("TButton") + S("Button1") + B({0, 0, 0})),
                 Error)
        << "only document sets can be reloaded";
    EXPECT_THROW(FormReload::reloadForm(QByteArray("TPF0") + S("TForm7") + S("Form7") + S("Caption") + B({6, 1}) + "x" + B({0, 0})), Error);
    EXPECT_THROW(FormReload::reloadForm(docsForm(S("Colour") + B({2, 1}))), Error);
    // a macro item that names an unknown property: the list's own reading shows it
    const ReloadResult r = FormReload::reloadForm(docsForm(S("List") + B({14, 1}) + S("MacroNext") + B({14, 1}) + S("Speed") + B({2, 1, 0, 0}) + B({0, 0})));
    // Offset 35 is where the name Speed starts: signature 4, TDocs 6, Docs1 6, List 5, collection
    // and item 2, MacroNext 10, collection and item 2. When there is a message, no data is
    // returned.
    EXPECT_EQ(r.messages, QStringList{"Property Speed does not exist in TFilerMacroItem. (at offset 35)"});
    EXPECT_TRUE(r.data.isEmpty());
}

TEST(FormReload, EveryErrorNamesTheOffsetOfWhatItIsAbout)
{
    const QByteArray docs = QByteArray("TPF0") + S("TDocs") + S("Docs1");
    const QByteArray item = docs + S("List") + B({14, 1});
    const QByteArray window = QByteArray("TPF0") + S("TForm7") + S("Form7");
    struct Case {
        const char* what;
        QByteArray before;  // the error is about what starts right after these bytes
        QByteArray rest;
        const char* message;
        bool shown;  // shown by the list's own reading, else raised
    };
    // Each case is cut where the faulty part begins, so the size of the first half is the expected
    // offset and nothing is counted by hand. For a bad value that is the start of its name, even
    // when only its kind is wrong: Tag is reported at 23. For an object it is the start of its
    // class name.
    const Case cases[] = {
        {"a value the document set lacks", docs, S("Colour") + B({2, 1, 0, 0}), "Property Colour does not exist in TDocs.", false},
        {"a value the window lacks", window, S("Caption") + B({6, 1}) + "x" + B({0, 0}), "Property Caption does not exist in TForm7.", false},
        {"an object of another class", window + B({0}), S("TButton") + S("Button1") + B({0, 0, 0}),
         "Cannot read an object of class TButton.", false},
        {"two document sets of one name", window + B({0}) + S("TDocs") + S("Docs1") + S("List") + B({14, 0, 0, 0}),
         S("TDocs") + S("Docs1") + B({0, 0, 0}), "Duplicate component name Docs1.", false},
        {"a document set named like a design point", window + B({0}) + S("TDesignPoint") + S("P1") + B({0, 0}),
         S("TDocs") + S("P1") + B({0, 0, 0}), "A component named P1 already exists.", false},
        {"a value a design point lacks", window + B({0}) + S("TDesignPoint") + S("P1"), S("Speed") + B({2, 1, 0, 0, 0}),
         "Property Speed does not exist in TDesignPoint.", false},
        {"a value a stored document lacks", item, S("Colour") + B({2, 1, 0, 0, 0, 0}),
         "Property Colour does not exist in TDocCollectionItem.", true},
        {"a value of the wrong kind", item, S("Tag") + B({6, 1}) + "x" + B({0, 0, 0, 0}),
         "Property Tag of TDocCollectionItem expects an integer.", true},
        {"a macro that is not a collection", item, S("MacroBack") + B({2, 1, 0, 0, 0, 0}),
         "Property MacroBack of TDocCollectionItem expects a collection.", true},
        {"a command that does not exist", item + S("MacroNext") + B({14, 1}), S("Cmd") + B({7}) + S("mcJump") + B({0, 0, 0, 0, 0, 0}),
         "Invalid property value: Cmd of TFilerMacroItem must be one of mcNotify..mcRepaint.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString expected = QStringLiteral("%1 (at offset %2)").arg(QLatin1String(c.message)).arg(c.before.size());
        try {
            const ReloadResult r = FormReload::reloadForm(c.before + c.rest);
            // Reached only when nothing was raised, so the case must be one that the list's own
            // reading reports as a message.
            EXPECT_TRUE(c.shown);
            EXPECT_EQ(r.messages, QStringList{expected});
        } catch (const FormStreamError& e) {
            // Caught ahead of Error so that a mistake in the hand-made bytes shows up as a failure
            // of its own and cannot pass for the expected error.
            ADD_FAILURE() << "the bytes are sound: " << e.what();
        } catch (const Error& e) {
            EXPECT_FALSE(c.shown);
            EXPECT_EQ(e.message(), expected);
        }
    }
}

} // namespace
