// Name containers resolved against the form: components by (dotted) name, methods by kind.
#include "kit/objects/AssignError.h"
#include "macro/TComponentContainer.h"
#include "macro/TExecuteContainer.h"
#include "macro/TNotifyContainer.h"
#include "tests/macro/MacroFixture.h"

#include <gtest/gtest.h>

namespace {

using Containers = MacroFixture;

// The same container is renamed row after row, so a row that expects null also proves that the
// previous hit is dropped: "Button3" must not keep the button found for "Form2.Button3".
TEST_F(Containers, ComponentNamesResolveThroughTheOwnershipChain)
{
    TComponentContainer& c = *item->Control();
    struct Case {
        const char* name;
        QObject* expected;
    };
    // Two buttons are named Button1, and the prefix tells them apart: plain Button1 gives the one
    // on the panel, Frame1.Button1 the one in the frame. Names match without regard to case, a
    // leading dot counts as no prefix, and a three-part name finds nothing even when its first two
    // parts would.
    const Case cases[] = {
        {"Button1", button},          // inside a panel, owned by the form
        {"button1", button},
        {"Frame1.Button1", frameButton},
        {"frame1.BUTTON1", frameButton},
        {"Form2.Button3", otherButton},  // the form owns no Form2: through the form's owner
        {"Button3", nullptr},            // the owner is asked for dotted names only
        {"Panel1.Button1", nullptr},     // a panel owns nothing
        {"A.B.C", nullptr},
        {"Frame1.Button1.X", nullptr},
        {"Nothing.Button1", nullptr},
        {".Button1", button},
        {"DesignPoint1", point},
        {"Timer1", timer},
        {"", nullptr},
    };
    for (const Case& k : cases) {
        c.SetName(QString::fromLatin1(k.name));
        EXPECT_EQ(c.Name(), QString::fromLatin1(k.name));
        EXPECT_EQ(c.Component(), k.expected) << k.name;
    }
}

TEST_F(Containers, ComponentToNameGivesTheNameItIsFoundBy)
{
    TComponentContainer& c = *item->Control();
    // The button has a name but no parent, so no path from the form leads to it and the name given
    // back is empty.
    QPushButton ownerless;
    ownerless.setObjectName(QStringLiteral("Loose"));
    EXPECT_EQ(c.ComponentToName(button), QStringLiteral("Button1"));
    EXPECT_EQ(c.ComponentToName(frameButton), QStringLiteral("Frame1.Button1"));
    EXPECT_EQ(c.ComponentToName(otherButton), QStringLiteral("Form2.Button3"));
    EXPECT_EQ(c.ComponentToName(&ownerless), QString());
    for (QObject* target : {static_cast<QObject*>(button), static_cast<QObject*>(frameButton), static_cast<QObject*>(otherButton)}) {
        // The name the container takes from the object must lead back to that object; Button1
        // without its prefix would give the panel's button in place of the frame's.
        c.setComponent(target);
        EXPECT_EQ(c.Component(), target) << c.Name().toStdString();
    }
}

TEST_F(Containers, ValueIsClassCheckedButNameIsNot)
{
    TComponentContainer& control = *item->Control();  // made for controls
    control.setComponent(button);
    ASSERT_EQ(control.Component(), button);
    // A design point fails the class check of a container made for controls, and the refusal also
    // clears the button set before.
    control.setComponent(point);
    EXPECT_EQ(control.Name(), QString());
    EXPECT_EQ(control.Component(), nullptr);
    control.SetName(QStringLiteral("DesignPoint1"));
    EXPECT_EQ(control.Component(), point) << "no class check by name";

    TComponentContainer& pointArg = *item->Point();  // made for design points
    pointArg.setComponent(button);
    EXPECT_EQ(pointArg.Name(), QString());
    pointArg.setComponent(point);
    EXPECT_EQ(pointArg.Name(), QStringLiteral("DesignPoint1"));
}

TEST_F(Containers, NamesSetWhileTheFormLoadsResolveAfterwards)
{
    form.setLoading(true);
    // During loading SetName keeps a component name but finds no component, although the button
    // exists already, while the method name resolves at once.
    item->Control()->SetName(QStringLiteral("Button1"));
    item->Method()->SetName(QStringLiteral("DoWork"));
    EXPECT_EQ(item->Control()->Name(), QStringLiteral("Button1"));
    EXPECT_EQ(item->Control()->Component(), nullptr);
    EXPECT_TRUE(item->Method()->Value().method.isValid()) << "methods are looked up in the class";
    form.setLoading(false);
    // Setting the unchanged name once loading is over gives the button, so code that sets names
    // during loading can repeat them afterwards to connect them.
    item->Control()->SetName(item->Control()->Name());
    EXPECT_EQ(item->Control()->Component(), button);
}

TEST_F(Containers, MethodContainersResolveOnlyTheirOwnKind)
{
    TNotifyContainer& notify = *item->Notify();
    TExecuteContainer& execute = *item->Method();
    struct Case {
        TMethodContainer* container;
        const char* name;
        bool resolves;
    };
    // The two kinds exclude one another: Button1Click resolves for notify alone and DoWork for
    // execute alone. The last three names are slots inherited from Qt's own classes, and they do
    // not count as methods of the execute kind.
    const Case cases[] = {
        {&notify, "Button1Click", true},
        {&notify, "BUTTON1CLICK", true},
        {&notify, "Invokable", true},
        {&notify, "DoWork", false},
        {&notify, "TakesNumber", false},
        {&notify, "Fired", false},
        {&notify, "Hidden", false},
        {&execute, "DoWork", true},
        {&execute, "Button1Click", false},
        {&execute, "close", false},
        {&execute, "deleteLater", false},
        {&execute, "show", false},
    };
    for (const Case& k : cases) {
        k.container->SetName(QString::fromLatin1(k.name));
        EXPECT_EQ(k.container->Name(), QString::fromLatin1(k.name));
        EXPECT_EQ(k.container->Value().method.isValid(), k.resolves) << k.name;
    }

    // a value that is not published for this kind clears name and value
    const QMetaMethod click = notify.MethodAddressOf(QStringLiteral("Button1Click"));
    execute.SetName(QStringLiteral("DoWork"));
    execute.setMethod(click);
    EXPECT_EQ(execute.Name(), QString());
    EXPECT_FALSE(execute.Value().isSet());
    // indexOfMethod wants the signature with its parentheses; a bare name would give -1 and an
    // invalid method instead of the inherited slot.
    const QMetaMethod close = form.metaObject()->method(form.metaObject()->indexOfMethod("close()"));
    execute.setMethod(close);
    EXPECT_EQ(execute.Name(), QString());
    // Emptied first, so the name read below can come from the method alone.
    notify.SetName(QString());
    notify.setMethod(click);
    EXPECT_EQ(notify.Name(), QStringLiteral("Button1Click"));

    // the bound method calls the form
    QObject sender;
    const TMethodContainer::BoundMethod bound = notify.GetMethod();
    EXPECT_EQ(bound.instance, &form);
    ASSERT_TRUE(PublishedMethods::callPublishedMethod(bound.instance, bound.method, &sender));
    // Exactly one entry: looking up and setting methods above must not call them.
    EXPECT_EQ(form.calls, QStringList{QStringLiteral("Button1Click")});
}

TEST_F(Containers, CopyGivesTheNameAndLetsTheCopyResolveIt)
{
    TComponentContainer source(item);
    source.SetName(QStringLiteral("frame1.button1"));
    item->setControl(&source);
    // The name arrives as typed, in lower case, and is not rewritten to the component's own
    // spelling Frame1.Button1.
    EXPECT_EQ(item->Control()->Name(), QStringLiteral("frame1.button1"));
    EXPECT_EQ(item->Control()->Component(), frameButton);

    // a component name copied onto a method container resolves as a method, i.e. to none
    TExecuteContainer methods(item);
    methods.Assign(item->Control());
    EXPECT_EQ(methods.Name(), QStringLiteral("frame1.button1"));
    EXPECT_FALSE(methods.Value().isSet());

    TMacro macro(&holder);
    EXPECT_THROW(macro.Add()->Assign(&source), AssignError) << "a container onto an item";
    EXPECT_THROW(source.Assign(&macro), AssignError);
}

} // namespace
