// The pupil's help sets button names as the buttons show them; each must be the caption of a
// button the pupil meets: in the main window, the score window or the help window itself.
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/RichEdit.h"
#include "tests/app/MainWindowFixture.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

class HelpWordsTest : public MainWindowFixture
{
};

TEST_F(HelpWordsTest, ButtonNamesInTheHelpAreTheProgramsButtons)
{
    TForm7 help;
    TForm8 message;
    QStringList captions;
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&help), static_cast<QWidget*>(&message)})
        for (const FacedButton* button : window->findChildren<FacedButton*>())
            captions << button->Caption();
    ASSERT_TRUE(captions.contains(QStringLiteral("Продолжить"))) << captions.join('|').toStdString();

    // the help as its window shows it at start: document 0
    const RichEdit* text = help.findChild<RichEdit*>(QStringLiteral("RichEdit1"));
    ASSERT_NE(text, nullptr);
    QStringList named;
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.font().bold() && f.fontFamilies().toStringList().value(0) == QStringLiteral("Liberation Mono")
                && f.foreground().color() == QColor(0, 0, 128))
                named << it.fragment().text();
        }
    }
    for (const char* expected : {"ОК", "Продолжить", "Да", "Нет", "Подсказка"})
        EXPECT_TRUE(named.contains(QString::fromUtf8(expected))) << expected << " in " << named.join('|').toStdString();
    for (const QString& name : named)
        EXPECT_TRUE(captions.contains(name)) << name.toStdString() << " is no button of the program ("
                                             << captions.join('|').toStdString() << ")";
}

} // namespace
