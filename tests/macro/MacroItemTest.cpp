// Macro items: setters and notices, display texts, copies, and the stored form both ways.
#include "kit/objects/AssignError.h"
#include "kit/objects/CastError.h"
#include "support/RecordingDevice.h"
#include "kit/formstream/Error.h"
#include "macro/TComponentContainer.h"
#include "macro/TExecuteContainer.h"
#include "macro/TFilerMacro.h"
#include "macro/TFilerMacroItem.h"
#include "macro/TNotifyContainer.h"
#include "tests/macro/MacroFixture.h"

#include <gtest/gtest.h>

namespace {


// A macro that records the item-changed notices.
class RecordingMacro : public TCustomMacro
{
public:
    // The factory passed to the base makes Add build TMacroItem objects, so the setters under test
    // run on real items.
    explicit RecordingMacro(Persistent* owner) : TCustomMacro(owner, &TMacroItem::Create) {}
    QList<CollectionItem*> notices;

protected:
    // Notices are kept in order and with repeats, so a test can count them; the base method is not
    // called. The pointers are not owned.
    void update(CollectionItem* item) override { notices.append(item); }
};

// Stored properties as "Name=value" words, so whole lists compare in one line.
QStringList describe(const FormProperties& properties)
{
    QStringList out;
    for (const auto& [name, value] : properties) {
        QString v;
        switch (value.type) {
        // isUnsigned decides how the number is read: 0xFFFFFFFF is printed as 4294967295, even if
        // the field holds it as -1.
        case FormValue::Type::Integer: v = value.isUnsigned ? QString::number(quint32(value.integer)) : QString::number(value.integer); break;
        case FormValue::Type::Identifier: v = QString::fromLatin1(value.bytes); break;
        case FormValue::Type::Text: v = QLatin1Char('\'') + value.text + QLatin1Char('\''); break;
        default: v = QStringLiteral("?"); break;
        }
        out << QString::fromLatin1(name) + QLatin1Char('=') + v;
    }
    return out;
}

using MacroItems = MacroFixture;

TEST_F(MacroItems, NewItemHasItsDefaultsAndFourContainers)
{
    EXPECT_EQ(item->Cmd(), mcNotify);
    EXPECT_EQ(item->mSeconds(), 0u);
    EXPECT_EQ(item->SelectDocIndex(), diNone);
    ASSERT_TRUE(item->Control() && item->Method() && item->Point() && item->Notify());
    EXPECT_EQ(item->Control()->ComponentClass(), &QWidget::staticMetaObject);
    EXPECT_EQ(item->Point()->ComponentClass(), &TDesignPoint::staticMetaObject);
    // The item as owner is what links the container to the form: item, macro, holder, form.
    EXPECT_EQ(item->Control()->GetOwner(), item);
}

TEST_F(MacroItems, SettersSignalTheChangeAndSelectResetsTheIndex)
{
    RecordingMacro macro(&holder);
    TMacroItem* it = macro.Add();
    macro.notices.clear();
    it->setSelectDocIndex(4);
    it->setMSeconds(10);
    TComponentContainer name(it);
    name.SetName(QStringLiteral("Button1"));
    it->setControl(&name);
    // One notice for each of the three setters. Naming the separate container adds none, though
    // the item is its owner.
    EXPECT_EQ(macro.notices.size(), 3);
    EXPECT_EQ(macro.notices.count(it), 3);
    EXPECT_EQ(it->Control()->Component(), button);
    EXPECT_NE(it->Control(), &name) << "the item keeps its own container";

    it->setCmd(mcSleep);
    EXPECT_EQ(it->SelectDocIndex(), 4) << "only mcSelect resets";
    it->setCmd(mcSelect);
    EXPECT_EQ(it->SelectDocIndex(), diNone);
    // Cmd is mcSelect already, and setting it again still turns 2 into diNone. An index therefore
    // has to be set after the command, not before.
    it->setSelectDocIndex(2);
    it->setCmd(mcSelect);
    EXPECT_EQ(it->SelectDocIndex(), diNone);
}

TEST_F(MacroItems, DisplayTexts)
{
    point->setLeft(12);
    point->setTop(-5);
    struct Case {
        TMacroCmd cmd;
        const char* name;  // given to the command's own argument
        qint64 number;     // mSeconds or SelectDocIndex
        const char* text;
    };
    // The Execute text repeats the name even when no such method exists. The point text needs a
    // design point to read, so an unknown name and the name of a button both give empty
    // coordinates. Select has words for the codes from -1 to -7 and prints other numbers, such as
    // 3 or -8, as they are.
    const Case cases[] = {
        {mcNotify, "Button1Click", 0, "Notify(Button1Click)"},
        {mcNotify, "", 0, "Notify()"},
        {mcExecute, "DoWork", 0, "Execute(DoWork)"},
        {mcExecute, "NoSuchMethod", 0, "Execute(NoSuchMethod)"},
        {mcMouseToControl, "Frame1.Button1", 0, "MouseToControl(Frame1.Button1)"},
        {mcMouseDown, "Button1", 0, "MouseDown(Button1)"},
        {mcMouseUp, "Button1", 0, "MouseUp(Button1)"},
        {mcRepaint, "Panel1", 0, "Repaint(Panel1)"},
        {mcMouseToPoint, "DesignPoint1", 0, "MouseToPoint(12,-5)"},
        {mcMouseToPoint, "Nowhere", 0, "MouseToPoint(,)"},
        {mcMouseToPoint, "Button1", 0, "MouseToPoint(,)"},
        {mcSleep, "", 250, "Sleep(250)"},
        {mcSleep, "", 4294967295LL, "Sleep(4294967295)"},
        {mcSelect, "", 3, "Select(3)"},
        {mcSelect, "", 0, "Select(0)"},
        {mcSelect, "", -1, "Select(diNone)"},
        {mcSelect, "", -2, "Select(diBack)"},
        {mcSelect, "", -3, "Select(diPrev)"},
        {mcSelect, "", -4, "Select(diNext)"},
        {mcSelect, "", -5, "Select(diDown)"},
        {mcSelect, "", -6, "Select(diUp)"},
        {mcSelect, "", -7, "Select(diUpNext)"},
        {mcSelect, "", -8, "Select(-8)"},
    };
    for (const Case& c : cases) {
        item->setCmd(c.cmd);
        const QString name = QString::fromLatin1(c.name);
        // All four containers get the same name, whatever the command uses, so an argument left
        // from the previous row cannot help a wrong text pass.
        item->Notify()->SetName(name);
        item->Method()->SetName(name);
        item->Control()->SetName(name);
        item->Point()->SetName(name);
        if (c.cmd == mcSleep)
            item->setMSeconds(static_cast<quint32>(c.number));
        if (c.cmd == mcSelect)
            item->setSelectDocIndex(static_cast<qint32>(c.number));
        EXPECT_EQ(item->GetDisplayName(), QString::fromLatin1(c.text));
    }
}

TEST_F(MacroItems, UsesTellWhichArgumentTheCommandTakes)
{
    // Indexed by the command's number, so the entries depend on the enum's order. Notify and
    // Execute come first and stay empty, because the four queries below do not cover method names.
    const char* expected[TMacroCmdCount] = {"", "", "S", "C", "P", "C", "C", "M", "C"};
    for (int cmd = 0; cmd < TMacroCmdCount; ++cmd) {
        item->setCmd(static_cast<TMacroCmd>(cmd));
        QString uses;
        if (item->UsesControl()) uses += QLatin1Char('C');
        if (item->UsesPoint()) uses += QLatin1Char('P');
        if (item->UsesMSeconds()) uses += QLatin1Char('M');
        if (item->UsesSelectDocIndex()) uses += QLatin1Char('S');
        // Comparing the whole string checks the refusals too: "C" means that the other three
        // queries said no.
        EXPECT_EQ(uses, QString::fromLatin1(expected[cmd])) << macroCmdName(static_cast<TMacroCmd>(cmd)).constData();
    }
}

TEST_F(MacroItems, LiveItemCopiesEveryArgumentAndTheSelectCodeDirectly)
{
    item->setCmd(mcSelect);
    item->setSelectDocIndex(diBack);
    // The top bit is set, so a copy limited to the signed range would show.
    item->setMSeconds(0x80000001u);
    item->Control()->SetName(QStringLiteral("Frame1.Button1"));
    item->Method()->SetName(QStringLiteral("DoWork"));
    item->Notify()->SetName(QStringLiteral("Button1Click"));
    item->Point()->SetName(QStringLiteral("DesignPoint1"));
    TMacroItem* copy = holder.macro.Add();
    copy->Assign(item);
    EXPECT_EQ(copy->Cmd(), mcSelect);
    EXPECT_EQ(copy->SelectDocIndex(), diBack) << "the Cmd setter's reset is undone by the direct copy";
    EXPECT_EQ(copy->mSeconds(), 0x80000001u);
    EXPECT_EQ(copy->Control()->Component(), frameButton);
    EXPECT_TRUE(copy->Method()->Value().method.isValid());
    EXPECT_TRUE(copy->Notify()->Value().method.isValid());
    EXPECT_EQ(copy->Point()->Component(), point);
}

TEST(DesignPoint, HalvesOfThePositionWord)
{
    TDesignPoint p;
    EXPECT_EQ(p.SleepPerPixel(), 5u);
    p.setLeft(-3);
    p.setTop(40);
    EXPECT_EQ(p.Left(), -3);
    EXPECT_EQ(p.Top(), 40);
    // Left is the low 16 bits and Top the high 16 bits, both signed: -3 is FFFD and 40 is 0028,
    // together 0028FFFD.
    EXPECT_EQ(static_cast<quint32>(p.designInfo()), 0x0028FFFDu);
    p.setLeft(32767);
    EXPECT_EQ(p.Top(), 40) << "writing Left leaves Top";
    p.setTop(-32768);
    EXPECT_EQ(p.Left(), 32767);
    EXPECT_EQ(p.Top(), -32768);
    // The low half 0001 reads as 1 and the high half FFFF as -1.
    p.setDesignInfo(static_cast<qint32>(0xFFFF0001u));
    EXPECT_EQ(DesignPointText(&p), QStringLiteral("1,-1"));
    p.setSleepPerPixel(0xFFFFFFFFu);
    EXPECT_EQ(p.SleepPerPixel(), 0xFFFFFFFFu);
}

TEST(FilerMacroItem, CmdSetsTheStoreFlagsSoOnlyItsArgumentIsStored)
{
    TFilerMacro macro;
    TFilerMacroItem* it = macro.Add();
    it->Control = QStringLiteral("Button1");
    it->Method = QStringLiteral("DoWork");
    it->Point = QStringLiteral("DesignPoint1");
    it->Notify = QStringLiteral("Button1Click");
    // Zero is a real value here: once the command selects them, mSeconds=0 and SelectDocIndex=0
    // are written, not left out as defaults.
    it->mSeconds = 0;
    it->SelectDocIndex = 0;
    EXPECT_FALSE(it->StoreControl() || it->StoreMSeconds() || it->StoreMethod() || it->StorePoint()
                 || it->StoreSelectDocIndex() || it->StoreNotify())
        << "no flag before the first Cmd";
    const QStringList expected[TMacroCmdCount] = {
        {"Cmd=mcNotify", "Notify='Button1Click'"},
        {"Cmd=mcExecute", "Method='DoWork'"},
        {"Cmd=mcSelect", "SelectDocIndex=0"},
        {"Cmd=mcMouseToControl", "Control='Button1'"},
        {"Cmd=mcMouseToPoint", "Point='DesignPoint1'"},
        {"Cmd=mcMouseDown", "Control='Button1'"},
        {"Cmd=mcMouseUp", "Control='Button1'"},
        {"Cmd=mcSleep", "mSeconds=0"},
        {"Cmd=mcRepaint", "Control='Button1'"},
    };
    for (int cmd = 0; cmd < TMacroCmdCount; ++cmd) {
        // The same item goes through all commands, so setCmd must also drop the flag of the
        // command before; a stale flag would add a second argument to the list.
        it->setCmd(static_cast<TMacroCmd>(cmd));
        EXPECT_EQ(describe(it->storedProperties()), expected[cmd]);
    }
    // The flag for Notify is set, but the cleared name still keeps the property out, so a stored
    // item may hold Cmd alone.
    it->setCmd(mcNotify);
    it->Notify.clear();
    EXPECT_EQ(describe(it->storedProperties()), QStringList{"Cmd=mcNotify"}) << "an empty name is not written";
    it->setCmd(mcSleep);
    it->mSeconds = 0xFFFFFFFFu;
    EXPECT_EQ(describe(it->storedProperties()), (QStringList{"Cmd=mcSleep", "mSeconds=4294967295"}));
    TFilerMacro empty;
    EXPECT_TRUE(empty.storedItems().empty());
}

TEST(FilerMacroItem, StoredPropertiesComeBackAndBadOnesAreRefused)
{
    TFilerMacro macro;
    TFilerMacroItem* it = macro.Add();
    it->setCmd(mcSleep);
    it->mSeconds = 0x80000000u;
    TFilerMacroItem* sel = macro.Add();
    sel->setCmd(mcSelect);
    sel->SelectDocIndex = diBack;

    TFilerMacro back;
    back.loadItems(macro.storedItems());
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Items(0)->Cmd(), mcSleep);
    EXPECT_EQ(back.Items(0)->mSeconds, 0x80000000u);
    EXPECT_EQ(back.Items(1)->SelectDocIndex, diBack);
    // The flag is not among the stored properties; it has to come back with Cmd, or the index
    // would be lost at the next store.
    EXPECT_TRUE(back.Items(1)->StoreSelectDocIndex());

    // Byte C0 is the Cyrillic capital А in code page 1251, so the last letter expected below is
    // not the Latin A it looks like.
    FormProperties bytes{{"Cmd", FormValue::fromIdentifier("mcMouseDown")}, {"Control", FormValue::fromBytes("Button\xc0")}};
    back.Items(0)->loadProperties(bytes);
    EXPECT_EQ(back.Items(0)->Control, QStringLiteral("ButtonА")) << "byte strings are code page 1251";

    // In order: an unknown command, a command given as text instead of an identifier, an unknown
    // property, text where a number belongs, and a number where a name belongs.
    const std::vector<FormProperties> bad[] = {
        {{{"Cmd", FormValue::fromIdentifier("mcFly")}}},
        {{{"Cmd", FormValue::fromText(QStringLiteral("mcNotify"))}}},
        {{{"Colour", FormValue::fromInteger(1)}}},
        {{{"mSeconds", FormValue::fromText(QStringLiteral("5"))}}},
        {{{"Notify", FormValue::fromInteger(5)}}},
    };
    for (const auto& items : bad) {
        TFilerMacro target;
        // With one item present beforehand, a count of 1 after the error rules out both an emptied
        // macro and a second item.
        target.Add();
        EXPECT_THROW(target.loadItems(items), Error);
        EXPECT_EQ(target.Count(), 1) << "the item added before the error stays";
    }
}

TEST_F(MacroItems, WholeMacrosConvertBothWays)
{
    TMacro& live = holder.macro;
    item->setCmd(mcMouseDown);
    item->Control()->SetName(QStringLiteral("Button1"));
    item->Notify()->SetName(QStringLiteral("Button1Click"));  // not the command's argument: copied all the same
    TMacroItem* sleep = live.Add();
    sleep->setCmd(mcSleep);
    sleep->setMSeconds(0xFFFFFFFEu);

    TFilerMacro stored;
    stored.Add();  // cleared by the copy
    stored.Assign(&live);
    ASSERT_EQ(stored.Count(), 2);
    // The store flags come from mcMouseDown, so the copied Notify name stays in its field but is
    // not written.
    EXPECT_EQ(describe(stored.Items(0)->storedProperties()), (QStringList{"Cmd=mcMouseDown", "Control='Button1'"}));
    EXPECT_EQ(stored.Items(0)->Notify, QStringLiteral("Button1Click"));
    EXPECT_EQ(stored.Items(1)->mSeconds, 0xFFFFFFFEu);

    TFilerMacroItem* select = stored.Add();
    select->setCmd(mcSelect);
    select->SelectDocIndex = diBack;

    // The holder as owner connects the restored items to the form, so names from the stored macro,
    // which has no owner, can be resolved again.
    TMacro restored(&holder);
    // For a live item the index must be copied after Cmd, since setting mcSelect would replace
    // diBack with diNone.
    restored.Assign(&stored);
    ASSERT_EQ(restored.Count(), 3);
    EXPECT_EQ(restored.Items(0)->Control()->Component(), button);
    EXPECT_TRUE(restored.Items(0)->Notify()->Value().method.isValid());
    EXPECT_EQ(restored.Items(1)->mSeconds(), 0xFFFFFFFEu);
    EXPECT_EQ(restored.Items(2)->Cmd(), mcSelect);
    EXPECT_EQ(restored.Items(2)->SelectDocIndex(), diBack) << "the stored select code survives the Cmd reset";

    TFilerMacro copy;
    copy.Assign(&stored);
    EXPECT_EQ(copy.Items(2)->SelectDocIndex, diBack);
    EXPECT_THROW(stored.Items(0)->Assign(&holder), AssignError);
    // The path is the holder's own path and the name it gives for this macro, joined by a dot. A
    // macro without an owner falls back to its class name.
    EXPECT_EQ(live.namePath(), QStringLiteral("Docs1.DocList[0].MacroNext"));
    EXPECT_EQ(TMacro(nullptr).namePath(), QStringLiteral("TMacro"));
}

} // namespace

namespace {

TEST_F(MacroItems, PlaybackOutsideADocument)
{
    RecordingDevice device;
    // the macro's owner is not a document: taking it as one is an invalid cast
    item->setCmd(mcSelect);
    // The cast fails with an exception, not with null, and CheckAndExecute lets it through to the
    // caller.
    EXPECT_THROW(item->GetDoc(), CastError);
    EXPECT_THROW(item->CheckAndExecute(device), CastError);

    // no owner at all: no document, any index up to the largest passes the index check
    TMacro loose(nullptr);
    TMacroItem* orphan = loose.Add();
    EXPECT_EQ(orphan->GetDoc(), nullptr);
    EXPECT_EQ(orphan->MaxSelectIndex(), 2147483647);
    orphan->setCmd(mcSelect);
    // With no owner GetDoc gives null and nothing is thrown, so the failure shows as false.
    EXPECT_FALSE(orphan->CheckAndExecute(device)) << "selecting needs a document in a list";
    orphan->setCmd(mcSleep);
    orphan->setMSeconds(3);
    EXPECT_TRUE(orphan->CheckAndExecute(device));
    // One entry in all: neither the select that threw nor the one that returned false slept on the
    // device.
    EXPECT_EQ(device.sleeps, std::vector<quint32>{3});
}

} // namespace
