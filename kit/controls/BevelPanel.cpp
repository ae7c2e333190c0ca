/*
 * Paints a raised panel; the fill comes first because it covers the frame's pixels as well.
 */
#include "kit/controls/BevelPanel.h"

#include "kit/controls/Bevel.h"
#include "kit/controls/SystemColors.h"

#include <QPainter>

BevelPanel::BevelPanel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SystemColors::clBtnFace());
    Bevel::drawFrame(p, rect(), true);
}
