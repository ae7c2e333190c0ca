// The application object's services: Qt's own texts in Russian, termination signals as events.
#include "kit/platform/Application.h"
#include "kit/platform/TerminationSignals.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

TEST(QtTranslations, ContextMenusOfTextFieldsAreInRussian)
{
    ASSERT_TRUE(Application::installQtTranslations()) << "qtbase_ru is missing (package qt6-translations-l10n)";
    EXPECT_TRUE(Application::installQtTranslations()); // a second call keeps the one translator
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("текст"));
    edit.selectAll();
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    ASSERT_NE(menu, nullptr);
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    int items = 0;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++items;
        // the shortcut after the tab stays as it is
        const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
        EXPECT_FALSE(caption.contains(latin)) << caption.toStdString();
    }
    EXPECT_GE(items, 2);
}

TEST(TerminationSignals, SigtermAndSigintArriveAsEventsAndTheOldHandlersComeBack)
{
    // as from a terminal, whatever the test runner left
    std::signal(SIGINT, SIG_DFL);
    {
        TerminationSignals handler;
        ASSERT_TRUE(handler.isInstalled());
        QSignalSpy spy(&handler, &TerminationSignals::received);
        for (int number : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(number);
            spy.clear();
            ASSERT_EQ(std::raise(number), 0);
            ASSERT_TRUE(spy.wait(2000));
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.at(0).at(0).toInt(), number);
        }
        // a second object leaves the handling to the first
        TerminationSignals second;
        EXPECT_FALSE(second.isInstalled());
    }
    struct sigaction term {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &term), 0);
    EXPECT_EQ(term.sa_handler, SIG_DFL);
    struct sigaction interrupt {};
    ASSERT_EQ(sigaction(SIGINT, nullptr, &interrupt), 0);
    EXPECT_EQ(interrupt.sa_handler, SIG_DFL);
}

TEST(TerminationSignals, AnIgnoredSigintStaysIgnored)
{
    std::signal(SIGINT, SIG_IGN);
    {
        TerminationSignals handler;
        ASSERT_TRUE(handler.isInstalled());
        struct sigaction interrupt {};
        ASSERT_EQ(sigaction(SIGINT, nullptr, &interrupt), 0);
        EXPECT_EQ(interrupt.sa_handler, SIG_IGN);
    }
    std::signal(SIGINT, SIG_DFL);
}

} // namespace
