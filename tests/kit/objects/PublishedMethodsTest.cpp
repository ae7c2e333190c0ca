// Published methods of a form: found by name and identity for one signature only, and called.
#include "kit/formstream/Error.h"
#include "kit/objects/PublishedMethods.h"
#include "support/HostForms.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Parameter list of a handler taking one QObject*, which the call test fills with the sender.
// Lookup compares the list as well as the name, so DoWork is found with Plain and not with this
// one.
const PublishedMethods::MethodParameters Notify{QMetaType::fromType<QObject*>()};
const PublishedMethods::MethodParameters Plain{};

TEST(PublishedMethods, FoundByNameForTheirOwnSignatureOnly)
{
    DerivedHostForm form;
    // 1 + 253 + 1 = 255 characters. The last rows show that only the first 255 count: with "Tail"
    // appended the name still finds the method, while its first 254 characters find nothing.
    const QString longName = QStringLiteral("L") + QString(253, QLatin1Char('o')) + QStringLiteral("g");
    struct Case {
        QString name;
        const PublishedMethods::MethodParameters* kind;
        const char* expected;  // nullptr: none
    };
    const Case cases[] = {
        {QStringLiteral("Button1Click"), &Notify, "Button1Click"},
        {QStringLiteral("button1click"), &Notify, "Button1Click"},
        {QStringLiteral("Button1Click"), &Plain, nullptr},
        {QStringLiteral("DoWork"), &Plain, "DoWork"},
        {QStringLiteral("DoWork"), &Notify, nullptr},
        {QStringLiteral("Invokable"), &Notify, "Invokable"},
        {QStringLiteral("Extra"), &Plain, "Extra"},
        {QStringLiteral("TakesNumber"), &Notify, nullptr},
        {QStringLiteral("ReturnsValue"), &Plain, nullptr},
        {QStringLiteral("Fired"), &Notify, nullptr},
        {QStringLiteral("Hidden"), &Notify, nullptr},
        {QStringLiteral("close"), &Plain, nullptr},
        {QStringLiteral("deleteLater"), &Plain, nullptr},
        {QStringLiteral("update"), &Plain, nullptr},
        {QString(), &Plain, nullptr},
        {longName, &Plain, "Long"},
        {longName + QStringLiteral("Tail"), &Plain, "Long"},
        {longName.left(254), &Plain, nullptr},
    };
    for (const Case& c : cases) {
        const QMetaMethod m = PublishedMethods::publishedMethod(&form, c.name, *c.kind);
        SCOPED_TRACE(c.name.left(40).toStdString());
        // A miss is reported as an invalid QMetaMethod, which has no name to compare, so the row
        // ends here.
        if (!c.expected) {
            EXPECT_FALSE(m.isValid());
            continue;
        }
        ASSERT_TRUE(m.isValid());
        // The table holds "Long" in place of the 255-character name; it is swapped for longName
        // here.
        const QString expected = QString::fromLatin1(c.expected) == QLatin1String("Long") ? longName : QString::fromLatin1(c.expected);
        EXPECT_EQ(QString::fromLatin1(m.name()), expected);
        // The way back from method to name must give the declared spelling too, so "button1click"
        // comes back as "Button1Click".
        EXPECT_EQ(PublishedMethods::publishedMethodName(&form, m, *c.kind), expected);
    }
}

TEST(PublishedMethods, AddressGivesItsNameOnlyOnTheFormAndForItsKind)
{
    HostForm form;
    const QMetaMethod click = PublishedMethods::publishedMethod(&form, QStringLiteral("Button1Click"), Notify);
    ASSERT_TRUE(click.isValid());
    EXPECT_EQ(PublishedMethods::publishedMethodName(&form, click, Plain), QString());
    // close() is in the form's meta-object, as the assertion below proves, so the empty name means
    // that being invokable does not make a method published.
    const QMetaMethod close = form.metaObject()->method(form.metaObject()->indexOfMethod("close()"));
    ASSERT_TRUE(close.isValid());
    EXPECT_EQ(PublishedMethods::publishedMethodName(&form, close, Plain), QString());
    EXPECT_EQ(PublishedMethods::publishedMethodName(&form, QMetaMethod(), Plain), QString());
    // QTimer does have a start() without parameters; it is not found because the object is no
    // form.
    QTimer notAForm;
    EXPECT_FALSE(PublishedMethods::publishedMethod(&notAForm, QStringLiteral("start"), Plain).isValid());
}

TEST(PublishedMethods, CalledOnTheFormWithTheSender)
{
    HostForm form;
    QObject sender;
    ASSERT_TRUE(PublishedMethods::callPublishedMethod(&form, PublishedMethods::publishedMethod(&form, QStringLiteral("button1click"), Notify), &sender));
    ASSERT_TRUE(PublishedMethods::callPublishedMethod(&form, PublishedMethods::publishedMethod(&form, QStringLiteral("DoWork"), Plain)));
    // The list holds both calls in order and nothing else. The sender is compared after DoWork has
    // run, so a call without arguments must leave the recorded one alone.
    EXPECT_EQ(form.calls, (QStringList{QStringLiteral("Button1Click"), QStringLiteral("DoWork")}));
    EXPECT_EQ(form.lastSender, &sender);
    // DoWork is found as a method without parameters, so handing it a sender has to return false.
    EXPECT_FALSE(PublishedMethods::callPublishedMethod(&form, PublishedMethods::publishedMethod(&form, QStringLiteral("DoWork"), Plain), &sender))
        << "arguments that do not fit are not passed";
    // A null sender still fits the QObject* parameter: the handler is entered, and what it throws
    // has to pass through the call.
    EXPECT_THROW(PublishedMethods::callPublishedMethod(&form, PublishedMethods::publishedMethod(&form, QStringLiteral("Fails"), Notify), nullptr), Error)
        << "the handler's error reaches the caller";
}

} // namespace
