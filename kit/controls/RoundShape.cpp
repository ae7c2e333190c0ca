/*
 * Draws a rounded rectangle from two stored colours, working out the corners from the current size
 * at each paint. Mouse events pass through to what lies beneath.
 */
#include "kit/controls/RoundShape.h"

#include <QPainter>

#include <algorithm>

RoundShape::RoundShape(QWidget* parent)
    : QWidget(parent)
    , m_brush(Qt::white)
    , m_pen(Qt::black)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundShape::setBrushColor(const QColor& color) { m_brush = color; update(); }
void RoundShape::setPenColor(const QColor& color) { m_pen = color; update(); }

int RoundShape::cornerEllipse() const
{
    return std::min(width(), height()) / 4;
}

void RoundShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_pen, 1));
    p.setBrush(m_brush);
    // The ellipse size is a diameter: 80 by 40 pixels gives 10, so the radius is 5.
    const qreal radius = cornerEllipse() / 2.0;
    // The half-pixel inset puts the outline on pixel centres, which keeps it sharp and inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
