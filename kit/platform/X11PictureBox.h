// A plain X window that shows a finished picture and waits to be closed. Qt cannot paint on
// screens of fewer than 15 bits per pixel (its backing store has no image format for them), so a
// box that must still be read there is drawn with Qt into an image and shown through this.
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <vector>

class QEventLoop;

class X11PictureBox : public QObject
{
    Q_OBJECT
public:
    // The picture in few colours: each pixel an index into the palette.
    struct IndexedPicture {
        int width = 0;
        int height = 0;
        std::vector<QRgb> palette;
        std::vector<std::uint8_t> indices; // width * height, row by row
    };

    // Keeps the picture's most frequent colours (at most maxColours, 1..256) and maps every pixel
    // to the nearest of them.
    static IndexedPicture indexColours(const QImage& picture, int maxColours);
    // Index of the palette colour nearest to colour.
    static int nearest(const std::vector<QRgb>& palette, QRgb colour);

    // button: where the picture's default button is, in the picture.
    X11PictureBox(const QImage& picture, const QString& title, const QRect& button, QObject* parent = nullptr);
    ~X11PictureBox() override;

    // Shows the picture centred on the screen until Return, Enter, Escape or space is pressed,
    // the left button is released inside the button after being pressed there, the close box is
    // used or close() is called; Qt's events go on meanwhile. False, having shown nothing, when
    // not on X or the screen's pixels are not 8, 16 or 32 bits.
    bool exec();

public slots:
    void close();

private:
    QImage m_picture;
    QString m_title;
    QRect m_button;
    bool m_closed = false;
    QEventLoop* m_loop = nullptr;
};
