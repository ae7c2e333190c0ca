// The About window: the splash that fills and closes itself, and the About use with "ОК".
#include "ModalRun.h"
#include "dialogs/TForm4.h"
#include "kit/controls/Picture.h"
#include "kit/controls/ProgressFill.h"
#include "kit/controls/PushButton.h"
#include "kit/controls/SimpleLabel.h"
#include "kit/controls/SystemColors.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test has a new form in its splash state. The parts are looked up by their component names,
// and the tests call the timer's handler themselves where they need exact ticks.
class AboutWindowTest : public ::testing::Test
{
protected:
    ProgressFill* fill() const { return form.component<ProgressFill>(QStringLiteral("LMDProgressFill1")); }
    PushButton* okButton() const { return form.component<PushButton>(QStringLiteral("LMDButton1")); }
    QTimer* timer() const { return form.component<QTimer>(QStringLiteral("Timer1")); }

    // Runs the splash to its end without showing it; its eleven ticks, with room to spare.
    void finishSplash()
    {
        // Calls the handler directly, so no time has to pass. The limit of 100 makes a splash that
        // never ends fail instead of looping forever.
        for (int tick = 0; tick < 100 && !form.splashOver(); ++tick)
            form.Timer1Timer(timer());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(form.splashOver()) << "the splash did not end in 100 ticks";
    }

    TForm4 form;
};

TEST_F(AboutWindowTest, IsCreatedAsTheSplashWithItsTimerRunning)
{
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 500);
    EXPECT_EQ(form.splashTicks(), 0);
    EXPECT_FALSE(fill()->isHidden());
    EXPECT_EQ(fill()->Position(), 0);
    EXPECT_TRUE(okButton()->isHidden());
    // The bar and the button share a place on the form, so only one of them may be shown at a
    // time.
    EXPECT_TRUE(fill()->geometry().intersects(okButton()->geometry()));
    // no title-bar buttons
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(form.clientSize(), QSize(472, 298));
}

TEST_F(AboutWindowTest, TicksFillByTenthsAndTheEleventhClosesTheSplash)
{
    // the ticks are driven here, well before the timer's own first one
    QList<int> positions;
    // The first lambda opens the splash, the second acts on it while it is shown.
    const bool closed = runModal(form, [&] { form.showSplash(); }, [&] {
        EXPECT_TRUE(okButton()->isHidden());
        for (int tick = 1; tick <= TForm4::SplashSteps; ++tick) {
            form.Timer1Timer(timer());
            positions << fill()->Position();
            EXPECT_TRUE(form.isVisible()) << "tick " << tick;
        }
        // The tenth tick fills the bar to 100 but leaves the window open with its timer going; it
        // takes one more tick to close it.
        EXPECT_TRUE(timer()->isActive());
        form.Timer1Timer(timer());
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(positions, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(fill()->Position(), 100);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(form.splashTicks(), 11);
}

TEST_F(AboutWindowTest, SplashClosesByItsOwnTimerAndRefusesOtherWaysOut)
{
    // At 500 ms a tick the course would take 5.5 seconds; at 20 ms it takes about 220 ms.
    timer()->setInterval(20); // the same eleven ticks, sooner
    const bool closed = runModal(form, [&] { form.showSplash(); }, [&] {
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::keyClick(&form, Qt::Key_Return);
        ASSERT_NE(form.windowHandle(), nullptr);
        windowManagerClose(form); // Alt+F4 or the window manager's close
        // Neither the keys nor the close request may end the splash; the timer does that after
        // this lambda.
        EXPECT_TRUE(form.isVisible());
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(fill()->Position(), 100);
    EXPECT_FALSE(timer()->isActive());
    // Exactly eleven ticks: the refused attempts neither shortened the course nor started it
    // again.
    EXPECT_EQ(form.splashTicks(), 11);
}

TEST_F(AboutWindowTest, SplashAfterItsCourseShowsNothing)
{
    finishSplash();
    // Called without runModal, since it has to return by itself without opening anything.
    form.showSplash();
    EXPECT_FALSE(form.isVisible());
}

// One way of pressing the button: `name` goes into the failure messages, `press` receives the OK
// button.
struct Dismissal {
    const char* name;
    std::function<void(PushButton*)> press;
};

TEST_F(AboutWindowTest, AboutShowsOnlyTheButtonAndStaysUntilOk)
{
    // The About use has the button instead of the bar only once the splash is over, so its course
    // is run first.
    finishSplash();
    const Dismissal ways[] = {
        {"click", [](PushButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }},
        {"Enter on the button", [](PushButton* b) { QTest::keyClick(b, Qt::Key_Return); }},
        {"Space on the button", [](PushButton* b) { QTest::keyClick(b, Qt::Key_Space); }},
        {"click again", [](PushButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }},
    };
    // The same form is shown four times in a row, so this also checks that it can be opened again
    // after each way of closing it.
    for (const Dismissal& way : ways) {
        const bool closed = runModal(form, [&] { form.showAbout(); }, [&] {
            EXPECT_TRUE(form.isVisible()) << way.name;
            EXPECT_TRUE(okButton()->isVisible()) << way.name;
            EXPECT_FALSE(fill()->isVisible()) << way.name;
            EXPECT_EQ(okButton()->text(), QStringLiteral("ОК"));
            EXPECT_FALSE(timer()->isActive()) << way.name;

            // Escape goes to the button and to the form separately, because either could handle
            // it; neither may close the window.
            QTest::keyClick(okButton(), Qt::Key_Escape);
            QTest::keyClick(&form, Qt::Key_Escape);
            ASSERT_NE(form.windowHandle(), nullptr);
            windowManagerClose(form);
            EXPECT_TRUE(form.isVisible()) << way.name;

            way.press(okButton());
            EXPECT_FALSE(form.isVisible()) << way.name;
        });
        EXPECT_TRUE(closed) << way.name;
    }
    // Still the eleven ticks of finishSplash(): four showings have not started the splash again.
    EXPECT_EQ(form.splashTicks(), 11);
    EXPECT_EQ(fill()->Position(), 100);
}

TEST_F(AboutWindowTest, PictureIsDrawnWithItsBackgroundLeftOut)
{
    auto* picture = form.component<Picture>(QStringLiteral("Image1"));
    ASSERT_FALSE(picture->image().isNull());
    const QRect area = picture->geometry();
    // The whole client area is drawn into the image, so the picture is seen over the form's own
    // background, at the coordinates of its geometry.
    QImage shot(form.client()->size(), QImage::Format_RGB32);
    form.client()->render(&shot);

    const QRgb background = SystemColors::clBtnFace().rgb();
    const QRgb lime = qRgb(0, 255, 0);
    // `lit` counts pure lime pixels, which would be the picture's background painted instead of
    // left out. `drawn` counts pixels that differ from the form's colour, so that a picture that
    // draws nothing does not pass.
    int drawn = 0;
    int lit = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            lit += p == lime;
            drawn += p != background;
        }
    EXPECT_EQ(lit, 0);
    EXPECT_GT(drawn, 0);
    // A corner of the picture shows the form's colour through it.
    EXPECT_EQ(shot.pixel(area.bottomLeft()), background);
}

TEST_F(AboutWindowTest, TextsFitTheirLabels)
{
    auto* notice = form.component<SimpleLabel>(QStringLiteral("LMDSimpleLabel4"));
    ASSERT_FALSE(notice->Caption().isEmpty());
    // The caption is measured as one line in the label's own font, so a wider substitute font
    // would make this fail.
    EXPECT_LE(QFontMetrics(notice->font()).horizontalAdvance(notice->Caption()), notice->width());

    auto* description = form.component<SimpleLabel>(QStringLiteral("LMDSimpleLabel3"));
    // Equal lists mean that the label's height cuts off no wrapped line; at least two lines show
    // that the text really wraps.
    EXPECT_EQ(description->visibleLines(), description->wrappedLines());
    EXPECT_GE(description->wrappedLines().size(), 2);

    auto* title = form.component<SimpleLabel>(QStringLiteral("LMDSimpleLabel1"));
    EXPECT_EQ(title->Caption(), QStringLiteral("Тимбрелка"));
    EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->Caption()), title->width());
}

} // namespace
