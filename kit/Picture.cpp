/*
 * Draws an image unscaled at the widget's top-left corner, optionally with one colour transparent.
 * The picture to show is rebuilt when the image or the flag changes, so painting only has to draw
 * it.
 */
#include "kit/Picture.h"

#include <QPainter>

Picture::Picture(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Picture::setImage(const QImage& image)
{
    m_image = image;
    rebuild();
}

void Picture::setTransparent(bool on)
{
    m_transparent = on;
    rebuild();
}

void Picture::rebuild()
{
    // A null image must not reach the other branch, which reads a pixel from its last row.
    if (m_image.isNull() || !m_transparent) {
        m_shown = m_image;
    } else {
        QImage argb = m_image.convertToFormat(QImage::Format_ARGB32);
        // The bottom-left pixel supplies the transparent colour. It is read before the loop, which
        // clears that pixel too.
        const QRgb key = argb.pixel(0, argb.height() - 1) & 0xFFFFFF;
        for (int y = 0; y < argb.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
        m_shown = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    if (m_shown.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_shown);
}
