/*
 * A container that fills itself with one colour or, when transparent, paints nothing and lets its
 * parent show through. Changing either property schedules a repaint.
 */
#include "kit/controls/BackPanel.h"

#include "kit/controls/SystemColors.h"

#include <QPainter>

BackPanel::BackPanel(QWidget* parent)
    : QWidget(parent)
    , m_color(SystemColors::clBtnFace())
{
    setFocusPolicy(Qt::NoFocus);
}

void BackPanel::setColor(const QColor& color) { m_color = color; update(); }
void BackPanel::setTransparent(bool on) { m_transparent = on; update(); }

void BackPanel::paintEvent(QPaintEvent*)
{
    if (m_transparent)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_color);
}
