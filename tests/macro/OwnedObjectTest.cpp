// Ownership chains up to the form, and their failures with their exact messages.
#include "macro/EOwnedObject.h"
#include "macro/FindOwnerForm.h"
#include "macro/TComponentContainer.h"
#include "macro/TFilerMacro.h"
#include "macro/TOwnedObjectCollection.h"
#include "tests/macro/MacroFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks that macro objects reach the form through their chain of owners, and what is thrown when
// that chain breaks. The fixture supplies a form, a holder on it, the holder's macro and one item
// in that macro; the tests climb from these levels or build chains that lack an owner or a form.
// errorOf runs a call and returns the EOwnedObject message; an exception of another type passes
// through and fails the test.
template <class F>
QString errorOf(F&& f)
{
    try {
        f();
    } catch (const EOwnedObject& e) {
        return e.message();
    }
    return QStringLiteral("(no EOwnedObject)");
}

// A persistent object that is neither a form nor presents IOwnerObject.
class Plain : public Persistent
{
public:
    KIT_CLASS_NAME(TPlain)
};

using OwnedObject = MacroFixture;

TEST_F(OwnedObject, EveryLevelOfTheChainFindsTheForm)
{
    EXPECT_EQ(holder.GetForm(), &form);
    EXPECT_EQ(holder.macro.GetForm(), &form);
    EXPECT_EQ(item->GetForm(), &form);
    // A container on the item adds one more level, so the climb passes inner, item, macro and
    // holder before the form.
    TComponentContainer inner(item);
    EXPECT_EQ(inner.GetForm(), &form);
    EXPECT_EQ(item->GetOwnerObject(), &holder.macro);
    EXPECT_EQ(holder.macro.GetOwnerObject(), &holder);
    EXPECT_EQ(holder.GetOwnerObject(), nullptr) << "a form presents no IOwnerObject";
}

TEST_F(OwnedObject, ChainsWithoutOwnerOrFormFailWithTheClassAsked)
{
    TComponentContainer ownerless(nullptr);
    EXPECT_EQ(errorOf([&] { ownerless.FindComponentByName(QStringLiteral("Button1")); }),
              QStringLiteral("Class TComponentContainer: Object does not have an owner."));
    EXPECT_EQ(errorOf([&] { ownerless.SetName(QStringLiteral("Button1")); }),
              QStringLiteral("Class TComponentContainer: Object does not have an owner."));

    Plain plain;
    TComponentContainer underPlain(&plain);
    // An owner exists here but leads to no form, which gives a different message from a missing
    // owner.
    EXPECT_EQ(errorOf([&] { underPlain.GetForm(); }),
              QStringLiteral("Class TComponentContainer: Owner did not return any form."));

    // a macro with no owner: the error names the level that has none
    TMacro loose(nullptr);
    TMacroItem* looseItem = loose.Add();
    EXPECT_EQ(errorOf([&] { looseItem->GetForm(); }), QStringLiteral("Class TMacro: Object does not have an owner."));
    TMacro underPlainMacro(&plain);
    TMacroItem* plainItem = underPlainMacro.Add();
    // The call starts at the item's control, yet the message names TMacro, whose owner is the
    // plain object.
    EXPECT_EQ(errorOf([&] { plainItem->Control()->SetName(QStringLiteral("Button1")); }),
              QStringLiteral("Class TMacro: Owner did not return any form."));
}

TEST_F(OwnedObject, ItemRefusesACollectionWithoutOwnerBeforeJoiningIt)
{
    TFilerMacro stored;
    EXPECT_EQ(errorOf([&] { TMacroItem::Create(&stored); }), QStringLiteral("TFilerMacro is not TOwnedObjectCollection"));
    // Throwing after joining would leave a count of 1 here.
    EXPECT_EQ(stored.Count(), 0);
    EXPECT_EQ(errorOf([&] { TMacroItem orphan(nullptr); }), QStringLiteral("nil is not TOwnedObjectCollection"));
}

TEST_F(OwnedObject, ItemsAreFreedWithTheirMacroAndLeaveItWhenFreedFirst)
{
    TMacroItem* second = holder.macro.Add();
    EXPECT_EQ(holder.macro.Count(), 2);
    delete item;
    EXPECT_EQ(holder.macro.Count(), 1);
    EXPECT_EQ(holder.macro.Items(0), second);
    // The path follows the present position: this item was added at index 1 and moves to 0 once
    // the first is gone.
    EXPECT_EQ(second->namePath(), QStringLiteral("Docs1.DocList[0].MacroNext[0]"));
}

} // namespace
