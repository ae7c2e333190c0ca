// The image-faced button: faces by state, caption offset while held, click on release inside.
#include "kit/controls/FacedButton.h"
#include "kit/controls/MaskedImageList.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Puts a shown 150 by 40 button with a blue face and a red face before each test, so that the
// visible face can be told from a single pixel. The tests drive it with simulated mouse events,
// render it afresh after each change of state, and count its click signal with a spy. A fatal
// failure in the set-up keeps the test body from running.
class FacedButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // face 0: blue with white corners, face 1: red with white corners
        QImage up(150, 40, QImage::Format_RGB32);
        up.fill(Qt::blue);
        QImage down(150, 40, QImage::Format_RGB32);
        down.fill(Qt::red);
        for (QImage* f : {&up, &down})
            f->setPixel(0, 0, qRgb(255, 255, 255));
        faces.add(up, Qt::white);
        faces.add(down, Qt::white);
        button.resize(150, 40);
        button.setColor(QColor(10, 20, 30));
        button.setFaces(&faces);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    }

    QImage shot()
    {
        QImage img(button.size(), QImage::Format_RGB32);
        button.render(&img);
        return img;
    }

    // Declared before the button, which is given its address: members are destroyed in reverse
    // order, so the list outlives the button.
    MaskedImageList faces{150, 40};
    FacedButton button;
};

TEST_F(FacedButtonTest, ShowsFaceZeroUpAndFaceOneWhileHeld)
{
    QImage img = shot();
    EXPECT_EQ(img.pixel(75, 30), qRgb(0, 0, 255));
    // the white of the face is transparent: the button's own colour shows
    EXPECT_EQ(img.pixel(0, 0), qRgb(10, 20, 30));

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(75, 20));
    EXPECT_TRUE(button.isDown());
    img = shot();
    EXPECT_EQ(img.pixel(75, 30), qRgb(255, 0, 0));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(75, 20));
    EXPECT_FALSE(button.isDown());
}

TEST_F(FacedButtonTest, DisabledKeepsFaceZeroAndDoesNotClick)
{
    QSignalSpy clicks(&button, &FacedButton::OnClick);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(75, 20));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(shot().pixel(75, 30), qRgb(0, 0, 255));
}

TEST_F(FacedButtonTest, ClicksOnReleaseInsideOnly)
{
    QSignalSpy clicks(&button, &FacedButton::OnClick);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(75, 20));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(75, 20));
    EXPECT_EQ(clicks.count(), 1);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(75, 20));
    // x = 300 lies outside the 150 pixel width, so this release must leave the count at 1.
    QTest::mouseMove(&button, QPoint(300, 20));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(300, 20));
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(75, 20));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(FacedButtonTest, CaptionMovesOnePixelRightAndDownWhileHeld)
{
    button.setCaption(QStringLiteral("I"));
    QFont f = button.font();
    f.setPixelSize(19);
    button.setFont(f);
    auto inkBox = [this] {
        const QImage img = shot();
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                // Ink is a pixel with all three channels below 60. Both faces have one channel at
                // 255 and drop out, but the keyed-out corner shows the button's colour (10, 20,
                // 30), which is dark enough to pass and has to be excluded by name.
                if (qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60 && c != qRgb(10, 20, 30))
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    const QRect up = inkBox();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(75, 20));
    // Measured before the release, because the offset exists only while the button is held.
    const QRect down = inkBox();
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(75, 20));
    // Without any ink both boxes would be empty, and the next check would look like a wrong
    // offset.
    ASSERT_FALSE(up.isEmpty());
    EXPECT_EQ(down.topLeft(), up.topLeft() + QPoint(1, 1));
}

} // namespace
