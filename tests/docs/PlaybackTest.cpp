// Playing macros: glides step by step, argument checks with their line numbers, every command,
// and real button clicks from the mouse messages.
#include "docs/FormLoader.h"
#include "kit/objects/CastError.h"
#include "kit/formstream/Error.h"
#include "kit/formstream/FormText.h"
#include "kit/controls/PushButton.h"
#include "macro/EInvalidArgument.h"
#include "macro/MacroPlayback.h"
#include "macro/TComponentContainer.h"
#include "macro/TCustomMacro.h"
#include "macro/TDesignPoint.h"
#include "macro/TExecuteContainer.h"
#include "macro/TMacroItem.h"
#include "macro/TNotifyContainer.h"
#include "tests/docs/DocsFixture.h"
#include "support/RecordingDevice.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs macros against a RecordingDevice and compares the cursor moves and pauses it collects, the
// state of real widgets, or the text of the error raised. The glide test calls MoveCursorTo
// directly. The others share a shown form with Button1, DesignPoint1 and documents A, B and C,
// where add() appends an item to the macro of A and Play runs what the macro holds. Glides start
// from device.position and presses take their place from it, so tests set it before playing. Play
// starts at the first item again, so a macro is cleared before its next scene is added.
TEST(Glide, StepsOfOnePixelOfDistanceEndingAsTruncationGives)
{
    struct Case {
        QPoint from, to;
        std::vector<QPoint> steps;
    };
    // The expected points fit this rule: for r from the truncated distance down to 1, the offset
    // from the target is (from - to) * r / distance, truncated toward zero. For (110,60) to
    // (100,50) the distance is 14.14, so r starts at 14: 10 * 14 / 14.14 = 9.9 gives 109, and r =
    // 1 gives 0.7, hence 100. A straight glide therefore stops one pixel short, and equal points
    // give no step at all.
    const Case cases[] = {
        {{110, 50}, {100, 50},
         {{110, 50}, {109, 50}, {108, 50}, {107, 50}, {106, 50}, {105, 50}, {104, 50}, {103, 50}, {102, 50}, {101, 50}}},
        {{110, 60}, {100, 50},
         {{109, 59}, {109, 59}, {108, 58}, {107, 57}, {107, 57}, {106, 56}, {105, 55}, {104, 54}, {104, 54},
          {103, 53}, {102, 52}, {102, 52}, {101, 51}, {100, 50}}},
        {{100, 50}, {100, 50}, {}},
        {{100, 50}, {100, 53}, {{100, 50}, {100, 51}, {100, 52}}},
        {{0, 0}, {1, 1}, {{1, 1}}},  // one step, truncated onto the target
    };
    for (const Case& c : cases) {
        RecordingDevice device;
        device.position = c.from;
        MoveCursorTo(device, c.to.x(), c.to.y(), 7);
        EXPECT_EQ(device.moves, c.steps) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(device.sleeps, std::vector<quint32>(c.steps.size(), 7u)) << "one pause per step";
    }
}

// The error texts name Docs1.DocList[0].MacroNext because the macro under test belongs to A, the
// first of three documents at level 0. The macro pointer is good only as long as that document
// exists.
struct Playback : DocsFixture {
    PushButton* button = nullptr;
    TDesignPoint* point = new TDesignPoint(&form);
    RecordingDevice device;
    TCustomMacro* macro = nullptr;

    Playback()
    {
        form.setClientSize(300, 200);
        form.move(40, 30);
        button = new PushButton(form.client());
        button->setObjectName(QStringLiteral("Button1"));
        button->setGeometry(20, 10, 81, 25);
        point->SetName(QStringLiteral("DesignPoint1"));
        form.show();
        // An EXPECT, because gtest's fatal assertions cannot be used in a constructor. The window
        // has to be on screen before the tests rely on global positions and painting.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        outline({0, 0, 0});
        macro = doc("A")->MacroNext();
    }
    // Fills every argument whatever the command is, so one helper serves them all and the command
    // picks the one it uses. The number is 64 bits wide to carry both an unsigned pause up to
    // 0xFFFFFFFF and a negative select code such as diBack; the casts bring it to each field's 32
    // bits.
    TMacroItem* add(TMacroCmd cmd, const char* name = "", qint64 number = 0)
    {
        TMacroItem* item = macro->Add();
        item->setCmd(cmd);
        const QString n = QString::fromLatin1(name);
        item->Control()->SetName(n);
        item->Point()->SetName(n);
        item->Method()->SetName(n);
        item->Notify()->SetName(n);
        item->setMSeconds(static_cast<quint32>(number));
        item->setSelectDocIndex(static_cast<qint32>(number));
        return item;
    }
    // Turns an invalid argument into its message and a full run into "(played)". Other exceptions,
    // such as CastError or a handler's own Error, pass through, so tests that expect those call
    // Play themselves.
    QString playError()
    {
        try {
            macro->Play(device);
        } catch (const EInvalidArgument& e) {
            return e.message();
        }
        return QStringLiteral("(played)");
    }
};

TEST_F(Playback, GlidesToTheControlsCentreAndToADesignPoint)
{
    // The button is 81 by 25, so its centre in whole pixels is (40,12). Starting (3,4) away makes
    // the distance exactly 5; at the last step the offsets 0.6 and 0.8 both truncate to 0, so this
    // glide does end on the centre.
    const QPoint centre = button->mapToGlobal(QPoint(40, 12));
    device.position = centre + QPoint(3, 4);
    add(mcMouseToControl, "Button1");
    macro->Play(device);
    EXPECT_EQ(device.moves.size(), 5u);
    EXPECT_EQ(device.position, centre);
    EXPECT_EQ(device.sleeps, std::vector<quint32>(5, 5u)) << "5 ms per pixel, fixed";

    macro->Clear();
    point->setLeft(-3);
    point->setTop(40);
    // A pause with the top bit set would turn negative if it went through a signed 32-bit value on
    // its way to the device.
    point->setSleepPerPixel(0x80000000u);
    const QPoint target = form.client()->mapToGlobal(QPoint(-3, 40));
    // Two pixels straight below the target gives the steps +2 and +1, so the cursor is left one
    // pixel below the point.
    device.position = target + QPoint(0, 2);
    device.moves.clear();
    device.sleeps.clear();
    add(mcMouseToPoint, "DesignPoint1");
    macro->Play(device);
    EXPECT_EQ(device.moves, (std::vector<QPoint>{target + QPoint(0, 2), target + QPoint(0, 1)}));
    EXPECT_EQ(device.sleeps, (std::vector<quint32>{0x80000000u, 0x80000000u}));
}

TEST_F(Playback, PressAndReleaseOnARealButtonClickOnce)
{
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    device.position = button->mapToGlobal(QPoint(10, 10));
    add(mcMouseDown, "Button1");
    macro->Play(device);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(clicks.count(), 0) << "the click comes with the release";
    macro->Clear();
    // The lower-case name still finds Button1: component names are matched without regard to case.
    // The button stays down between the two Play calls, so press and release may sit in different
    // macros.
    add(mcMouseUp, "button1");
    macro->Play(device);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks.count(), 1);

    // released outside the button: no click
    macro->Clear();
    add(mcMouseDown, "Button1");
    macro->Play(device);
    // (200,100) lies outside the 81 by 25 button. The release still goes to the named button, but
    // with the cursor's real position, and Qt then lets the button up without a click.
    device.position = button->mapToGlobal(QPoint(200, 100));
    macro->Clear();
    add(mcMouseUp, "Button1");
    macro->Play(device);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Playback, ThirdItemFailingRunsTwoAndNamesLineTwo)
{
    add(mcSleep, "", 10);
    add(mcSleep, "", 20);
    add(mcMouseToControl, "NoSuchButton");
    add(mcSleep, "", 40);
    EXPECT_EQ(playError(), QStringLiteral("Invalid argument in macro Docs1.DocList[0].MacroNext on line 2."));
    EXPECT_EQ(device.sleeps, (std::vector<quint32>{10, 20}));

    macro->Clear();
    device.sleeps.clear();
    add(mcExecute, "close");
    add(mcSleep, "", 10);
    EXPECT_EQ(playError(), QStringLiteral("Invalid argument in macro Docs1.DocList[0].MacroNext on line 0."));
    EXPECT_TRUE(device.sleeps.empty());
}

TEST_F(Playback, SelectCodesOnTheRealList)
{
    struct Case {
        const char* current;  // nullptr: none
        qint32 code;
        const char* expected;  // current afterwards; nullptr: the item is invalid
    };
    // With three documents the valid indexes are 0 to 2. From no current document, diNext takes
    // the first and diPrev the last. All documents are at level 0, so diUp, diDown and diUpNext
    // find nowhere to go from B and leave it current.
    const Case cases[] = {
        {"A", diNone, "A"},
        {"A", 2, "C"},
        {"A", 3, nullptr},  // the number of documents
        {"A", -8, nullptr},
        {nullptr, diNext, "A"},
        {nullptr, diPrev, "C"},
        {"B", diNext, "C"},
        {"B", diPrev, "A"},
        {"B", diUp, "B"},
        {"B", diDown, "B"},
        {"B", diUpNext, "B"},
    };
    for (const Case& c : cases) {
        // The selection left by the previous case is taken away first; otherwise the cases that
        // start with no current document would start from it.
        if (list.Current())
            list.Current()->SetSelected(false);
        if (c.current)
            doc(c.current)->SetSelected(true);
        macro->Clear();
        TMacroItem* item = add(mcSelect, "", c.code);
        EXPECT_EQ(item->MaxSelectIndex(), 2);
        const QString error = playError();
        if (!c.expected) {
            EXPECT_EQ(error, QStringLiteral("Invalid argument in macro Docs1.DocList[0].MacroNext on line 0.")) << c.code;
            continue;
        }
        EXPECT_EQ(error, QStringLiteral("(played)")) << c.code;
        EXPECT_EQ(RecordingDocs::tag(list.Current()), QString::fromLatin1(c.expected)) << c.code;
    }

    // diBack goes to the history
    doc("A")->SetSelected(true);
    // A was current just before B, so diBack returns to A whatever the loop above left further
    // back in the history.
    doc("B")->SetSelected(true);
    macro->Clear();
    add(mcSelect, "", diBack);
    macro->Play(device);
    EXPECT_EQ(RecordingDocs::tag(list.Current()), QStringLiteral("A"));

    // a document in no list: nothing is valid, not even diNone
    TDoc loose(nullptr);
    TMacroItem* item = loose.MacroNext()->Add();
    item->setCmd(mcSelect);
    // The highest index is the count less one, so -1 means no document can be chosen.
    // CheckAndExecute reports this by returning false, not by throwing.
    EXPECT_EQ(item->MaxSelectIndex(), -1);
    EXPECT_FALSE(item->CheckAndExecute(device));
}

TEST_F(Playback, HandlersGetTheDocumentAsSenderAndTheirErrorsPassOn)
{
    add(mcNotify, "Button1Click");
    add(mcExecute, "doWork");
    macro->Play(device);
    // The macro says "doWork" and the form's DoWork runs, so method names ignore case too. The
    // sender is document A, which holds the macro, not the macro or its item.
    EXPECT_EQ(form.calls, (QStringList{"Button1Click", "DoWork"}));
    EXPECT_EQ(form.lastSender, doc("A"));

    macro->Clear();
    // The handler's exception leaves Play as it is and ends the run, so the pause after it is not
    // recorded.
    add(mcNotify, "Fails");
    add(mcSleep, "", 1);
    EXPECT_THROW(macro->Play(device), Error);
    EXPECT_TRUE(device.sleeps.empty());
}

TEST_F(Playback, ADesignPointReadWithTheFormIsWhereAStoredMacroGlides)
{
    FormLoader::loadForm(form, FormText::formTextToBinary(
                       "object Form7: TForm7\n"
                       "  object Point2: TDesignPoint\n"
                       "    Left = -3\n"
                       "    Top = 40\n"
                       "    SleepPerPixel = 2\n"
                       "  end\n"
                       "  object Docs1: TDocs\n"
                       "    List = <\n"
                       "      item\n"
                       "        MacroNext = <\n"
                       "          item\n"
                       "            Cmd = mcMouseToPoint\n"
                       "            Point = 'Point2'\n"
                       "          end>\n"
                       "      end>\n"
                       "  end\n"
                       "end\n"));
    auto* read = form.findChild<TDesignPoint*>(QStringLiteral("Point2"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Left(), -3);
    EXPECT_EQ(read->Top(), 40);
    // Reading List replaced the three outlined documents with the single stored one. The fixture's
    // macro pointer belongs to the old A, so from here on only the macro fetched from the list is
    // used.
    ASSERT_EQ(list.Count(), 1);
    TCustomMacro* stored = list.Items(0)->MacroNext();
    ASSERT_EQ(stored->Count(), 1);

    // 3 pixels left of the client area, 40 below its top; 2 ms per pixel (the name, stored while
    // the form was read, is found when played)
    const QPoint target = form.client()->mapToGlobal(QPoint(-3, 40));
    device.position = target + QPoint(0, 2);
    stored->Play(device);
    EXPECT_EQ(device.moves, (std::vector<QPoint>{target + QPoint(0, 2), target + QPoint(0, 1)}));
    EXPECT_EQ(device.sleeps, (std::vector<quint32>{2u, 2u}));
    // The display name drops the "mc" prefix and shows the point's coordinates instead of its
    // name.
    EXPECT_EQ(stored->Items(0)->GetDisplayName(), QStringLiteral("MouseToPoint(-3,40)"));
}

TEST_F(Playback, NamesStoredWhileLoadingResolveWhenPlayed)
{
    // While the form is loading, the name is kept but gives no component, since the one it names
    // may not have been read yet. It is looked up again later, so the item needs no second
    // SetName.
    form.setLoading(true);
    TMacroItem* item = add(mcMouseDown, "Button1");
    EXPECT_EQ(item->Control()->Component(), nullptr);
    form.setLoading(false);
    device.position = button->mapToGlobal(QPoint(5, 5));
    macro->Play(device);
    EXPECT_TRUE(button->isDown());
    // Ends the press that the macro left open; at (200,200), outside the button, it causes no
    // click.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 200));
}

TEST_F(Playback, ArgumentOfTheWrongClassIsAnInvalidCast)
{
    TMacroItem* item = add(mcMouseDown, "DesignPoint1");  // names are not class-checked
    EXPECT_EQ(item->Control()->Component(), point);
    EXPECT_THROW(macro->Play(device), CastError);
    macro->Clear();
    add(mcMouseToPoint, "Button1");
    EXPECT_THROW(macro->Play(device), CastError);
}

TEST_F(Playback, SleepAndRepaint)
{
    int paints = 0;
    struct Counter : QWidget {
        int* paints;
        explicit Counter(QWidget* parent, int* p) : QWidget(parent), paints(p) {}
        void paintEvent(QPaintEvent*) override { ++*paints; }
    };
    auto* counter = new Counter(form.client(), &paints);
    counter->setObjectName(QStringLiteral("Panel9"));
    counter->setGeometry(0, 100, 50, 50);
    counter->show();
    // Lets the first paint of the new widget happen before the count is reset, so that only the
    // macro's repaint is counted. No events are processed after Play, so a repaint that was merely
    // queued would leave the count at 0.
    QCoreApplication::processEvents();
    paints = 0;
    add(mcSleep, "", 0xFFFFFFFFLL);
    add(mcRepaint, "Panel9");
    macro->Play(device);
    EXPECT_EQ(device.sleeps, std::vector<quint32>{0xFFFFFFFFu});
    EXPECT_EQ(paints, 1) << "repainted at once";
}

TEST_F(Playback, ItemCountIsReadAnewAndADestroyedMacroStopsPlay)
{
    macro->Play(device);
    EXPECT_TRUE(device.moves.empty() && device.sleeps.empty()) << "an empty macro plays as nothing";

    // the handler appends an item to the playing macro: it is played too
    add(mcExecute, "DoWork");
    // The macro holds one item when play starts, and the handler adds a second behind it. Its
    // pause is the default 0, so a single recorded 0 proves that the added item ran.
    form.onDoWork = [this] {
        if (macro->Count() < 3)
            macro->Add()->setCmd(mcSleep);
    };
    macro->Play(device);
    EXPECT_EQ(device.sleeps, std::vector<quint32>{0});

    // the handler deletes the document that holds the playing macro: play stops there
    device.sleeps.clear();
    macro->Clear();
    add(mcExecute, "DoWork");
    add(mcSleep, "", 9);
    // Deleting A destroys the macro in the middle of its own Play, which must then touch neither
    // its items nor itself. The test does not use macro again after this either.
    form.onDoWork = [this] { doc("A")->Delete(); };
    macro->Play(device);
    EXPECT_TRUE(device.sleeps.empty());
    EXPECT_EQ(titles(), QStringLiteral("0B 0C"));
}

} // namespace
