/*
 * Draws 3D frames from pairs of edges in two colours. Which colour goes to the top and left
 * decides whether a frame looks raised or lowered.
 */
#include "kit/controls/Bevel.h"

#include "kit/controls/SystemColors.h"

#include <QPainter>
#include <QPalette>
#include <QGuiApplication>

namespace Bevel {

namespace {
void edges(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // These lines stop one pixel short, leaving the top-right and bottom-left corners to the
    // second colour: in a 10x10 rectangle at 0/0 the top line covers x 0 to 8.
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}
} // namespace

void drawFrame(QPainter& p, const QRect& r, bool raised)
{
    const QColor light = SystemColors::clBtnHighlight();
    const QColor dark = SystemColors::clBtnShadow();
    edges(p, r, raised ? light : dark, raised ? dark : light);
}

void drawDoubleLowered(QPainter& p, const QRect& r)
{
    const QColor shadow = QGuiApplication::palette().color(QPalette::Active, QPalette::Shadow);
    edges(p, r, SystemColors::clBtnShadow(), SystemColors::clBtnHighlight());
    // The inner ring lies one pixel inside the outer one on every side.
    edges(p, r.adjusted(1, 1, -1, -1), shadow, SystemColors::clBtnFace());
}

} // namespace Bevel
