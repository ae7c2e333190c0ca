/*
 * Paints a button from its colour, an optional face and a caption, and turns left-button presses
 * into OnClick. The mouse handlers share two flags: m_tracking marks a press that began here and
 * is still held, while m_down also needs the pointer inside. OnClick is emitted from Click alone,
 * reached by a release inside or by a direct call.
 */
#include "kit/controls/FacedButton.h"

#include "kit/controls/MaskedImageList.h"
#include "kit/controls/SystemColors.h"

// Qt
#include <QMouseEvent>
#include <QPainter>

FacedButton::FacedButton(QWidget* parent)
    : QWidget(parent)
    , m_color(SystemColors::clBtnFace())
{
    setFocusPolicy(Qt::NoFocus);
}

void FacedButton::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void FacedButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void FacedButton::setFaces(MaskedImageList* faces)
{
    m_faces = faces;
    update();
}

void FacedButton::setFacePlacement(FacePlacement placement)
{
    m_placement = placement;
    update();
}

void FacedButton::Click()
{
    if (isEnabled())
        emit OnClick();
}

void FacedButton::setDown(bool down)
{
    // Moves that stay on one side of the edge cause no repaint.
    if (down == m_down)
        return;
    m_down = down;
    update();
}

void FacedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);

    const bool down = m_down && isEnabled();
    // The QPointer turns null when the list is destroyed, and the button then paints without a
    // face.
    if (m_faces) {
        const QImage face = m_faces->masked(down ? 1 : 0);
        if (!face.isNull()) {
            QPoint at(0, 0);
            if (m_placement == FacePlacement::Centre) {
                // Logical size, so a face with a higher pixel ratio is centred too: 20 wide on a
                // 75 wide button starts at 27.
                const QSize size = face.deviceIndependentSize().toSize();
                at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
            }
            p.drawImage(at, face);
        }
    }

    QRect textRect = rect();
    if (down)
        textRect.translate(1, 1);
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(SystemColors::clWindowText());
        p.drawText(textRect, Qt::AlignCenter, m_caption);
    } else {
        // the desktop's disabled style: an embossed caption
        p.setPen(SystemColors::clBtnHighlight());
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter, m_caption);
        p.setPen(SystemColors::clBtnShadow());
        p.drawText(textRect, Qt::AlignCenter, m_caption);
    }
}

void FacedButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_tracking = true;
        setDown(true);
    }
    event->accept();
}

void FacedButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // a second quick press acts as a press of its own
    mousePressEvent(event);
}

void FacedButton::mouseMoveEvent(QMouseEvent* event)
{
    // Tracking survives leaving the control, so the button rises outside and sinks again when the
    // pointer returns.
    if (m_tracking)
        setDown(rect().contains(event->position().toPoint()));
    event->accept();
}

void FacedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_tracking) {
        // Both flags are reset before Click, so an OnClick handler already finds the button up.
        m_tracking = false;
        const bool inside = rect().contains(event->position().toPoint());
        setDown(false);
        if (inside)
            Click();
    }
    event->accept();
}

void FacedButton::changeEvent(QEvent* event)
{
    // Ends a press in progress; otherwise its release, arriving after the button is enabled again,
    // would still click. The base class repaints on this event, so m_down is set directly.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_tracking = false;
        m_down = false;
    }
    QWidget::changeEvent(event);
}
