#include "kit/controls/Picture.h"

#include "kit/controls/ColourKey.h"

#include <QPaintEvent>
#include <QPainter>

Picture::Picture(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QImage Picture::image() const
{
    return m_bottomUp ? m_image.mirrored() : m_image;
}

void Picture::setImage(const QImage& image)
{
    m_image = image;
    m_bottomUp = false;
    rebuild();
}

void Picture::setBottomUpImage(const QImage& rows)
{
    m_image = rows;
    m_bottomUp = true;
    rebuild();
}

void Picture::setTransparent(bool on)
{
    m_transparent = on;
    rebuild();
}

void Picture::rebuild()
{
    if (m_image.isNull() || !m_transparent) {
        m_shown = m_image;
    } else {
        // the bottom-left pixel's colour is the transparent one
        m_shown = ColourKey::keyedOut(m_image, m_image.pixel(0, m_bottomUp ? 0 : m_image.height() - 1));
    }
    update();
}

void Picture::paintEvent(QPaintEvent* event)
{
    if (m_shown.isNull())
        return;
    QPainter p(this);
    if (!m_bottomUp) {
        p.drawImage(0, 0, m_shown);
        return;
    }
    // row by row, each a plain copy of a stored row: the same pixels as the upright picture at
    // any scale (a painter turned upside down samples otherwise between whole-number scales), and
    // rows too small for the paint to start threads
    const QRect exposed = event->rect() & m_shown.rect();
    const int bottom = m_shown.height() - 1;
    for (int y = exposed.top(); y <= exposed.bottom(); ++y)
        p.drawImage(QPoint(exposed.left(), y), m_shown, QRect(exposed.left(), bottom - y, exposed.width(), 1));
}
