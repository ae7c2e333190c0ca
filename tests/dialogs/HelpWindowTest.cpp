// The help window: document selection, where the text stands, and what closes it.
#include "dialogs/TForm7.h"
#include "docs/TDocs.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/RichEdit.h"
#include "tests/dialogs/ModalRun.h"

#include <QApplication>
#include <QLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// Opens a help window modally, works it with simulated clicks and keys, and checks the text,
// caret, scroll bar and selected document. show() goes through runModal: the form shows a
// document, the test's own checks run while the window is up, and a click on the button then ends
// it. Selection, caret and scroll position live in the form and last from one show() to the next
// within a test, which the tests that reopen the window rely on. googletest builds a new fixture,
// and so a new form, for each fixture test.
class HelpWindowTest : public ::testing::Test
{
protected:
    QTextEdit* text() const { return form.component<QTextEdit>(QStringLiteral("RichEdit1")); }
    FacedButton* ok() const { return form.component<FacedButton>(QStringLiteral("LMDMMButton1")); }
    TDocs* docs() const { return form.component<TDocs>(QStringLiteral("Docs1")); }

    // Shows the document; `inside` runs while the window is up; the test then presses "ОК".
    void show(int index, const QString& caption, const std::function<void()>& inside)
    {
        const bool closed = runModal(
            form, [&] { form.showDocument(index, caption); },
            [&] {
                // The checks come first because the click closes the window. The point (75, 20) is
                // the middle of the 150 by 40 button.
                inside();
                QTest::mouseClick(ok(), Qt::LeftButton, {}, QPoint(75, 20));
            });
        EXPECT_TRUE(closed);
    }

    TForm7 form;
};

TEST_F(HelpWindowTest, IsLaidOutWithItsControlsInPlace)
{
    // The numbers fit together: the text is 371 wide with a margin of 10 on both sides, 10 + 371 +
    // 10 = 391, and the button ends at 325 + 40 = 365, 12 above the bottom edge.
    EXPECT_EQ(form.clientSize(), QSize(391, 377));
    EXPECT_EQ(form.pos(), QPoint(193, 109));
    EXPECT_EQ(form.layout()->sizeConstraint(), QLayout::SetFixedSize);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(form.font().pixelSize(), 16);
    EXPECT_FALSE(form.font().bold());
    const QString face = QFontInfo(form.font()).family();
    EXPECT_TRUE(face == QLatin1String("Courier New") || face == QLatin1String("Liberation Mono")) << face.toStdString();

    auto* edit = form.component<RichEdit>(QStringLiteral("RichEdit1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 371, 301));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(edit->font().pixelSize(), 16); // text without a font of its own uses the window's

    ASSERT_NE(ok(), nullptr);
    EXPECT_EQ(ok()->geometry(), QRect(125, 325, 150, 40));
    EXPECT_EQ(ok()->Caption(), QStringLiteral("ОК"));
    EXPECT_EQ(ok()->font().pixelSize(), 19);
    EXPECT_TRUE(ok()->font().bold());
    EXPECT_EQ(ok()->focusPolicy(), Qt::NoFocus);

    QWidget* focused = nullptr;
    show(0, QStringLiteral("Справочная информация"), [&] { focused = form.focusWidget(); });
    EXPECT_EQ(focused, edit);
}

TEST_F(HelpWindowTest, StartsWithDocumentZeroFromTheFormDataAndF1LoadsNothing)
{
    ASSERT_NE(docs(), nullptr);
    EXPECT_EQ(docs()->Count(), 2);
    EXPECT_EQ(docs()->SelIndex(), 0);
    EXPECT_EQ(docs()->richEdit(), text());
    // Two numbers packed into one: 340 in the upper 16 bits and 40 in the lower, 340 * 65536 + 40
    // = 22282280.
    EXPECT_EQ(docs()->designInfo(), (340 << 16) | 40);
    EXPECT_TRUE(text()->toPlainText().startsWith(QStringLiteral("Назначение")));
    EXPECT_EQ(text()->textCursor().position(), 0);
    // The spy is attached after the form has loaded its text, so it counts only what show()
    // changes. It would catch a reload even if the text came out identical.
    QSignalSpy changes(text()->document(), &QTextDocument::contentsChange);
    show(0, QStringLiteral("Справочная информация"), [&] {
        EXPECT_EQ(text()->textCursor().position(), 0);
        EXPECT_EQ(text()->verticalScrollBar()->value(), 0);
    });
    EXPECT_EQ(changes.count(), 0) << "document 0 was already current";
}

TEST_F(HelpWindowTest, AnIndexWithoutADocumentDeselectsAndKeepsTheText)
{
    // Document 1 is chosen first so that the kept text cannot be mistaken for the initial document
    // 0. With two documents, 5 is out of range and gives -1.
    docs()->setSelIndex(1);
    const QString shown = text()->toPlainText();
    docs()->setSelIndex(5);
    EXPECT_EQ(docs()->SelIndex(), -1);
    EXPECT_EQ(text()->toPlainText(), shown);
    docs()->setSelIndex(1); // selectable again, from its beginning
    EXPECT_EQ(docs()->SelIndex(), 1);
    EXPECT_EQ(text()->textCursor().position(), 0);
}

TEST(HelpWindowFormData, ABrokenFormIsReportedAndTheWindowStillWorks)
{
    QStringList shown;
    QByteArray cut = TForm7::storedForm();
    // The chop works on a local copy; QByteArray detaches before the change, so the stored form
    // stays whole.
    cut.chop(40);  // inside document 1's RTF
    // a message box of the program's own error display, should the failure go there, is closed
    bool boxShown = false;
    // A modal box would run its own event loop and hold up the form's constructor. The repeating
    // timer still fires inside that loop, closes the box and leaves boxShown set, so the test
    // fails instead of hanging.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    closer.start(200);
    TForm7 form(nullptr, cut, [&](const QString& m) { shown << m; });
    closer.stop();
    EXPECT_FALSE(boxShown);
    // the document cut short, as the document list reads it; then the form that ends too soon
    ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("truncated"))) << shown[0].toStdString();
    for (const QString& message : std::as_const(shown))
        EXPECT_TRUE(message.contains(QStringLiteral("at offset"))) << message.toStdString();
    auto* docs = form.component<TDocs>(QStringLiteral("Docs1"));
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(docs->Count(), 1) << "document 0 was read before the cut";
    docs->setSelIndex(0);
    EXPECT_TRUE(form.component<QTextEdit>(QStringLiteral("RichEdit1"))->toPlainText().startsWith(QStringLiteral("Назначение")));
}

TEST_F(HelpWindowTest, ShowsTheSelectedDocumentUnderItsCaption)
{
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(docs()->SelIndex(), 0);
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
    // The -1 stays if the lambda gives up early: a failed ASSERT inside it returns from the lambda
    // only, show() still presses the button, and the check for caret > 0 then fails as well.
    int caret = -1;
    show(0, QStringLiteral("Справочная информация"), [&] {
        QScrollBar* bar = text()->verticalScrollBar();
        // Without room to scroll, top and bottom would both be 0 and the later comparison with
        // maximum() would prove nothing.
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(text()->textCursor().position(), 0);
        QTest::keyClick(text(), Qt::Key_Down);
        QTest::keyClick(text(), Qt::Key_Down);
        caret = text()->textCursor().position();
        // Scrolled after the key presses, because moving the caret can make the text edit scroll
        // to it.
        bar->setValue(bar->maximum());
    });
    EXPECT_GT(caret, 0);
    show(0, QStringLiteral("Справочная информация"), [&] {
        EXPECT_EQ(text()->verticalScrollBar()->value(), text()->verticalScrollBar()->maximum());
        EXPECT_EQ(text()->textCursor().position(), caret);
    });
    show(1, QStringLiteral("Методические указания"), [&] { EXPECT_EQ(text()->verticalScrollBar()->value(), 0); });
    // Document 0 was left at the bottom, but document 1 has been shown since, so it starts over:
    // positions are not remembered per document.
    show(0, QStringLiteral("Справочная информация"), [&] {
        EXPECT_EQ(text()->verticalScrollBar()->value(), 0);
        EXPECT_EQ(text()->textCursor().position(), 0);
    });
}

TEST_F(HelpWindowTest, EscAndEnterDoNotCloseItTheButtonAndTheCloseBoxDo)
{
    bool stillUp = false;
    // Escape goes to the window and Return to the text. Visibility is read here, before show()
    // presses the button, which closes the window in any case.
    show(0, QStringLiteral("Справочная информация"), [&] {
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::keyClick(text(), Qt::Key_Return);
        stillUp = form.isVisible();
    });
    EXPECT_TRUE(stillUp);
    EXPECT_FALSE(form.isVisible());

    // Calls runModal directly, since show() would add a click on the button and hide whether the
    // close box alone was enough.
    const bool closed = runModal(
        form, [&] { form.showDocument(0, QStringLiteral("Справочная информация")); }, [&] { windowManagerClose(form); });
    EXPECT_TRUE(closed);
}

} // namespace
