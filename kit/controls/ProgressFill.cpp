/*
 * Paints a percentage as a bar. The position is clamped when set and turned into pixels at each
 * paint, so the fill follows a resize.
 */
#include "kit/controls/ProgressFill.h"

#include "kit/controls/Bevel.h"
#include "kit/controls/SystemColors.h"

#include <QPainter>

#include <algorithm>

ProgressFill::ProgressFill(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ProgressFill::setPosition(int position)
{
    m_position = std::clamp(position, 0, 100);
    update();
}

int ProgressFill::filledWidth() const
{
    // The frame takes one pixel on each side, and the division rounds down: width 52 at position
    // 33 gives 1650 / 100 = 16.
    return (width() - 2) * m_position / 100;
}

void ProgressFill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SystemColors::clBtnFace());
    Bevel::drawFrame(p, rect(), false);
    const int w = filledWidth();
    if (w > 0)
        p.fillRect(QRect(1, 1, w, height() - 2), SystemColors::clHighlight());
}
