// The paint box: one off-screen picture per paint, filled with Color, no erase, clicks reach the owner.
#include "game/TFlickerFreePaintBox.h"

#include <QCoreApplication>
#include <QWindow>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each test gets its own box, 60 by 40 pixels. It is drawn straight into an image unless a test
// needs real mouse delivery and shows a window. Size, Color and font differ from one another so
// that a check can tell which one reached the handler.
class PaintBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.resize(60, 40);
        box.setColor(QColor(12, 34, 56));
        QFont f = box.font();
        f.setPixelSize(17);
        box.setFont(f);
    }

    // Pixels the box does not touch keep the given background, so a test can tell "nothing drawn"
    // from "drawn in Color". The paint handler runs inside this call, so what it captured can be
    // read as soon as it returns.
    QImage renderOver(QRgb background)
    {
        QImage img(box.size(), QImage::Format_RGB32);
        img.fill(background);
        // An empty region means the whole widget. The empty flags replace Qt's default ones, which
        // would also ask for the window background and could hide that the box drew nothing.
        box.render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
        return img;
    }

    TFlickerFreePaintBox box;
};

TEST_F(PaintBoxTest, HandlerGetsAPictureOfTheControlSizeFilledWithColorAndTheFont)
{
    QSize seen;
    QRgb fill = 0;
    int pixelSize = 0;
    QColor brush;
    box.setOnPaint([&](TFlickerFreePaintBox* sender, QPainter& canvas) {
        EXPECT_EQ(sender, &box);
        seen = QSize(canvas.device()->width(), canvas.device()->height());
        // Read before the handler draws anything, so this is the fill made beforehand. The cast
        // holds only while the canvas paints on a QImage.
        fill = static_cast<QImage*>(canvas.device())->pixel(30, 20);
        pixelSize = canvas.font().pixelSize();
        brush = canvas.brush().color();
    });
    renderOver(qRgb(0, 0, 0));
    EXPECT_EQ(seen, QSize(60, 40));
    EXPECT_EQ(fill, qRgb(12, 34, 56));
    EXPECT_EQ(pixelSize, 17);
    EXPECT_EQ(brush, QColor(12, 34, 56));
}

TEST_F(PaintBoxTest, PartialDrawingLeavesTheRestInColorNeverAnEarlierPaint)
{
    int paints = 0;
    box.setOnPaint([&](TFlickerFreePaintBox*, QPainter& canvas) {
        ++paints;
        // the first paint covers everything, later ones only the left half
        canvas.fillRect(paints == 1 ? QRect(0, 0, 60, 40) : QRect(0, 0, 30, 40), Qt::red);
    });
    renderOver(qRgb(0, 0, 0));
    const QImage second = renderOver(qRgb(0, 0, 0));
    EXPECT_EQ(second.pixel(10, 10), qRgb(255, 0, 0));
    // x = 50 lies outside the second paint's red half (0 to 29). It would still be red from the
    // first paint if the off-screen picture were carried over unfilled.
    EXPECT_EQ(second.pixel(50, 10), qRgb(12, 34, 56));
}

TEST_F(PaintBoxTest, WithoutHandlerNothingIsDrawnNotEvenTheFill)
{
    const QImage img = renderOver(qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(59, 39), qRgb(1, 2, 3));
    EXPECT_TRUE(box.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

TEST_F(PaintBoxTest, AFailingHandlerCopiesNothingAndTheFailureIsReportedAfterThePaint)
{
    QStringList shown;
    box.setErrorReporter([&](const QString& m) { shown << m; });
    // Throws after covering everything in red, so a copy made despite the failure would show up in
    // the image.
    box.setOnPaint([](TFlickerFreePaintBox*, QPainter& canvas) {
        canvas.fillRect(QRect(0, 0, 60, 40), Qt::red);
        throw std::runtime_error("paint failed");
    });
    const QImage img = renderOver(qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(10, 10), qRgb(1, 2, 3));
    EXPECT_TRUE(shown.isEmpty());
    // The report waits for the event loop: the list is still empty after the paint and filled only
    // once pending events run.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{QStringLiteral("paint failed")});
}

// Qt's message handler is a plain function pointer and cannot capture, so the target list is
// passed through this global. It is null except while the logging test runs.
QStringList* loggedCritical = nullptr;
void recordCritical(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg && loggedCritical)
        *loggedCritical << message;
}

TEST_F(PaintBoxTest, WithoutAReporterAFailedPaintIsLoggedAsCritical)
{
    QStringList logged;
    loggedCritical = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(recordCritical);
    box.setOnPaint([](TFlickerFreePaintBox*, QPainter&) { throw std::runtime_error("paint failed"); });
    renderOver(qRgb(1, 2, 3));
    QCoreApplication::processEvents();
    // The old handler goes back before the pointer is cleared and before the local list it points
    // to goes out of scope.
    qInstallMessageHandler(previous);
    loggedCritical = nullptr;
    EXPECT_EQ(logged, QStringList{QStringLiteral("paint failed")});
}

TEST_F(PaintBoxTest, DoubleClickArrivesAsClickThenDoubleClickAndTheSecondReleaseIsNoClick)
{
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QStringList events;
    QObject::connect(&box, &TFlickerFreePaintBox::OnClick, [&](QPoint p) { events << QStringLiteral("click %1,%2").arg(p.x()).arg(p.y()); });
    QObject::connect(&box, &TFlickerFreePaintBox::OnDblClick, [&](QPoint p) { events << QStringLiteral("dbl %1,%2").arg(p.x()).arg(p.y()); });
    // as the system delivers it: press, release, (press,) double click, release
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 7));
    QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(5, 7));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_EQ(events, (QStringList{"click 5,7", "dbl 5,7"}));

    events.clear();
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 7));
    // x = 500 is far outside the 60 pixel wide box, so a press inside followed by this release
    // gives no click.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(500, 7));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(PaintBoxTest, AReleaseWhereThePressWasIsAClickAfterTheControlMovedAway)
{
    QWidget parent;
    parent.resize(200, 120);
    // Declared after its parent, so it is destroyed first and the parent never tries to delete a
    // stack object.
    TFlickerFreePaintBox moving(&parent);
    moving.setGeometry(50, 40, 60, 40);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Events go to the window rather than the control, so Qt picks the receiver and works out
    // local positions while the control moves.
    QWindow* window = parent.windowHandle();
    ASSERT_NE(window, nullptr);
    QStringList events;
    QObject::connect(&moving, &TFlickerFreePaintBox::OnClick, [&](QPoint p) { events << QStringLiteral("click %1,%2").arg(p.x()).arg(p.y()); });

    struct Case {
        QPoint moveTo;    // where the control stands at the release
        QPoint release;   // in the window's pixels; the press is at (55, 50)
        bool click;
    };
    // In the first row the control moves from x = 50 to 60, so the release at 55 is at local x =
    // -5: outside the control, yet a click because the pointer never left the press position. In
    // the third it spans 40 to 99, so 95 is inside.
    const Case cases[] = {
        {{60, 40}, {55, 50}, true},   // moved on: the pointer is now off the control, where it pressed
        {{50, 40}, {55, 50}, true},   // did not move
        {{40, 40}, {95, 50}, true},   // moved under the pointer, which moved along with it
        {{60, 40}, {150, 50}, false}, // dragged off both
        {{50, 40}, {20, 50}, false},  // dragged off, control still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moveTo.x() << " → release " << c.release.x());
        events.clear();
        moving.move(50, 40);
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(55, 50));
        moving.move(c.moveTo);
        QTest::mouseRelease(window, Qt::LeftButton, {}, c.release);
        // The point is relative to where the control stands at the release: x is -5, 5 and 55 for
        // the three clicks, and y is always 50 - 40 = 10.
        if (c.click)
            EXPECT_EQ(events, QStringList{QStringLiteral("click %1,%2").arg(c.release.x() - c.moveTo.x()).arg(10)});
        else
            EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
