// The document list: outline and level rules, titles, relations, selection with history,
// moves, deletion order, copies, notices and name paths.
#include "kit/objects/AssignError.h"
#include "docs/EDocList.h"
#include "docs/TRTFStream.h"
#include "macro/TCustomMacro.h"
#include "macro/TMacroItem.h"
#include "tests/docs/DocsFixture.h"

#include <QBuffer>

#include <limits>
#include <gtest/gtest.h>

namespace {

using DocList = DocsFixture;

// A level is forced into the range from 0 to one more than the level of the document before; a
// first document has none before it and gets 0.
TEST_F(DocList, LevelsAreCorrectedToFitTheDocumentBefore)
{
    EXPECT_EQ(list.Add(3)->Level(), 0) << "the first document is at level 0";
    EXPECT_EQ(list.Add(3)->Level(), 1) << "at most one deeper than the one before";
    // The document before has level 1, so 2 is just allowed and taken unchanged.
    EXPECT_EQ(list.Add(2)->Level(), 2);
    EXPECT_EQ(list.Add(-2)->Level(), 0);
    // The extreme integers show that the correction does not overflow, whatever level is asked
    // for.
    EXPECT_EQ(list.Add(std::numeric_limits<int>::min())->Level(), 0) << "the lowest level after level 0";
    EXPECT_EQ(list.Add(std::numeric_limits<int>::max())->Level(), 1);
    // A position equal to Count() is valid and appends.
    EXPECT_EQ(list.Insert(list.Count(), std::numeric_limits<int>::min())->Level(), 0);
    EXPECT_EQ(list.Insert(0, 4)->Level(), 0);
    EXPECT_EQ(list.Insert(2, 7)->Level(), 1) << "document 1 has level 0";
    const int count = list.Count();
    docs->notices.clear();
    // Valid positions run from 0 to Count(). One step outside on either side gives a null pointer,
    // adds nothing and sends no notice.
    EXPECT_EQ(list.Insert(count + 1, 0), nullptr);
    EXPECT_EQ(list.Insert(-1, 0), nullptr);
    EXPECT_EQ(list.Count(), count);
    EXPECT_TRUE(docs->notices.isEmpty());
    EXPECT_EQ(list.Items(count), nullptr);
    EXPECT_EQ(list.Items(-1), nullptr);
}

TEST_F(DocList, TitlesLiveInTheLinesWithTheLevel)
{
    outline({0, 1});
    TDoc* b = doc("B");
    b->setTitle(QStringLiteral("one\ttwo\t"));
    EXPECT_EQ(b->Title(), QStringLiteral("one two "));
    EXPECT_EQ(b->Level(), 1);
    EXPECT_EQ(list.lineAt(1), QStringLiteral("\tone two "));
    b->setTitle(QStringLiteral("cut") + QChar(0) + QStringLiteral("off"));
    EXPECT_EQ(b->Title(), QStringLiteral("cut"));
    EXPECT_EQ(b->Level(), 1);

    TDoc loose(nullptr);
    loose.setTitle(QStringLiteral("kept nowhere"));
    EXPECT_EQ(loose.Title(), QString());
    EXPECT_EQ(loose.Index(), -1);
    EXPECT_EQ(loose.Level(), -1);
    EXPECT_EQ(loose.Parent(), nullptr);
    EXPECT_EQ(loose.NextSibling(), nullptr);
    EXPECT_EQ(loose.namePath(), QStringLiteral("Doc"));
}

TEST_F(DocList, OutlineRelations)
{
    // A has the children B and C, and D stands beside A at level 0.
    outline({0, 1, 1, 0});
    TDoc *a = doc("A"), *b = doc("B"), *c = doc("C"), *d = doc("D");
    struct Case {
        const char* what;
        TDoc* got;
        TDoc* expected;
    };
    // NextSibling skips deeper documents, so A leads to D past its own children. It stops where
    // the parent's children end, so C has none although D follows. NextChild gives null for a
    // document that is not a child of the one asked.
    const Case cases[] = {
        {"A.FirstChild", a->FirstChild(), b},
        {"B.NextSibling", b->NextSibling(), c},
        {"C.NextSibling", c->NextSibling(), nullptr},
        {"A.NextSibling", a->NextSibling(), d},
        {"C.Parent", c->Parent(), a},
        {"A.Parent", a->Parent(), nullptr},
        {"D.PrevSibling", d->PrevSibling(), a},
        {"B.PrevSibling", b->PrevSibling(), nullptr},
        {"C.PrevSibling", c->PrevSibling(), b},
        {"A.NextChild(B)", a->NextChild(b), c},
        {"A.NextChild(C)", a->NextChild(c), nullptr},
        {"D.NextChild(B)", d->NextChild(b), nullptr},
        {"B.FirstChild", b->FirstChild(), nullptr},
        {"D.FirstChild", d->FirstChild(), nullptr},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.got, k.expected) << k.what;

    // Now nothing follows A's child, so the search for another document at level 0 runs to the end
    // of the list.
    list.Clear();
    outline({0, 1});
    EXPECT_EQ(doc("A")->NextSibling(), nullptr) << "the end of the list comes first";
}

TEST_F(DocList, SelectionKeepsAHistoryAndBackReturns)
{
    outline({0, 0});
    TDoc *a = doc("A"), *b = doc("B");
    a->SetSelected(true);
    EXPECT_EQ(history(), QString()) << "nothing was current before";
    docs->notices.clear();
    a->SetSelected(true);
    EXPECT_TRUE(docs->notices.isEmpty()) << "selecting the current document again does nothing";
    b->SetSelected(true);
    a->SetSelected(true);
    b->SetSelected(true);
    EXPECT_EQ(history(), QStringLiteral("A B A"));
    EXPECT_EQ(list.historyTitle(1), QStringLiteral("B"));
    docs->notices.clear();
    list.Back();
    EXPECT_EQ(list.Current(), a);
    EXPECT_EQ(history(), QStringLiteral("A B")) << "the document left does not go into the history";
    EXPECT_EQ(docs->notices, QStringList{"sel(A)"});

    docs->notices.clear();
    a->SetSelected(false);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(history(), QStringLiteral("A B"));
    EXPECT_EQ(docs->notices, QStringList{"sel(A)"}) << "the deselection is told too";
    b->SetSelected(false);
    EXPECT_EQ(docs->notices.size(), 1) << "a document that is not current cannot be deselected";

    // the history has no size limit: twenty more switches are all kept, oldest first
    a->SetSelected(true);
    QString expected = history();
    for (int i = 0; i < 20; ++i) {
        expected += i % 2 == 0 ? QStringLiteral(" A") : QStringLiteral(" B");
        (i % 2 == 0 ? b : a)->SetSelected(true);
    }
    EXPECT_EQ(history(), expected);
    for (int i = 0; i < 22; ++i)
        list.Back();
    EXPECT_EQ(list.historyCount(), 0);
    EXPECT_EQ(list.Current(), a) << "the oldest entry was A";
}

TEST_F(DocList, MovesThroughTheOutline)
{
    // A is followed by its children B and C, then by D at level 0.
    outline({0, 1, 1, 0});
    struct Case {
        const char* current;  // nullptr: no current document
        void (TDocList::*move)();
        const char* expected;
    };
    // With nothing current, Next starts at the first document and Prev at the last one of level 0.
    // Otherwise Next and Prev stay among siblings, and UpNext goes to the parent's next sibling,
    // from C to D. A move with no target leaves the current document as it was.
    const Case cases[] = {
        {nullptr, &TDocList::Next, "A"},
        {nullptr, &TDocList::Prev, "D"},
        {nullptr, &TDocList::Down, nullptr},
        {nullptr, &TDocList::Up, nullptr},
        {nullptr, &TDocList::UpNext, nullptr},
        {"A", &TDocList::Next, "D"},
        {"D", &TDocList::Next, "D"},
        {"D", &TDocList::Prev, "A"},
        {"B", &TDocList::Prev, "B"},
        {"A", &TDocList::Down, "B"},
        {"B", &TDocList::Down, "B"},
        {"C", &TDocList::Up, "A"},
        {"A", &TDocList::Up, "A"},
        {"C", &TDocList::UpNext, "D"},
        {"A", &TDocList::UpNext, "A"},
    };
    for (const Case& k : cases) {
        // Clears the selection left by the row before, so that rows without a current document
        // really start with none.
        if (list.Current())
            list.Current()->SetSelected(false);
        if (k.current)
            doc(k.current)->SetSelected(true);
        (list.*k.move)();
        EXPECT_EQ(RecordingDocs::tag(list.Current()), k.expected ? QString::fromLatin1(k.expected) : QStringLiteral("-"))
            << (k.current ? k.current : "none");
    }
    list.Clear();
    list.Next();
    list.Prev();
    EXPECT_EQ(list.Current(), nullptr) << "an empty list";
}

TEST_F(DocList, DeletionGoesDepthFirstAndCleansTheHistory)
{
    outline({0, 1, 2, 1, 0});
    doc("B")->SetSelected(true);
    doc("C")->SetSelected(true);
    doc("E")->SetSelected(true);
    doc("C")->SetSelected(true);
    docs->notices.clear();
    doc("A")->Delete();
    EXPECT_EQ(docs->notices, (QStringList{"del(C)", "del(B)", "del(D)", "del(A)"}));
    EXPECT_EQ(titles(), QStringLiteral("0E"));
    EXPECT_EQ(history(), QStringLiteral("E")) << "B and C dropped out";
    EXPECT_EQ(list.Current(), nullptr);

    list.Clear();
    outline({0, 1, 2, 0});
    doc("A")->SetSelected(true);
    doc("D")->SetSelected(true);
    list.Clear();
    EXPECT_EQ(docs->notices, (QStringList{"sel(A)", "sel(D)", "del(C)", "del(B)", "del(A)", "del(D)"}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.historyCount(), 0);
    EXPECT_EQ(list.Current(), nullptr);
}

TEST_F(DocList, NoticesComeInTheirOrder)
{
    TDoc* a = list.Add(0);
    TDoc* b = list.Add(1);
    EXPECT_EQ(docs->notices, (QStringList{"chg(#-1)", "ins(-,#0)", "chg(#-1)", "ins(#0,#1)"}))
        << "the creation notice comes before the line exists";
    docs->notices.clear();
    a->setTitle(QStringLiteral("A"));
    a->setTag(5);
    a->setText("{\\rtf1}");
    a->setVisible(true);
    a->setImageIndex(2);
    a->setStateIndex(3);
    a->setMacroNext(b->MacroNext());
    EXPECT_EQ(docs->notices, QStringList(6, QStringLiteral("chg(A)"))) << "also for an unchanged value; none for macros";
    TDoc* c = list.Insert(0, 0);
    EXPECT_EQ(docs->notices.last(), QStringLiteral("chg(#-1)")) << "Insert tells of the creation only";
    EXPECT_EQ(c->Index(), 0);
}

TEST_F(DocList, TextIsKeptByteForByte)
{
    outline({0});
    TDoc* a = doc("A");
    const QByteArray rtf("{\\rtf1\\ansi \\'cf\\'f0\x00\xff}", 20);
    a->setText(rtf);
    EXPECT_EQ(a->Text(), rtf);
    TRTFStream* stream = a->TextAsStream();
    EXPECT_EQ(stream->pos(), 0);
    EXPECT_EQ(stream->Doc(), a);
    stream->seek(5);
    QBuffer source;
    source.setData("new text");
    source.open(QIODevice::ReadOnly);
    source.seek(4);
    a->setTextAsStream(&source);
    EXPECT_EQ(a->Text(), QByteArray("new text")) << "copied from the start, replacing all";
    a->setText("x");
    EXPECT_EQ(a->Text(), QByteArray("x"));
}

TEST_F(DocList, CopyMakesTheSameDocumentCurrentWithoutHistoryOrNotice)
{
    outline({0, 1, 0});
    doc("B")->setTag(7);
    doc("B")->setVisible(false);
    doc("B")->setText("rtf");
    doc("B")->MacroNext()->Add()->setCmd(mcSleep);
    doc("A")->SetSelected(true);
    doc("C")->SetSelected(true);

    RecordingDocs other(&form);
    other.SetName(QStringLiteral("Docs2"));
    other.DocList()->Add(0)->setTitle(QStringLiteral("old"));
    other.notices.clear();
    other.DocList()->Assign(&list);
    TDocList& copy = *other.DocList();
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(1)->Title(), QStringLiteral("B"));
    EXPECT_EQ(copy.Items(1)->Level(), 1);
    EXPECT_EQ(copy.Items(1)->Tag(), 7);
    EXPECT_FALSE(copy.Items(1)->Visible());
    EXPECT_EQ(copy.Items(1)->Text(), QByteArray("rtf"));
    EXPECT_EQ(copy.Items(1)->MacroNext()->Count(), 1);
    EXPECT_EQ(copy.Current(), copy.Items(2));
    EXPECT_EQ(copy.historyCount(), 0);
    EXPECT_FALSE(other.notices.filter(QStringLiteral("sel")).size());
    EXPECT_EQ(other.notices.first(), QStringLiteral("del(old)"));
    EXPECT_EQ(list.historyCount(), 1) << "the source keeps its own history";
    other.DocList()->Clear();

    EXPECT_THROW(doc("A")->MacroBack()->Assign(&list), AssignError);
    EXPECT_THROW(doc("A")->Assign(&list), AssignError);
}

TEST_F(DocList, NamePaths)
{
    outline({0, 0});
    EXPECT_EQ(list.namePath(), QStringLiteral("Docs1.DocList"));
    EXPECT_EQ(doc("B")->namePath(), QStringLiteral("Docs1.DocList[1]"));
    EXPECT_EQ(doc("A")->MacroNext()->namePath(), QStringLiteral("Docs1.DocList[0].MacroNext"));
    EXPECT_EQ(doc("A")->MacroBack()->Add()->namePath(), QStringLiteral("Docs1.DocList[0].MacroBack[0]"));
    TDocList plain(nullptr);
    EXPECT_EQ(plain.namePath(), QStringLiteral("DocList"));
    EXPECT_EQ(plain.Add(0)->namePath(), QStringLiteral("DocList[0]"));
}

TEST_F(DocList, DocumentsReachTheFormThroughTheSet)
{
    outline({0});
    TMacroItem* item = doc("A")->MacroNext()->Add();
    EXPECT_EQ(item->GetForm(), &form);
    TDocs unplaced;
    EXPECT_EQ(unplaced.GetForm(), nullptr);
    TDoc* d = unplaced.DocList()->Add(0);
    EXPECT_THROW(d->GetForm(), Error) << "the chain ends without a form";
}

TEST_F(DocList, SelIndexOfTheSet)
{
    outline({0, 0});
    EXPECT_EQ(docs->Count(), 2);
    EXPECT_EQ(docs->SelIndex(), -1);
    docs->setSelIndex(-1);
    EXPECT_TRUE(docs->notices.isEmpty());
    docs->setSelIndex(0);
    docs->setSelIndex(0);
    EXPECT_EQ(docs->notices, QStringList{"sel(A)"});
    docs->setSelIndex(1);
    EXPECT_EQ(docs->SelIndex(), 1);
    docs->notices.clear();
    docs->setSelIndex(5);
    EXPECT_EQ(docs->SelIndex(), -1);
    EXPECT_EQ(docs->notices, QStringList{"sel(B)"}) << "out of range deselects";
}

} // namespace
