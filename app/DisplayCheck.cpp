/*
 * Judges a screen by its bits per pixel and its size in device pixels, and turns each failed test
 * into a message. refuseAll shows the messages one after the other through refuse and then asks
 * the program to end; it does not end it itself. On an X root depth below 15 the box is rendered
 * off screen and shown by X11PictureBox instead of by Qt.
 */
#include "app/DisplayCheck.h"

#include "kit/platform/Application.h"
#include "kit/platform/X11Display.h"
#include "kit/platform/X11PictureBox.h"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace DisplayCheck {

std::vector<QString> messages(int bitsPerPixel, QSize screen)
{
    std::vector<QString> messages;
    // Tests storage bits, not depth: a depth of 15 stored in 16 bits passes.
    if (bitsPerPixel < 16)
        messages.push_back(QStringLiteral(
            "Эта программа использует 16-разрядный цвет (High color).\r\n"
            "Нажмите ОК, чтобы завершить работу, измените параметры экрана и запустите программу заново."));
    // Exactly 800x600 passes; an invalid QSize (-1 x -1) fails.
    if (screen.width() < 800 || screen.height() < 600)
        messages.push_back(QStringLiteral(
            "Эта программа использует разрешение экрана 800х600.\r\n"
            "Нажмите ОК, чтобы завершить работу, измените параметры экрана и запустите программу заново."));
    return messages;
}

QSize devicePixels(const QScreen& screen)
{
    const qreal ratio = screen.devicePixelRatio();
    const QSize logical = screen.geometry().size();
    // 640x480 logical at ratio 1.25 gives 800x600.
    return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

int bitsPerPixel(int depth, const std::vector<std::pair<int, int>>& pixmapFormats)
{
    for (const auto& [formatDepth, bits] : pixmapFormats)
        if (formatDepth == depth)
            return bits;
    return depth;
}

int screenBitsPerPixel(const QScreen* screen)
{
    // A root depth of 0 falls through to Qt's depth.
    if (X11Display::isActive())
        if (const int depth = X11Display::rootDepth())
            return bitsPerPixel(depth, X11Display::pixmapFormats());
    return screen ? screen->depth() : 0;
}

std::unique_ptr<QMessageBox> refusalBox(const QString& message)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, Caption, message, QMessageBox::Ok);
    // the text asks to press "ОК"
    box->button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    return box;
}

void refuse(const QString& message)
{
    QString plain = message;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    std::fprintf(stderr, "%s: %s\n", qPrintable(Caption), qPrintable(plain));
    std::fflush(stderr);
    // The message has reached standard error by now; only the box is left out.
    if (Application::terminated())
        return;

    const auto box = refusalBox(message);
    std::unique_ptr<X11PictureBox> pictureBox;
    if (X11Display::isActive() && X11Display::rootDepth() < 15) {
        // Qt paints nothing on such a screen: the box is drawn into a picture and that is shown
        box->setAttribute(Qt::WA_DontShowOnScreen);
        // Showing it, even off screen, lays the box out, so its size and the button's place are
        // final before the rendering.
        box->show();
        QImage picture(box->size(), QImage::Format_RGB32);
        box->render(&picture);
        const QAbstractButton* ok = box->button(QMessageBox::Ok);
        const QRect button(ok->mapTo(box.get(), QPoint()), ok->size());
        box->hide();
        box->setAttribute(Qt::WA_DontShowOnScreen, false);
        pictureBox = std::make_unique<X11PictureBox>(picture, Caption, button);
    }

    // the event loop has not started, so its end cannot reach the box: watch for the request
    QTimer watch;
    // The lambda holds references to box and pictureBox; watch is declared after them and so is
    // destroyed first.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!Application::terminated())
            return;
        box->reject();
        if (pictureBox)
            pictureBox->close();
    });
    watch.start(100);
    // When the picture box reports false, the ordinary box is the fallback.
    if (pictureBox && pictureBox->exec())
        return;
    box->exec();
}

bool refuseAll(const std::vector<QString>& messages)
{
    for (const QString& message : messages)
        refuse(message);
    if (messages.empty())
        return false;
    Application::terminate();
    return true;
}

} // namespace DisplayCheck
