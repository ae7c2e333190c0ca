// The stored values of the document set: List item by item with its defaults, Selected, the
// design-time position and references, and reading them back including the failures.
#include "docs/TDocCollection.h"
#include "docs/TDocCollectionItem.h"
#include "kit/objects/AssignError.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormWriter.h"
#include "kit/controls/RichEdit.h"
#include "macro/TComponentContainer.h"
#include "macro/TCustomMacro.h"
#include "macro/TMacroItem.h"
#include "tests/docs/DocsFixture.h"

#include <gtest/gtest.h>

namespace {


// Stored values as words: integers, 'texts', #bytes, booleans, identifiers, <n items>.
QStringList describe(const FormProperties& properties)
{
    // The pairs keep their stored order, so comparing the result with a list checks the order as
    // well as the values. A collection shows only its item count; its items have to be described
    // one by one.
    QStringList out;
    for (const auto& [name, value] : properties) {
        QString v;
        switch (value.type) {
        case FormValue::Type::Integer: v = QString::number(value.integer); break;
        case FormValue::Type::Boolean: v = value.boolean ? QStringLiteral("True") : QStringLiteral("False"); break;
        // The mark tells bytes from text: {\rtf1 x} stored as bytes reads #{\rtf1 x}, while the
        // same characters stored as text would stand in quotes.
        case FormValue::Type::Bytes: v = QLatin1Char('#') + QString::fromLatin1(value.bytes); break;
        case FormValue::Type::Text: v = QLatin1Char('\'') + value.text + QLatin1Char('\''); break;
        case FormValue::Type::Identifier: v = QString::fromLatin1(value.bytes); break;
        case FormValue::Type::Collection: v = QStringLiteral("<%1>").arg(value.items.size()); break;
        }
        out << QString::fromLatin1(name) + QLatin1Char('=') + v;
    }
    return out;
}

// The pointer leads into the properties passed in, so they must outlive it, and it is null when
// the name is absent. The callers here dereference it unchecked, as List and the macro lists are
// stored even when empty.
const FormValue* valueOf(const FormProperties& properties, const char* name)
{
    for (const auto& [n, v] : properties) {
        if (n == name)
            return &v;
    }
    return nullptr;
}

// What the list reports while this lives.
struct ReportedErrors {
    explicit ReportedErrors(TDocList& list) : list(list)
    {
        // The reporter holds this, so the object has to stay where it was built for as long as the
        // list can report.
        list.setErrorReporter([this](const QString& m) { messages << m; });
    }
    // Takes the reporter away before messages is destroyed. It leaves the list with none rather
    // than putting back an earlier one, so two of these on one list must not overlap.
    ~ReportedErrors() { list.setErrorReporter({}); }
    TDocList& list;
    QStringList messages;
};

// Reads a List value through the stream, as a form's reading hands it over.
void readList(TDocList& list, const FormValue& value)
{
    FormWriter w;
    w.writeValue(value);
    FormReader r(w.data());
    list.ReadList(r);
    // Holds for values that fail part way too: in a whole form the next property starts where this
    // value ends, so the rest of a refused list must still be read past.
    EXPECT_TRUE(r.atEnd());
}

using storedForm = DocsFixture;

TEST_F(storedForm, EmptyListAndDefaultDocument)
{
    EXPECT_EQ(describe(docs->storedProperties()), (QStringList{"List=<0>"})) << "no position at 0, no Selected without a current document";
    // The high half is Top and is signed: 0xFFFD is -3. The low half is Left, here 0, which is the
    // default and so is not stored.
    docs->setDesignInfo(static_cast<qint32>(0xFFFD0000u));
    EXPECT_EQ(describe(docs->storedProperties()), (QStringList{"Top=-3", "List=<0>"}));
    docs->setDesignInfo((340 << 16) | 40);
    EXPECT_EQ(describe(docs->storedProperties()), (QStringList{"Left=40", "Top=340", "List=<0>"}));

    list.Add(0)->setText("{\\rtf1 x}");
    list.Items(0)->SetSelected(true);
    const FormProperties stored = docs->storedProperties();
    EXPECT_EQ(describe(stored), (QStringList{"Left=40", "Top=340", "List=<1>", "Selected=0"}));
    // Level 0 and the other defaults are left out, but the four macro lists are stored even when
    // empty.
    EXPECT_EQ(describe(valueOf(stored, "List")->items[0]),
              (QStringList{"MacroBack=<0>", "MacroDemo=<0>", "MacroNext=<0>", "MacroPrev=<0>", "RTF=#{\\rtf1 x}"}));
}

TEST_F(storedForm, EveryPropertyInOrderWhenNotDefault)
{
    outline({0, 1});
    TDoc* b = doc("B");
    b->setTitle(QStringLiteral("Справка"));
    b->setImageIndex(3);
    // Zero has to be stored here, because the default of StateIndex is -1; leaving it out would
    // read back as -1.
    b->setStateIndex(0);
    b->setTag(-7);
    b->setVisible(false);
    TMacroItem* item = b->MacroDemo()->Add();
    item->setCmd(mcSelect);
    // Stored as the plain number -2, while Cmd is stored by its name.
    item->setSelectDocIndex(diBack);
    // The item is copied out, so list0 does not depend on how long the result of storedProperties
    // lives.
    const FormProperties list0 = valueOf(docs->storedProperties(), "List")->items[1];
    // The order is fixed and not that of the setters above: Level stands between ImageIndex and
    // the macro lists, Tag after StateIndex. There is no RTF, as B has no text.
    EXPECT_EQ(describe(list0),
              (QStringList{"Title='Справка'", "ImageIndex=3", "Level=1", "MacroBack=<0>", "MacroDemo=<1>", "MacroNext=<0>",
                           "MacroPrev=<0>", "StateIndex=0", "Tag=-7", "Visible=False"}));
    const FormValue* demo = valueOf(list0, "MacroDemo");
    EXPECT_EQ(describe(demo->items[0]), (QStringList{"Cmd=mcSelect", "SelectDocIndex=-2"}));
}

TEST_F(storedForm, ReadingRefillsTheListWithItsNotices)
{
    outline({0, 1, 0});
    doc("A")->setText("rtf A");
    doc("B")->setVisible(false);
    doc("B")->setTag(4);
    doc("B")->MacroNext()->Add()->setCmd(mcSleep);
    doc("C")->SetSelected(true);
    docs->setDesignInfo((340 << 16) | 40);
    docs->setRichEdit(nullptr);
    auto* edit = new RichEdit(form.client());
    // The reference is stored by this name, so it has to be set before storedProperties is called.
    edit->setObjectName(QStringLiteral("RichEdit1"));
    docs->setRichEdit(edit);
    const FormProperties stored = docs->storedProperties();
    EXPECT_EQ(describe(stored).first(), QStringLiteral("RichEdit=RichEdit1"));

    RecordingDocs* other = new RecordingDocs(&form);
    other->SetName(QStringLiteral("Docs2"));
    // Gives the reading a document to delete, which shows that it replaces the list instead of
    // adding to it. The notices of this Add are cleared next, so that only those of the reading
    // are compared.
    other->DocList()->Add(0);
    other->notices.clear();
    other->loadStoredProperties(stored);
    TDocList& copy = *other->DocList();
    ASSERT_EQ(copy.Count(), 3);
    // Ten notices are 1 for the deletion, 8 for document A (one on creation, one on insertion, six
    // changes) and the first of document B, its creation.
    EXPECT_EQ(other->notices.mid(0, 10),
              (QStringList{"del(#0)", "chg(#-1)", "ins(-,#0)", "chg(A)", "chg(A)", "chg(A)", "chg(A)", "chg(A)", "chg(A)", "chg(#-1)"}))
        << "deletion, then per document: creation, insertion and six changes";
    EXPECT_EQ(copy.Items(0)->Text(), QByteArray("rtf A"));
    EXPECT_EQ(copy.Items(1)->Level(), 1);
    EXPECT_FALSE(copy.Items(1)->Visible());
    EXPECT_EQ(copy.Items(1)->Tag(), 4);
    EXPECT_EQ(copy.Items(1)->MacroNext()->Items(0)->Cmd(), mcSleep);
    // The selection travels as an index: C was selected, and it is the third document.
    EXPECT_EQ(other->SelIndex(), 2);
    EXPECT_EQ(other->designInfo(), (340 << 16) | 40);
    EXPECT_EQ(other->richEdit(), nullptr) << "references resolve after the whole form is read";
    // Needs the control to exist under its stored name by now, hence a separate step after
    // loading.
    other->resolveReferences();
    EXPECT_EQ(other->richEdit(), edit);
    other->DocList()->Clear();
}

TEST_F(storedForm, ListOfAnotherKindLeavesTheListAlone)
{
    outline({0, 0});
    ReportedErrors shown(list);
    docs->loadStoredProperties({{"List", FormValue::fromInteger(5)}});
    EXPECT_EQ(list.Count(), 2);
    // Relies on outline leaving no notices behind, so that an entry here could come only from the
    // loading.
    EXPECT_TRUE(docs->notices.isEmpty()) << "no Clear";
    EXPECT_TRUE(shown.messages.isEmpty());
}

TEST_F(storedForm, FailingSecondDocumentKeepsTheFirst)
{
    // a set on no form: the second document's macro item cannot resolve its names
    RecordingDocs unplaced;
    unplaced.SetName(QStringLiteral("Docs3"));
    // The failing MacroNext stands between Title and RTF, so the checks below can tell whether
    // values on both sides of it arrive.
    FormProperties second{{"Title", FormValue::fromText(QStringLiteral("B"))},
                          {"MacroNext", FormValue::fromItems({{{"Cmd", FormValue::fromIdentifier("mcMouseDown")}}})},
                          {"RTF", FormValue::fromBytes("b")}};
    const FormValue value = FormValue::fromItems({{{"Title", FormValue::fromText(QStringLiteral("A"))}}, second,
                                                  {{"Title", FormValue::fromText(QStringLiteral("C"))}}});
    ReportedErrors unplacedShown(*unplaced.DocList());
    // C is read past but not added: readList expects the reader at the end, and the count below is
    // 2.
    readList(*unplaced.DocList(), value);
    EXPECT_EQ(unplacedShown.messages, QStringList{"Class TDoc: Owner did not return any form."});
    ASSERT_EQ(unplaced.DocList()->Count(), 2) << "the first stays, the failing one half filled";
    EXPECT_EQ(unplaced.DocList()->Items(1)->Title(), QStringLiteral("B"));
    // RTF follows the failing macro item in the value and is filled all the same.
    EXPECT_EQ(unplaced.DocList()->Items(1)->Text(), QByteArray("b"));
    unplaced.DocList()->Clear();

    // an item read whole whose values do not fit: what came before stays, the rest is skipped
    ReportedErrors shown(list);
    outline({0});
    const FormValue broken = FormValue::fromItems({{{"Title", FormValue::fromText(QStringLiteral("X"))}},
                                                   {{"Colour", FormValue::fromInteger(1)}},
                                                   {{"Title", FormValue::fromText(QStringLiteral("Y"))}}});
    // The offset adds up as 1 for the list's kind, 1 for the item mark, 6 for the name Title with
    // its length, 3 for the text X with its kind and length, 1 for the item's end and 1 for the
    // next item's mark: 13.
    readList(list, broken);
    // the offset of the property in the value's bytes: 14, 1, Title = 'X', 0, 1, then Colour
    EXPECT_EQ(shown.messages, QStringList{"Property Colour does not exist in TDocCollectionItem. (at offset 13)"});
    // Level and title of the only document: X took the place of the outline's own, and Y was not
    // added.
    EXPECT_EQ(titles(), QStringLiteral("0X"));
}

// With no reporter, what the list would report is raised; what was read before it stays.
TEST_F(storedForm, WithoutAReporterTheListsErrorsAreRaised)
{
    outline({0});
    const FormValue broken = FormValue::fromItems({{{"Title", FormValue::fromText(QStringLiteral("X"))}},
                                                   {{"Colour", FormValue::fromInteger(1)}}});
    FormWriter w;
    w.writeValue(broken);
    FormReader r(w.data());
    try {
        list.ReadList(r);
        ADD_FAILURE() << "not raised";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Property Colour does not exist in TDocCollectionItem. (at offset 13)"));
    }
    EXPECT_EQ(titles(), QStringLiteral("0X"));

    // Eight bytes are the list's kind, the item mark and the name Title with its length, so the
    // data ends just where the title's value should start.
    FormReader cut(w.data().left(8));
    EXPECT_THROW(list.ReadList(cut), FormStreamError);
    // the reader's own reporter is used before the list's absent one
    QStringList reported;
    FormReader again(w.data());
    // With this reporter set, the same bytes that raised above give a message and no exception.
    again.setReporter([&reported](const QString& m) { reported << m; });
    EXPECT_NO_THROW(list.ReadList(again));
    EXPECT_EQ(reported, QStringList{"Property Colour does not exist in TDocCollectionItem. (at offset 13)"});
}

TEST_F(storedForm, StreamCutInsideTheSecondItemKeepsTheFirst)
{
    outline({0, 0, 0});
    FormWriter w;
    w.writeValue(FormValue::fromItems({{{"Title", FormValue::fromText(QStringLiteral("A"))}, {"RTF", FormValue::fromBytes("{\\rtf1 a}")}},
                                       {{"Title", FormValue::fromText(QStringLiteral("B"))}, {"RTF", FormValue::fromBytes("{\\rtf1 b}")}}}));
    const QByteArray whole = w.data();
    // Eight bytes before the B are its length, its kind and the six of the name Title with its
    // length. The cut therefore falls right behind the mark that opens the second item.
    const qsizetype second = whole.indexOf("B") - 8;  // inside the second item, before its title's bytes
    // Guards the offset above: the first item's RTF must lie wholly before the cut, or its checks
    // below would mean nothing.
    ASSERT_GT(second, whole.indexOf("a}"));
    // The value ends with the closing brace of the second RTF, the item's end mark and the list's
    // end mark. Dropping three bytes cuts into the RTF; dropping one loses the list's mark alone,
    // with both items complete.
    for (const qsizetype cut : {second, qsizetype(whole.size() - 3), qsizetype(whole.size() - 1)}) {
        // New for each cut, so that one message is expected every time. The list itself carries
        // over, and each reading refills it.
        ReportedErrors shown(list);
        FormReader r(whole.left(cut));
        list.ReadList(r);
        ASSERT_EQ(shown.messages.size(), 1) << cut;
        EXPECT_TRUE(shown.messages[0].startsWith(QStringLiteral("form stream: "))) << shown.messages[0].toStdString();
        EXPECT_TRUE(shown.messages[0].contains(QStringLiteral("at offset"))) << shown.messages[0].toStdString();
        ASSERT_GE(list.Count(), 1) << cut;
        EXPECT_EQ(list.Items(0)->Title(), QStringLiteral("A"));
        EXPECT_EQ(list.Items(0)->Text(), QByteArray("{\\rtf1 a}"));
        EXPECT_EQ(list.Count(), cut == whole.size() - 1 ? 2 : 1) << "a cut item is not added; a missing last end mark loses no item";
    }
    // a stream error is an Error, as the list's reading catches it
    FormReader empty(QByteArray{});
    EXPECT_THROW(empty.readInteger(), Error);
}

TEST(DocCollectionItem, DefaultsNamesAndCopies)
{
    TDocCollection collection;
    TDocCollectionItem* item = collection.Add();
    // The indexes start at -1 and not 0, which is why an index of 0 counts as set and gets stored.
    EXPECT_EQ(item->ImageIndex, -1);
    EXPECT_EQ(item->StateIndex, -1);
    EXPECT_TRUE(item->Visible);
    // Without a title the class name stands in for it; namePath below keeps the class name even
    // once there is a title.
    EXPECT_EQ(item->GetDisplayName(), QStringLiteral("TDocCollectionItem"));
    item->Title = QStringLiteral("Notes");
    EXPECT_EQ(item->GetDisplayName(), QStringLiteral("Notes"));
    EXPECT_EQ(item->namePath(), QStringLiteral("TDocCollectionItem"));
    EXPECT_EQ(item->GetOwner(), nullptr);

    // Each set holds one value of an unfitting kind: a number for a boolean, text for a number, a
    // number for a collection, and for the bytes of RTF a text with a Chinese character.
    const FormProperties bad[] = {
        {{"Visible", FormValue::fromInteger(0)}},
        {{"Level", FormValue::fromText(QStringLiteral("1"))}},
        {{"MacroNext", FormValue::fromInteger(0)}},
        {{"RTF", FormValue::fromText(QStringLiteral("\u4e2d"))}},
    };
    for (const FormProperties& p : bad)
        EXPECT_THROW(item->loadProperties(p), Error);
    // The two bytes lie outside ASCII and must come back unchanged, without passing through a text
    // conversion.
    item->loadProperties({{"Visible", FormValue::fromBoolean(false)}, {"RTF", FormValue::fromBytes("\xcf\xf0")}});
    EXPECT_FALSE(item->Visible);
    EXPECT_EQ(item->RTF, QByteArray("\xcf\xf0"));
    TDocCollection other;
    // Both items are of the same class, and the copy is refused even so.
    EXPECT_THROW(other.Add()->Assign(item), AssignError);
}

} // namespace
