/*
 * Maps the named system colours to roles of the application palette. The palette is read at each
 * call, so a change of theme shows at the next paint.
 */
#include "kit/controls/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
QColor role(QPalette::ColorRole r)
{
    // The Active group is fixed, so these colours stay the same when a window loses focus.
    return QGuiApplication::palette().color(QPalette::Active, r);
}
} // namespace

namespace SystemColors {

QColor clBtnFace() { return role(QPalette::Button); }
QColor clBtnShadow() { return role(QPalette::Dark); }
QColor clBtnHighlight() { return role(QPalette::Light); }
// the toolkit's workspace areas (MDI background) use the dark role
QColor clAppWorkSpace() { return role(QPalette::Dark); }
// Same role as clHighlight, so the two cannot be told apart.
QColor clActiveCaption() { return role(QPalette::Highlight); }
QColor clHighlight() { return role(QPalette::Highlight); }
QColor clWindowText() { return role(QPalette::WindowText); }

} // namespace SystemColors
