// The help window: document selection, where the text stands, and what closes it.
#include "dialogs/TForm7.h"
#include "kit/FacedButton.h"
#include "tests/dialogs/ModalRun.h"

#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class HelpWindowTest : public ::testing::Test
{
protected:
    QTextEdit* text() const { return form.component<QTextEdit>(QStringLiteral("RichEdit1")); }
    FacedButton* ok() const { return form.component<FacedButton>(QStringLiteral("LMDMMButton1")); }

    // Shows the document; `inside` runs while the window is up; the test then presses "ОК".
    void show(int index, const QString& caption, const std::function<void()>& inside)
    {
        const bool closed = runModal(
            form, [&] { form.ShowDocument(index, caption); },
            [&] {
                inside();
                QTest::mouseClick(ok(), Qt::LeftButton, {}, QPoint(75, 20));
            });
        EXPECT_TRUE(closed);
    }

    TForm7 form;
};

TEST_F(HelpWindowTest, ShowsTheSelectedDocumentUnderItsCaption)
{
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(form.SelIndex(), 0);
    QString help, note;
    show(0, QStringLiteral("Справочная информация"), [&] {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Справочная информация"));
        help = text()->toPlainText();
    });
    EXPECT_TRUE(help.startsWith(QStringLiteral("Назначение")));
    for (const char* heading : {"Задача", "Управление", "Подсказка"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(heading))) << heading;

    show(1, QStringLiteral("Методические указания"), [&] {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Методические указания"));
        note = text()->toPlainText();
    });
    EXPECT_TRUE(note.startsWith(QStringLiteral("О методических указаниях")));
    EXPECT_TRUE(text()->isReadOnly());
}

TEST_F(HelpWindowTest, TheSameDocumentStaysWhereItWasLeftAnotherStartsAtItsBeginning)
{
    form.resize(form.size()); // layout done before scrolling
    show(0, QStringLiteral("Справочная информация"), [&] {
        QScrollBar* bar = text()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
    });
    show(0, QStringLiteral("Справочная информация"), [&] {
        EXPECT_EQ(text()->verticalScrollBar()->value(), text()->verticalScrollBar()->maximum());
    });
    show(1, QStringLiteral("Методические указания"), [&] { EXPECT_EQ(text()->verticalScrollBar()->value(), 0); });
    show(0, QStringLiteral("Справочная информация"), [&] { EXPECT_EQ(text()->verticalScrollBar()->value(), 0); });
}

TEST_F(HelpWindowTest, EscAndEnterDoNotCloseItTheButtonAndTheCloseBoxDo)
{
    bool stillUp = false;
    show(0, QStringLiteral("Справочная информация"), [&] {
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::keyClick(text(), Qt::Key_Return);
        stillUp = form.isVisible();
    });
    EXPECT_TRUE(stillUp);
    EXPECT_FALSE(form.isVisible());

    const bool closed = runModal(
        form, [&] { form.ShowDocument(0, QStringLiteral("Справочная информация")); }, [&] { windowManagerClose(form); });
    EXPECT_TRUE(closed);
}

} // namespace
