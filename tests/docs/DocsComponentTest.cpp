// The document set as a component: what the rich edit and the tree display show, the events,
// navigation requests, the list's text view and reading a window's form data.
#include "docs/EDocList.h"
#include "docs/FormLoader.h"
#include "docs/TDoc.h"
#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "docs/TDocsCompCont.h"
#include "kit/objects/CastError.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"
#include "kit/controls/RichEdit.h"
#include "kit/controls/TreeDisplay.h"
#include "kit/controls/TreeNode.h"
#include "macro/EInvalidArgument.h"
#include "macro/TComponentContainer.h"
#include "macro/TCustomMacro.h"
#include "macro/TMacroItem.h"
#include "support/RecordingDevice.h"
#include "tests/docs/DocsComponentTest.h"

#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Drives a TDocs component on an EventForm through its setters and checks the outcome where it
// shows: the calls the form records, the plain text of the rich edit, the nodes of the tree and
// the errors raised. Tests build their documents with outline(), find them again with doc() and
// wire an event by the name of a slot on the form. Recorded calls pile up in form.calls, so a test
// clears them before the step it wants to judge. The fixture empties the list of docs alone; a
// test that creates or loads another component empties that list itself.
QByteArray rtf(const char* text)
{
    // Braces and backslashes in the argument stay live RTF, so a caller can pass \par to start
    // another paragraph. For example, rtf("A") gives {\rtf1\ansi A\par }; with the paragraph mark
    // at the end, text comparisons go through trimmed().
    return QByteArray("{\\rtf1\\ansi ") + text + "\\par }";
}

struct DocsComponent : ::testing::Test {
    EventForm form;
    TDocs* docs = new TDocs(&form);
    TDocList& list = *docs->DocList();
    RichEdit* edit = new RichEdit(form.client());

    DocsComponent()
    {
        // These names are part of the expected results. The stored form texts name Form7,
        // RichEdit1 is how a stored RichEdit property finds this control, and Docs1 appears in
        // recorded calls and in macro error messages.
        form.setObjectName(QStringLiteral("Form7"));
        docs->SetName(QStringLiteral("Docs1"));
        edit->setObjectName(QStringLiteral("RichEdit1"));
        edit->setGeometry(0, 0, 200, 80);
    }
    // The destructor body runs before any member is destroyed, so events raised by emptying the
    // list still reach a living form and its calls list.
    ~DocsComponent() override { list.Clear(); }

    // Documents "A", "B"... at the given levels, each with its title as text.
    void outline(std::initializer_list<int> levels)
    {
        char name = 'A';
        for (int level : levels) {
            TDoc* d = list.Add(level);
            const QString title(QLatin1Char(name++));
            d->setTitle(title);
            d->setText(rtf(title.toLatin1().constData()));
        }
        form.calls.clear();
    }
    TDoc* doc(const char* title) const
    {
        for (int i = 0; i < list.Count(); ++i) {
            if (list.Items(i)->Title() == QLatin1String(title))
                return list.Items(i);
        }
        return nullptr;
    }
    QString shown() const { return edit->toPlainText().trimmed(); }
};

TEST_F(DocsComponent, SelIndexSelectsDeselectsAndLeavesTheSameDocumentAlone)
{
    outline({0, 0});
    docs->setEvent(TDocs::OnSelection, QStringLiteral("Docs1Selection"));
    ASSERT_TRUE(docs->isEventResolved(TDocs::OnSelection));
    list.Items(0)->setText(rtf(QByteArray("A ").append(QByteArray(40, 'a')).append("\\par second line\\par third").constData()));
    docs->setRichEdit(edit);
    docs->setSelIndex(0);
    EXPECT_EQ(form.calls, QStringList{"Docs1Selection(Docs1,A)"});
    edit->moveCursor(QTextCursor::End);
    const int caret = edit->textCursor().position();
    ASSERT_GT(caret, 0);
    form.calls.clear();

    docs->setSelIndex(0);
    EXPECT_TRUE(form.calls.isEmpty()) << "the current document: no event";
    EXPECT_EQ(edit->textCursor().position(), caret) << "no reload";

    docs->setSelIndex(1);
    EXPECT_EQ(form.calls, QStringList{"Docs1Selection(Docs1,B)"});
    EXPECT_EQ(shown(), QStringLiteral("B"));
    EXPECT_EQ(edit->textCursor().position(), 0);

    form.calls.clear();
    for (int outside : {5, -1}) {
        docs->setSelIndex(1);
        form.calls.clear();
        docs->setSelIndex(outside);
        EXPECT_EQ(form.calls, QStringList{"Docs1Selection(Docs1,B)"}) << outside;
        EXPECT_EQ(docs->SelIndex(), -1);
        EXPECT_EQ(shown(), QStringLiteral("B")) << "the rich edit keeps its text";
    }
    form.calls.clear();
    docs->setSelIndex(-1);
    EXPECT_TRUE(form.calls.isEmpty()) << "nothing current: nothing happens";
}

TEST_F(DocsComponent, RichEditAssignedEmptiesItAndShowsTheCurrentDocument)
{
    outline({0, 0});
    edit->setPlainText(QStringLiteral("stored lines"));
    edit->setModified(true);
    docs->setRichEdit(edit);
    EXPECT_TRUE(edit->toPlainText().isEmpty()) << "no current document: left empty";
    EXPECT_FALSE(edit->modified());
    docs->setSelIndex(1);
    EXPECT_EQ(shown(), QStringLiteral("B"));

    // assigned after a document became current: shown at once, from its beginning
    auto* other = new RichEdit(form.client());
    other->setPlainText(QStringLiteral("old"));
    docs->setRichEdit(other);
    EXPECT_EQ(other->toPlainText().trimmed(), QStringLiteral("B"));
    EXPECT_EQ(other->textCursor().position(), 0);
    // changing the current document's text reloads it; another document's does not
    doc("B")->setText(rtf("B2"));
    doc("A")->setText(rtf("A2"));
    EXPECT_EQ(other->toPlainText().trimmed(), QStringLiteral("B2"));
    docs->setRichEdit(nullptr);
    EXPECT_EQ(other->toPlainText().trimmed(), QStringLiteral("B2")) << "none leaves the content alone";
}

TEST_F(DocsComponent, RichEditDestroyedFirstOnlyLeavesTheEvents)
{
    outline({0, 0});
    docs->setEvent(TDocs::OnSelection, QStringLiteral("Docs1Selection"));
    docs->setRichEdit(edit);
    docs->setSelIndex(0);
    delete edit;
    edit = nullptr;
    EXPECT_EQ(docs->richEdit(), nullptr);
    EXPECT_TRUE(docs->richEditName().isEmpty());
    form.calls.clear();
    docs->setSelIndex(1);
    doc("B")->setText(rtf("again"));
    EXPECT_EQ(form.calls, QStringList{"Docs1Selection(Docs1,B)"});
}

// Flattens the tree into one path per node, parents before their children, so that a single list
// comparison covers both order and nesting. C under B under A becomes "A/B/C".
QStringList treeOf(const TreeDisplay& tree)
{
    QStringList out;
    // The Qt iterator wants a non-const tree although nothing is changed here.
    for (QTreeWidgetItemIterator it(const_cast<TreeDisplay*>(&tree)); *it; ++it) {
        // The cast is unchecked: it holds as long as the display contains nothing but TreeNode
        // items.
        auto* node = static_cast<TreeNode*>(*it);
        QString path = node->Text();
        // Climbs to the root and puts each ancestor's text in front: "C", then "B/C", then
        // "A/B/C".
        for (TreeNode* p = node->parentNode(); p; p = p->parentNode())
            path.prepend(p->Text() + QLatin1Char('/'));
        out << path;
    }
    return out;
}

TEST_F(DocsComponent, TreeListsVisibleDocumentsOrAllWithForceVisible)
{
    outline({0, 1, 2, 0});
    doc("B")->setVisible(false);
    doc("D")->setImageIndex(2);
    doc("D")->setStateIndex(1);
    auto* tree = new TreeDisplay(form.client());
    tree->addNode(nullptr, QStringLiteral("left over"), nullptr);
    docs->setDocDisplay(tree);
    EXPECT_EQ(treeOf(*tree), (QStringList{"A", "D"})) << "a hidden document hides its subtree";
    EXPECT_EQ(doc("C")->Node, nullptr);
    EXPECT_EQ(static_cast<TreeNode*>(doc("D")->Node)->ImageIndex(), 2);
    EXPECT_EQ(static_cast<TreeNode*>(doc("D")->Node)->StateIndex(), 1);
    EXPECT_EQ(static_cast<TreeNode*>(doc("D")->Node)->payload(), doc("D"));

    docs->setForceVisible(true);
    EXPECT_EQ(treeOf(*tree), (QStringList{"A", "D"})) << "stored only";
    docs->setDocDisplay(nullptr);
    EXPECT_EQ(doc("A")->Node, nullptr);
    docs->setDocDisplay(tree);
    EXPECT_EQ(treeOf(*tree), (QStringList{"A", "A/B", "A/B/C", "D"}));

    // selection follows the current document; an added one goes under its parent
    doc("C")->SetSelected(true);
    EXPECT_TRUE(tree->isNodeSelected(static_cast<TreeNode*>(doc("C")->Node)));
    list.Add(1)->setTitle(QStringLiteral("E"));
    EXPECT_EQ(treeOf(*tree), (QStringList{"A", "A/B", "A/B/C", "D", "D/E"}));
}

TEST_F(DocsComponent, HidingADocumentDeletesItsNodeUntilTheTreeIsRebuilt)
{
    outline({0, 1, 1, 0});
    auto* tree = new TreeDisplay(form.client());
    docs->setDocDisplay(tree);
    ASSERT_EQ(tree->nodeCount(), 4);
    doc("A")->setVisible(false);
    EXPECT_EQ(treeOf(*tree), QStringList{"D"});
    EXPECT_EQ(doc("A")->Node, nullptr);
    EXPECT_EQ(doc("B")->Node, nullptr) << "the nodes deleted with A's are forgotten too";
    doc("B")->setTitle(QStringLiteral("B2"));  // must not touch a deleted node
    doc("A")->setVisible(true);
    EXPECT_EQ(treeOf(*tree), QStringList{"D"});
    docs->setDocDisplay(nullptr);
    docs->setDocDisplay(tree);
    EXPECT_EQ(treeOf(*tree), (QStringList{"A", "A/B2", "A/C", "D"}));

    doc("D")->setTitle(QStringLiteral("D2"));
    EXPECT_EQ(treeOf(*tree).last(), QStringLiteral("D2"));
    doc("C")->Delete();
    EXPECT_EQ(treeOf(*tree), (QStringList{"A", "A/B2", "D2"}));

    delete tree;
    EXPECT_EQ(docs->DocDisplay(), nullptr);
    EXPECT_EQ(doc("A")->Node, nullptr);
    doc("A")->setTitle(QStringLiteral("A2"));
    list.Add(0);
}

TEST_F(DocsComponent, EventsCallThePublishedMethodsOfTheForm)
{
    docs->setEvent(TDocs::OnGetData, QStringLiteral("Docs1GetData"));
    docs->setEvent(TDocs::OnChange, QStringLiteral("docs1change"));
    docs->setEvent(TDocs::OnDeletion, QStringLiteral("Docs1Deletion"));
    docs->setEvent(TDocs::OnUpdate, QStringLiteral("Docs1Selection"));  // another kind: not taken
    EXPECT_FALSE(docs->isEventResolved(TDocs::OnUpdate));
    TDoc* a = list.Add(0);
    a->setTag(3);
    a->Delete();
    EXPECT_EQ(form.calls, (QStringList{"Docs1Change(Docs1,-)", "Docs1GetData(Docs1,-)", "Docs1Change(Docs1,-)", "Docs1Deletion(Docs1,-)"}));

    const FormProperties stored = docs->storedProperties();
    ASSERT_GE(stored.size(), 4u);
    EXPECT_EQ(stored[0].first, QByteArray("OnChange"));
    EXPECT_EQ(stored[0].second.bytes, QByteArray("docs1change"));
    EXPECT_EQ(stored[3].first, QByteArray("OnUpdate")) << "a name that does not resolve is still written";
}

struct Navigation : DocsComponent {
    RecordingDevice device;
    Navigation()
    {
        docs->setPlaybackDevice(&device);
        outline({0, 1, 0, 0});
    }
    QString current() const { return list.Current() ? list.Current()->Title() : QStringLiteral("-"); }
};

TEST_F(Navigation, EmptyMacrosMakeTheDefaultMoves)
{
    docs->Next();
    docs->Back();
    docs->Demo();
    EXPECT_EQ(current(), QStringLiteral("-")) << "nothing without a current document";
    doc("A")->SetSelected(true);
    docs->Back();
    EXPECT_EQ(current(), QStringLiteral("A")) << "empty history";
    docs->Next();
    EXPECT_EQ(current(), QStringLiteral("C"));
    docs->Next();
    docs->Next();
    EXPECT_EQ(current(), QStringLiteral("D")) << "nothing after the last";
    docs->Prev();
    EXPECT_EQ(current(), QStringLiteral("C"));
    docs->Back();
    EXPECT_EQ(current(), QStringLiteral("D"));
    docs->Back();
    docs->Back();
    EXPECT_EQ(current(), QStringLiteral("A"));
    docs->Demo();
    EXPECT_EQ(current(), QStringLiteral("B"));
    docs->setUpWhenBack(true);
    docs->Back();
    EXPECT_EQ(current(), QStringLiteral("A")) << "up instead of the history";
}

TEST_F(Navigation, AMacroWithItemsIsPlayedInsteadAndItsErrorPassesOn)
{
    doc("A")->SetSelected(true);
    TMacroItem* select = doc("A")->MacroNext()->Add();
    select->setCmd(mcSelect);
    select->setSelectDocIndex(3);
    docs->Next();
    EXPECT_EQ(current(), QStringLiteral("D")) << "the macro's choice, not the next sibling";

    doc("A")->SetSelected(true);
    TMacroItem* press = doc("A")->MacroNext()->Add();
    press->setCmd(mcMouseDown);
    press->Control()->SetName(QStringLiteral("NoSuchButton"));
    try {
        docs->Next();
        ADD_FAILURE() << "no error";
    } catch (const EInvalidArgument& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid argument in macro Docs1.DocList[0].MacroNext on line 1."));
    }
    EXPECT_EQ(current(), QStringLiteral("D")) << "the items before the failing one stay done";
}

TEST_F(DocsComponent, LinesRoundTripAndABrokenTextLeavesTheListAlone)
{
    outline({0, 1, 0});
    doc("B")->setVisible(false);
    doc("B")->setTag(-5);
    doc("C")->SetSelected(true);
    const QStringList lines = list.Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("object TDocsCompCont"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  Selected = 2")));
    EXPECT_EQ(list.Count(), 3) << "reading Lines changes nothing";
    EXPECT_EQ(list.historyCount(), 0);

    TDocs other(&form);
    other.DocList()->setLines(lines);
    TDocList& copy = *other.DocList();
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(1)->Title(), QStringLiteral("B"));
    EXPECT_EQ(copy.Items(1)->Level(), 1);
    EXPECT_FALSE(copy.Items(1)->Visible());
    EXPECT_EQ(copy.Items(1)->Tag(), -5);
    EXPECT_EQ(copy.Items(2)->Text(), rtf("C"));
    EXPECT_EQ(other.SelIndex(), 2);
    EXPECT_EQ(copy.Lines(), lines);

    struct Broken {
        QStringList text;
        bool streamError;  // the notation itself, else the component
        const char* shown;  // what the message shown before the refusal names
    };
    const Broken broken[] = {
        {{"object TDocsCompCont", "  List = <", "end"}, true, ""},
        {{}, true, ""},
        // a number outside the type its component stores
        {{"object TDocsCompCont", "  List = <", "    item", "      Tag = 4294967295", "    end>", "end"}, true, ""},
        {{"object TDocsCompCont", "  List = <", "    item", "      MacroNext = <", "        item", "          Cmd = mcSleep",
          "          mSeconds = -1", "        end>", "    end>", "end"},
         true, ""},
        {{"object TDocsCompCont", "  List = <", "    item", "      Colour = 1", "    end>", "end"}, false,
         "Property Colour does not exist in TDocCollectionItem."},
        {{"object TDocsCompCont", "  List = <", "    item", "      MacroNext = <", "        item", "          Cmd = mcJump",
          "        end>", "    end>", "end"},
         false, "Cmd of TFilerMacroItem must be one of mcNotify..mcRepaint."},
        {{"object TDocsCompCont", "  Speed = 1", "end"}, false, "Property Speed does not exist in TDocs."},
        {{"object Form1: TForm1", "end"}, false, "Not a document set: TForm1."},
        {{"object TDocsCompCont", "  List = <", "    item", "      RTF = 'x'", "    end>", "  Selected = 'no'", "end"}, false,
         "expected an integer"},
    };
    for (const Broken& b : broken) {
        QStringList shownMessages;
        copy.setErrorReporter([&shownMessages](const QString& m) { shownMessages << m; });
        try {
            copy.setLines(b.text);
            ADD_FAILURE() << b.text.join('|').toStdString();
        } catch (const FormStreamError& e) {
            EXPECT_TRUE(b.streamError) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("line "))) << e.what();
            EXPECT_TRUE(shownMessages.isEmpty());
        } catch (const EDocList& e) {
            EXPECT_FALSE(b.streamError) << b.text.join('|').toStdString();
            EXPECT_EQ(e.message(), QStringLiteral("Could not read internal TDocs component from stream."));
            // the cause is shown too, not only the refusal
            ASSERT_EQ(shownMessages.size(), 1) << shownMessages.join('|').toStdString();
            EXPECT_TRUE(shownMessages[0].contains(QLatin1String(b.shown))) << shownMessages[0].toStdString();
        }
        EXPECT_EQ(copy.Lines(), lines) << "unchanged: " << b.text.join('|').toStdString();
        copy.setErrorReporter({});
    }
    // with no reporter the refusal names the cause itself
    try {
        copy.setLines({"object TDocsCompCont", "  Speed = 1", "end"});
        ADD_FAILURE() << "accepted";
    } catch (const EDocList& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Property Speed does not exist in TDocs. (line 2)\n"
                                              "Could not read internal TDocs component from stream."));
    }
    EXPECT_THROW({ TDocsCompCont wrong(edit); }, CastError);
    EXPECT_EQ(TDocsCompCont(nullptr).GetForm(), nullptr);
    other.DocList()->Clear();
}

TEST_F(DocsComponent, ABadPartOfTheTextNamesItsLineNotAnOffset)
{
    // each text is refused; what reading it showed names the line of the fault in the text
    struct Bad {
        QStringList text;
        const char* shown;
    };
    const QStringList twoItems = {"object TDocsCompCont", "  List = <", "    item", "      Title = 'a'", "    end", "    item"};
    const Bad bad[] = {
        {twoItems + QStringList{"      Tag = 'x'", "    end>", "end"},
         "Property Tag of TDocCollectionItem expects an integer. (line 7)"},
        {twoItems + QStringList{"      Title = 'b'", "      Colour = 1", "    end>", "end"},
         "Property Colour does not exist in TDocCollectionItem. (line 8)"},
        {twoItems + QStringList{"      MacroNext = <", "        item", "          Cmd = mcSleep", "          Speed = 1", "        end>", "    end>", "end"},
         "Property Speed does not exist in TFilerMacroItem. (line 10)"},
        {{"object TDocsCompCont", "  UpWhenBack = True", "  Speed = 1", "end"}, "Property Speed does not exist in TDocs. (line 3)"},
        {twoItems + QStringList{"    end>", "  Selected = 'no'", "end"}, "line 8: form text: expected an integer"},
    };
    for (const Bad& b : bad) {
        QStringList shownMessages;
        list.setErrorReporter([&shownMessages](const QString& m) { shownMessages << m; });
        EXPECT_THROW(list.setLines(b.text), EDocList) << b.text.join('|').toStdString();
        list.setErrorReporter({});
        ASSERT_EQ(shownMessages.size(), 1) << shownMessages.join('|').toStdString();
        EXPECT_TRUE(shownMessages[0].startsWith(QLatin1String(b.shown))) << shownMessages[0].toStdString();
        EXPECT_FALSE(shownMessages[0].contains(QLatin1String("offset"))) << shownMessages[0].toStdString();
    }
}

TEST_F(DocsComponent, StoredEventsAreRaisedWhileTheListIsRead)
{
    const QByteArray data = FormText::formTextToBinary(
        "object Form7: TForm7\n"
        "  object Docs2: TDocs\n"
        "    OnChange = Docs1Change\n"
        "    OnGetData = Docs1GetData\n"
        "    OnSelection = Docs1Selection\n"
        "    List = <\n"
        "      item\n"
        "        Title = 'one'\n"
        "      end\n"
        "      item\n"
        "        Title = 'two'\n"
        "      end>\n"
        "    Selected = 1\n"
        "  end\n"
        "end\n");
    const LoadedForm loaded = FormLoader::loadForm(form, data);
    // per document: its creation, its insertion and the six values copied in; then the selection
    QStringList expected;
    for (const char* title : {"one", "two"}) {
        expected << "Docs1Change(Docs2,-)" << "Docs1GetData(Docs2,-)";
        for (int i = 0; i < 6; ++i)
            expected << QStringLiteral("Docs1Change(Docs2,%1)").arg(QLatin1String(title));
    }
    expected << "Docs1Selection(Docs2,two)";
    EXPECT_EQ(form.calls, expected);
    loaded.components[0]->DocList()->Clear();
}

TEST_F(DocsComponent, FormDataIsReadWholeBeforeReferencesResolve)
{
    outline({0, 0});
    edit->setPlainText(QStringLiteral("stored lines"));
    const QByteArray data = FormText::formTextToBinary(
        "object Form7: TForm7\n"
        "  object Docs2: TDocs\n"
        "    RichEdit = RichEdit1\n"
        "    OnSelection = Docs1Selection\n"
        "    Left = 40\n"
        "    Top = 340\n"
        "    List = <\n"
        "      item\n"
        "        RTF = '{\\rtf1 first}'\n"
        "      end\n"
        "      item\n"
        "        RTF = '{\\rtf1 second}'\n"
        "      end>\n"
        "    Selected = 1\n"
        "  end\n"
        "end\n");
    const LoadedForm loaded = FormLoader::loadForm(form, data);
    ASSERT_EQ(loaded.components.size(), 1u);
    TDocs* read = loaded.components[0];
    EXPECT_EQ(read->Name(), QStringLiteral("Docs2"));
    EXPECT_EQ(read->richEdit(), edit);
    EXPECT_EQ(read->SelIndex(), 1);
    EXPECT_EQ(shown(), QStringLiteral("second")) << "the stored Selected, not the control's own lines";
    EXPECT_EQ(form.calls, QStringList{"Docs1Selection(Docs2,-)"}) << "the event is known once read: Selected raises it";
    EXPECT_TRUE(read->isEventResolved(TDocs::OnSelection));
    EXPECT_EQ(read->designInfo(), (340 << 16) | 40);
    EXPECT_FALSE(form.isLoading());

    // read into the existing component; without Selected the rich edit is emptied
    docs->setRichEdit(edit);
    list.Items(0)->SetSelected(true);
    FormLoader::loadForm(form, FormText::formTextToBinary("object Form7: TForm7\n  object Docs1: TDocs\n    RichEdit = RichEdit1\n    List = <\n      item\n      end>\n  end\nend\n"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(docs->SelIndex(), -1);
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    read->DocList()->Clear();
}

} // namespace
