// The object model stand-ins: ownership apart from the visual parent, collections, copies and casts.
#include "kit/objects/ApplicationComponent.h"
#include "kit/objects/AssignError.h"
#include "kit/objects/CastError.h"
#include "kit/objects/Collection.h"
#include "kit/objects/CollectionItem.h"
#include "kit/objects/Component.h"
#include "kit/objects/Form.h"
#include "kit/objects/Frame.h"
#include "kit/objects/Ownership.h"

#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the object model in three parts. A fixture builds a form with a panel, a frame and
// non-visual components, and the tests ask Ownership who owns what, who is found by name and who
// is loading. Small subclasses of Component, Collection, CollectionItem and Persistent then record
// the notices and name lookups the base classes make through their virtual methods. The last tests
// cover refused copies and checked casts, which report through exceptions.
template <class T>
T* placed(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Members are initialised from top to bottom, so the form has to stay first, the panel before its
// button and the frame before its own. The order also matters to the test that compares the owned
// components as an ordered list.
struct OwnershipFixture : ::testing::Test {
    Form form;
    QWidget* panel = placed<QWidget>(form.client(), "Panel1");
    QPushButton* button = placed<QPushButton>(panel, "Button1");
    Frame* frame = placed<Frame>(form.client(), "Frame1");
    QPushButton* frameButton = placed<QPushButton>(frame, "Button2");
    QTextEdit* edit = placed<QTextEdit>(form.client(), "RichEdit1");
    Component* point = new Component(&form);
    QTimer* timer = form.addTimer(QStringLiteral("Timer1"), 100, false);

    OwnershipFixture()
    {
        form.setObjectName(QStringLiteral("Form1"));
        point->SetName(QStringLiteral("DesignPoint1"));
    }
};

TEST_F(OwnershipFixture, FormOwnsControlsInItsPanelsButNotTheFramesControls)
{
    EXPECT_EQ(Ownership::ownerOf(button), &form);
    EXPECT_EQ(Ownership::ownerOf(panel), &form);
    EXPECT_EQ(Ownership::ownerOf(frame), &form);
    // The frame stands between this button and the form, and it takes the ownership; a plain
    // panel, as for Button1, does not.
    EXPECT_EQ(Ownership::ownerOf(frameButton), frame);
    EXPECT_EQ(Ownership::ownerOf(point), &form);
    EXPECT_EQ(Ownership::ownerOf(timer), &form);
    EXPECT_EQ(Ownership::ownerOf(&form), nullptr);

    const QList<QObject*> owned = Ownership::componentsOf(&form);
    // Button1 is listed although its visual parent is the panel. The comparison depends on the
    // order too.
    const QList<QObject*> expected{panel, button, frame, edit, point, timer};
    EXPECT_EQ(owned, expected) << "client area, Qt's internal children and the frame's controls are not the form's";
    EXPECT_EQ(Ownership::componentsOf(frame), QList<QObject*>{frameButton});
    EXPECT_TRUE(Ownership::componentsOf(button).isEmpty());
}

TEST_F(OwnershipFixture, FindsByNameRegardlessOfCase)
{
    struct Case {
        QObject* owner;
        const char* name;
        QObject* expected;
    };
    // Names that exist in the widget tree but are not owned components must give null, as must an
    // empty name. The last case asks a button for its own name: it owns nothing and does not count
    // itself.
    const Case cases[] = {
        {&form, "Button1", button},
        {&form, "button1", button},
        {&form, "BUTTON1", button},
        {&form, "designpoint1", point},
        {&form, "Button2", nullptr},  // the frame's
        {frame, "button2", frameButton},
        {&form, "", nullptr},
        {&form, "qt_scrollarea_viewport", nullptr},
        {&form, "clientArea", nullptr},
        {button, "Button1", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ownership::findComponent(c.owner, QString::fromLatin1(c.name)), c.expected) << c.name;
    EXPECT_EQ(form.findComponent(QStringLiteral("richedit1")), edit);
}

TEST_F(OwnershipFixture, ApplicationObjectOwnsTheWindows)
{
    ApplicationComponent app;
    Form other;
    other.setObjectName(QStringLiteral("Form2"));
    app.insertForm(&form);
    app.insertForm(&other);
    EXPECT_EQ(Ownership::ownerOf(&form), &app);
    EXPECT_EQ(form.GetOwner(), &app);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Ownership::componentsOf(&app), (QList<QObject*>{&form, &other}));
    EXPECT_EQ(Ownership::findComponent(&app, QStringLiteral("form2")), &other);
    {
        // The inner block destroys this window before the count is taken, leaving the two inserted
        // earlier.
        Form gone;
        gone.setObjectName(QStringLiteral("Gone"));
        app.insertForm(&gone);
    }
    EXPECT_EQ(Ownership::componentsOf(&app).size(), 2) << "a destroyed window drops out";
}

TEST_F(OwnershipFixture, LoadingStateOfFormsAndComponents)
{
    EXPECT_FALSE(Ownership::isLoading(&form));
    form.setLoading(true);
    point->setLoading(true);
    EXPECT_TRUE(Ownership::isLoading(&form));
    EXPECT_TRUE(Ownership::isLoading(point));
    // The form is loading at this point, yet its button is not: the state is not passed down to
    // what a form owns.
    EXPECT_FALSE(Ownership::isLoading(button));
}

class Watcher : public Component
{
public:
    QList<QObject*> removed;

protected:
    // Only the address is kept. The object is on its way out, so nothing may be read through the
    // pointer later.
    void Notification(QObject* component) override { removed.append(component); }
};

TEST(Component, RegisteredComponentsHearOfRemovals)
{
    Watcher watcher;
    auto* watched = new QObject;
    auto* other = new QObject;
    watcher.freeNotification(watched);
    watcher.freeNotification(watched);  // once is enough
    QObject* address = watched;
    delete watched;
    // This one was never registered, so its removal must leave no entry.
    delete other;
    EXPECT_EQ(watcher.removed, QList<QObject*>{address});
}

// A collection that records its change notices; its owner names the property that holds it.
class Things : public Collection
{
public:
    // The base class gets create as its factory, which is why the tests can cast the result of
    // Add() to Item.
    explicit Things(Persistent* owner = nullptr) : Collection(&create), m_owner(owner) {}
    // Defined further down, because Item is not yet declared here.
    static CollectionItem* create(Collection* c);
    Persistent* GetOwner() const override { return m_owner; }
    KIT_CLASS_NAME(TItems)
    QList<CollectionItem*> notices;

protected:
    // The item is the one that changed, or null when the notice concerns the collection as a
    // whole, as after Assign.
    void update(CollectionItem* item) override { notices.append(item); }

private:
    Persistent* m_owner;
};

class Item : public CollectionItem
{
public:
    using CollectionItem::CollectionItem;
    int value = 0;
    void SetValue(int v) { value = v; Changed(false); }
    // Copies through SetValue, so a copied value announces its change like any other. A source of
    // another class, or a null one, fails the cast and goes to the base class, which refuses it
    // with an error.
    void Assign(Persistent* source) override
    {
        if (auto* other = dynamic_cast<Item*>(source)) {
            SetValue(other->value);
            return;
        }
        CollectionItem::Assign(source);
    }
    KIT_CLASS_NAME(TItem)
};

CollectionItem* Things::create(Collection* c)
{
    return new Item(c);
}

class Holder : public Persistent
{
public:
    QString path = QStringLiteral("Owner1");
    const Collection* held = nullptr;
    QString namePath() const override { return path; }
    // An empty result means the collection is not held here, and its path then falls back to the
    // bare class name.
    QString propertyNameOf(const Collection* c) const override { return c == held ? QStringLiteral("Things") : QString(); }
    KIT_CLASS_NAME(THolder)
};

TEST(Collection, AddsIndexesAndRemovesItems)
{
    Things items;
    auto* a = static_cast<Item*>(items.Add());
    auto* b = static_cast<Item*>(items.Add());
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(items.Items(2), nullptr);
    EXPECT_EQ(items.Items(-1), nullptr);
    // Deleting an item directly also takes it out of its collection, so b moves from index 1 to 0.
    delete a;
    EXPECT_EQ(b->Index(), 0);
    // Drops whatever notices the adding and deleting left behind, so that only the one from
    // SetValue is compared.
    items.notices.clear();
    b->SetValue(3);
    EXPECT_EQ(items.notices, QList<CollectionItem*>{b}) << "an item's change is told with the item";
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
}

TEST(Collection, AssignmentClearsThenCopiesItemByItem)
{
    Things source;
    static_cast<Item*>(source.Add())->SetValue(1);
    static_cast<Item*>(source.Add())->SetValue(2);
    Things target;
    static_cast<Item*>(target.Add())->SetValue(9);
    target.notices.clear();
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(static_cast<Item*>(target.Items(0))->value, 1);
    EXPECT_EQ(static_cast<Item*>(target.Items(1))->value, 2);
    // Item::Assign calls SetValue for both copied items, and neither call may show up here; the
    // single null entry stands for the removal of the old 9 and the two copies together.
    EXPECT_EQ(target.notices, QList<CollectionItem*>{nullptr}) << "one notice for the whole copy";
}

TEST(Collection, NamePathGoesThroughTheOwnersProperty)
{
    Holder holder;
    Things items(&holder);
    Things loose;
    EXPECT_EQ(items.namePath(), QStringLiteral("TItems")) << "the owner does not hold it under any name";
    // From here the owner knows the collection as Things, and the path becomes the owner's path, a
    // dot and that name. An item adds its index in brackets.
    holder.held = &items;
    EXPECT_EQ(items.namePath(), QStringLiteral("Owner1.Things"));
    EXPECT_EQ(items.Add()->namePath(), QStringLiteral("Owner1.Things[0]"));
    // Without a path of its own the owner cannot lead to the property, so the class name is used
    // again even though the collection is still held.
    holder.path.clear();
    EXPECT_EQ(items.namePath(), QStringLiteral("TItems"));
    EXPECT_EQ(loose.namePath(), QStringLiteral("TItems"));
    EXPECT_EQ(Item(nullptr).namePath(), QStringLiteral("TItem"));
}

TEST(Persistent, CopyBetweenUnrelatedClassesIsRefused)
{
    Things items;
    Holder holder;
    try {
        // Item::Assign finds that the source is no Item and passes it on to the base class. The
        // message names the source first, then the target.
        items.Add()->Assign(&holder);
        FAIL() << "no error";
    } catch (const AssignError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot assign a THolder to a TItem."));
    }
    try {
        // Holder has no Assign of its own, so this reaches the inherited one; a null source is
        // named "nil" in the message.
        holder.Assign(nullptr);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot assign a nil to a THolder."));
    }
}

TEST(Cast, NoneStaysNoneAndAWrongClassIsAnError)
{
    Form form;
    QObject* asObject = &form;
    QObject* none = nullptr;
    EXPECT_EQ(as<Form>(asObject), &form);
    // A null pointer passes the cast as null and does not throw, unlike an object of the wrong
    // class.
    EXPECT_EQ(as<QWidget>(none), nullptr);
    QTimer timer;
    QObject* timerObject = &timer;
    EXPECT_THROW(as<QWidget>(timerObject), CastError);
    Holder holder;
    // The cast starts here from a Persistent pointer, where those above start from a QObject.
    Persistent* p = &holder;
    EXPECT_THROW(as<Collection>(p), CastError);
    // Repeats the cast to reach the message, caught as the general Error. No failure is needed
    // after it, as the line above has already established that it throws.
    try {
        as<Collection>(p);
    } catch (const Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

} // namespace
