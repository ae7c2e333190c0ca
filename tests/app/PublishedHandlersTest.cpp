// The main window's sender-only handlers are published: a macro can name and call them.
#include "kit/objects/PublishedMethods.h"
#include "tests/app/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Looks up the window's handlers by name together with a parameter list, here a single QObject
// pointer, then calls one through the QMetaMethod found. A lookup without a match gives an invalid
// method.
const PublishedMethods::MethodParameters Notify{QMetaType::fromType<QObject*>()};

using PublishedHandlers = MainWindowFixture;

TEST_F(PublishedHandlers, SenderOnlyHandlersAreFoundAndCalled)
{
    for (const char* name : {"N9Click", "mnuNewClick", "Button2Click", "Timer3Timer", "FormActivate"})
        EXPECT_TRUE(PublishedMethods::publishedMethod(form.get(), QString::fromLatin1(name), Notify).isValid()) << name;
    // A known name is not enough: QWidget's close is a slot, but takes no sender.
    for (const char* name : {"FormKeyDown", "PaintBox1Click", "StartGame", "close", "closed"})
        EXPECT_FALSE(PublishedMethods::publishedMethod(form.get(), QString::fromLatin1(name), Notify).isValid()) << name;

    const bool before = form->soundOn();
    // Lower case on purpose: the lookup ignores case and still finds N9Click.
    const QMetaMethod n9 = PublishedMethods::publishedMethod(form.get(), QStringLiteral("n9click"), Notify);
    ASSERT_TRUE(PublishedMethods::callPublishedMethod(form.get(), n9, form.get()));
    EXPECT_NE(form->soundOn(), before) << "the sound switch flipped";
}

} // namespace
