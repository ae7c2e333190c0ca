/*
 * Keeps the image as set and a second one for drawing. Changing the image or the transparency
 * rebuilds the second, and painting only reads it.
 */
#include "kit/controls/Picture.h"

#include "kit/controls/ColourKey.h"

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
    // A null image has to stop here: its height of 0 would make the pixel lookup below ask for row
    // -1.
    if (m_image.isNull() || !m_transparent) {
        m_shown = m_image;
    } else {
        // the bottom-left pixel's colour is the transparent one
        m_shown = ColourKey::keyedOut(m_image, m_image.pixel(0, m_image.height() - 1));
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
