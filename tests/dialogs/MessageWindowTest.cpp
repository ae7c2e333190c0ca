// The message window: width fitted to the longest line, icon by kind, and what closes it.
#include "ModalRun.h"
#include "dialogs/TForm8.h"
#include "kit/controls/FacedButton.h"
#include "kit/controls/MaskedImageList.h"
#include "kit/controls/Picture.h"
#include "kit/controls/SimpleLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks a message window first as plain calculation, then on screen. Tables of texts and numbers
// go through the static functions longestLine and fitWidths without a window. The fixture then
// shows a real form through showMessage, and the same rules are read back from the label, the
// picture and the client size while it is up. One form serves several messages within a test, so
// those cases also show that nothing of the previous message remains. This two-line text is shared
// by both kinds of test; its first line is the longer one.
const QString Victory = QStringLiteral("Поздравляем с успехом!\r\nВаши очки: 300.");

struct LongestCase {
    const char* name;
    QString message;
    QString longest;
};

TEST(MessageLongestLine, FollowsTheLineRules)
{
    // The longest line comes back with two spaces added, and a later line of equal length does not
    // replace an earlier one. Traced for "ab\rXcdef": the CR ends "ab", X is skipped, "cdef" has 4
    // characters against 2, so the result is "cdef" and two spaces.
    const LongestCase cases[] = {
        {"one line", QStringLiteral("Привет"), QStringLiteral("Привет  ")},
        {"empty", QString(), QStringLiteral("  ")},
        {"victory", Victory, QStringLiteral("Поздравляем с успехом!  ")},
        {"last line longest", QStringLiteral("ab\r\ncd\r\nefgh"), QStringLiteral("efgh  ")},
        {"middle line longest", QStringLiteral("a\r\nlonger\r\nmid"), QStringLiteral("longer  ")},
        {"first of equal lines", QStringLiteral("abc\r\nxyz"), QStringLiteral("abc  ")},
        // a lone CR: the next character is skipped as if it were the LF
        {"lone CR", QStringLiteral("ab\rXcdef"), QStringLiteral("cdef  ")},
        {"CR at the end", QStringLiteral("abc\r"), QStringLiteral("abc  ")},
        {"only line ends", QStringLiteral("\r\n\r\n"), QStringLiteral("  ")},
        // a lone LF is no line end
        {"lone LF", QStringLiteral("ab\ncd"), QStringLiteral("ab\ncd  ")},
    };
    for (const LongestCase& c : cases)
        EXPECT_EQ(TForm8::longestLine(c.message), c.longest) << c.name;
}

struct FitCase {
    int text;
    int frame;
    int label;
    int client;
};

TEST(MessageWidths, ClientIsTextPlus180UntilTheOuterWidthReaches800)
{
    // The outer width is text + 180 + frame, and whatever exceeds 800 is taken off the label. For
    // text 700 and frame 8 that is 888, 88 too many: label 700 - 88 = 612, client 612 + 180 = 792.
    // Text 612 with the same frame gives exactly 800 and is left alone.
    const FitCase cases[] = {
        {264, 0, 264, 444},
        {620, 0, 620, 800},
        {621, 0, 620, 800},
        {900, 0, 620, 800},
        {600, 8, 600, 780},
        {612, 8, 612, 792},
        {700, 8, 612, 792},
    };
    for (const FitCase& c : cases) {
        const TForm8::Widths w = TForm8::fitWidths(c.text, c.frame);
        EXPECT_EQ(w.label, c.label) << c.text << " + frame " << c.frame;
        EXPECT_EQ(w.client, c.client) << c.text << " + frame " << c.frame;
    }
}

class MessageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage face(150, 40, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        face.fill(Qt::gray);
        faces.add(face, Qt::white);
        faces.add(face, Qt::white);
        form.setButtonFaces(&faces);
    }

    SimpleLabel* label() const { return form.component<SimpleLabel>(QStringLiteral("LMDSimpleLabel1")); }
    Picture* icon() const { return form.component<Picture>(QStringLiteral("Image1")); }
    FacedButton* button() const { return form.component<FacedButton>(QStringLiteral("LMDMMButton1")); }

    void clickContinue()
    {
        QTest::mouseClick(button(), Qt::LeftButton, {}, button()->rect().center());
    }

    // Shows the message, runs `inside` while it is up, then presses "Продолжить" if needed.
    bool showMessage(const QString& message, int kind, const std::function<void()>& inside)
    {
        return runModal(
            form, [&] { form.InitializeAndShow(message, QStringLiteral("Победа!"), kind); },
            [&] {
                inside();
                // The checks may have closed the window themselves, by a key or the close box; the
                // click is for those that left it open.
                if (form.isVisible())
                    clickContinue();
            });
    }

    // Declared before the form, which is handed its address: members are destroyed in reverse
    // order, so the list outlives the form.
    MaskedImageList faces{150, 40};
    TForm8 form;
};

struct ShownCase {
    const char* name;
    QString message;
    QString longest;
};

TEST_F(MessageWindowTest, FitsLabelAndClientToTheLongestLine)
{
    const ShownCase cases[] = {
        {"one line", QStringLiteral("Игра окончена"), QStringLiteral("Игра окончена  ")},
        {"empty", QString(), QStringLiteral("  ")},
        {"victory", Victory, QStringLiteral("Поздравляем с успехом!  ")},
        {"lone CR", QStringLiteral("ab\rXcdef"), QStringLiteral("cdef  ")},
    };
    for (const ShownCase& c : cases) {
        const bool closed = showMessage(c.message, 64, [&] {
            // Expected widths are measured with the label's own font, so they hold for whichever
            // face the system supplies.
            const QFontMetrics fm(label()->font());
            EXPECT_TRUE(form.isVisible()) << c.name;
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Победа!")) << c.name;
            // the label shows the message as given, skipped character included
            EXPECT_EQ(label()->Caption(), c.message) << c.name;
            EXPECT_EQ(label()->width(), fm.horizontalAdvance(c.longest)) << c.name;
            EXPECT_EQ(label()->geometry().topLeft(), QPoint(170, 10)) << c.name;
            EXPECT_EQ(label()->height(), 91) << c.name;
            // The 180 is the label's left edge at 170 plus a margin of 10 on the right; the height
            // is 10 + 91 + 10 = 111.
            EXPECT_EQ(form.clientSize(), QSize(label()->width() + 180, 111)) << c.name;
        });
        EXPECT_TRUE(closed) << c.name;
    }
}

TEST_F(MessageWindowTest, VictoryTextIsTwentyFourCharactersWide)
{
    showMessage(Victory, 64, [&] {
        const QFontMetrics fm(label()->font());
        // The first line has 22 characters, and the two added spaces make 24. Measuring 24 Latin
        // letters gives the same width only because the font is monospaced and its Cyrillic
        // letters are as wide as its Latin ones.
        EXPECT_EQ(label()->width(), fm.horizontalAdvance(QString(24, QLatin1Char('x'))));
        // the message font is the window's bold 19-pixel monospaced one
        EXPECT_TRUE(label()->font().bold());
        EXPECT_EQ(label()->font().pixelSize(), 19);
        EXPECT_TRUE(QFontInfo(label()->font()).fixedPitch());
    });
}

TEST_F(MessageWindowTest, TooWideMessageGivesExactly800OuterPixels)
{
    const QString line(120, QChar(0x0428));
    const QString message = QStringLiteral("Коротко\r\n") + line;
    showMessage(message, 48, [&] {
        const int text = QFontMetrics(label()->font()).horizontalAdvance(line + QStringLiteral("  "));
        ASSERT_GT(text + 180, 800);
        // The frame depends on the desktop, so it is asked of the form while it is shown, and the
        // checks below hold for other widths too. With a frame of 8 the label comes to 800 - 180 -
        // 8 = 612.
        const int frame = form.frameWidth();
        EXPECT_EQ(form.clientSize().width() + frame, 800);
        EXPECT_EQ(form.outerSize().width(), 800);
        const int excess = text + 180 + frame - 800;
        EXPECT_EQ(label()->width(), text - excess);
        EXPECT_EQ(form.clientSize().width() - label()->width(), 180);
        EXPECT_EQ(form.clientSize().height(), 111);
    });

    // a short message afterwards narrows the window again
    showMessage(QStringLiteral("Да"), 48, [&] {
        EXPECT_EQ(label()->width(), QFontMetrics(label()->font()).horizontalAdvance(QStringLiteral("Да  ")));
        EXPECT_LT(form.outerSize().width(), 800);
    });
}

TEST_F(MessageWindowTest, KindPicksTheSystemIconOrNone)
{
    // Builds the expected picture from the form's own style. The pixel ratio of 1.0 keeps it at no
    // more than 32 by 32 real pixels, so images can be compared on a scaled screen too.
    const auto standard = [this](QStyle::StandardPixmap sp) {
        return form.style()->standardIcon(sp, nullptr, &form).pixmap(QSize(32, 32), 1.0).toImage();
    };
    // The kind counts as a whole value, not bit by bit: 48 is 16 + 32 yet has an icon of its own,
    // and -64 shows none although bit 64 is set in it. The order matters as well, since values
    // without an icon follow ones that have one and must clear it.
    const struct {
        int kind;
        QImage expected;
    } steps[] = {
        {64, standard(QStyle::SP_MessageBoxInformation)},
        {0, QImage()}, // no icon, although the call before showed one
        {16, standard(QStyle::SP_MessageBoxCritical)},
        {32, standard(QStyle::SP_MessageBoxQuestion)},
        {48, standard(QStyle::SP_MessageBoxWarning)},
        {1, QImage()},
        {64, standard(QStyle::SP_MessageBoxInformation)},
        {-64, QImage()},
        {128, QImage()},
    };
    for (const auto& step : steps) {
        showMessage(QStringLiteral("Текст"), step.kind, [&] {
            const QImage shown = icon()->image();
            EXPECT_EQ(shown.isNull(), step.expected.isNull()) << "kind " << step.kind;
            if (!step.expected.isNull()) {
                EXPECT_EQ(shown, step.expected) << "kind " << step.kind;
                EXPECT_LE(shown.width(), 32);
                EXPECT_LE(shown.height(), 32);
            }
        });
    }
    // If the style drew the same picture for different kinds, the comparisons above could not tell
    // a wrong choice from a right one.
    EXPECT_NE(standard(QStyle::SP_MessageBoxInformation), standard(QStyle::SP_MessageBoxCritical));
    EXPECT_EQ(icon()->geometry(), QRect(69, 13, 32, 32));
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
};

TEST_F(MessageWindowTest, EnterClosesWhateverTheModifiersAndOtherKeysDoNot)
{
    const KeyCase cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, true},
        {"Ctrl+Alt+Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::AltModifier, true},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, false},
        {"letter", Qt::Key_A, Qt::NoModifier, false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
    };
    for (const KeyCase& c : cases) {
        // Keys that close the window make showMessage skip its click; after the others the click
        // ends the run. The visibility check inside the lambda is therefore the one that tells
        // them apart, while the check after it holds for both.
        showMessage(QStringLiteral("Нажмите клавишу"), 64, [&] {
            // no control takes the keyboard: keys go to the window
            QWidget* focus = form.focusWidget();
            EXPECT_TRUE(focus == nullptr || focus == &form) << c.name;
            QTest::keyClick(&form, c.key, c.modifiers);
            EXPECT_EQ(form.isVisible(), !c.closes) << c.name;
        });
        EXPECT_FALSE(form.isVisible()) << c.name;
    }
}

TEST_F(MessageWindowTest, ContinueButtonAndCloseBoxClose)
{
    EXPECT_EQ(button()->Caption(), QStringLiteral("Продолжить"));
    EXPECT_TRUE(showMessage(QStringLiteral("Первое"), 64, [&] {
        clickContinue();
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_TRUE(showMessage(QStringLiteral("Второе"), 64, [&] {
        // A failure here leaves only the lambda, and showMessage then still closes the window with
        // the button.
        ASSERT_NE(form.windowHandle(), nullptr);
        windowManagerClose(form);
        EXPECT_FALSE(form.isVisible());
    }));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(MessageWindowPlacement, CentredOverTheMainWindow)
{
    QWidget main;
    main.resize(600, 400);
    main.move(40, 30);
    main.show();
    // The frame's position and size are settled only once the window is on screen, and the
    // centring is measured against them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    // Declared after its parent so that it is destroyed first; otherwise the parent would try to
    // delete a child that lives on the stack.
    TForm8 form(&main);
    runModal(
        form, [&] { form.InitializeAndShow(QStringLiteral("Здесь"), QStringLiteral("Где?"), 0); },
        [&] {
            const QPoint mainCentre = main.frameGeometry().center();
            const QPoint centre = form.frameGeometry().center();
            // One pixel is allowed because centres are whole numbers: a span from 40 to 639 has
            // its middle at 339.5, which becomes 339.
            EXPECT_LE(std::abs(centre.x() - mainCentre.x()), 1);
            EXPECT_LE(std::abs(centre.y() - mainCentre.y()), 1);
            form.close();
        });
}

} // namespace
