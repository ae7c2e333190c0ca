#include "game/TFlickerFreePaintBox.h"

#include "kit/ErrorDisplay.h"

// Qt
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <exception>

TFlickerFreePaintBox::TFlickerFreePaintBox(QWidget* parent)
    : QWidget(parent)
    , m_color(palette().color(QPalette::Window))
{
    // never erase the background: the paint covers the whole surface
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void TFlickerFreePaintBox::paintEvent(QPaintEvent*)
{
    if (!m_onPaint)
        return;
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(m_color);
    try {
        QPainter canvas(&picture);
        canvas.setFont(font());
        canvas.setBrush(m_color);
        m_onPaint(this, canvas);
    } catch (const std::exception& e) {
        // nothing reaches the screen for this paint; the failure is shown once the paint is over
        ErrorDisplay::postException(e);
        return;
    }
    QPainter screen(this);
    screen.drawImage(0, 0, picture);
}

void TFlickerFreePaintBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void TFlickerFreePaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        if (rect().contains(event->position().toPoint()))
            emit OnClick(event->position().toPoint());
    }
    event->accept();
}

void TFlickerFreePaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // the release that ends a double click is not a click
        m_pressed = false;
        emit OnDblClick(event->position().toPoint());
    }
    // not the base class: it would treat the double click as another press
    event->accept();
}
