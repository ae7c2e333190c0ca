#include "game/TFlickerFreePaintBox.h"

// Qt
#include <QCoreApplication>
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
        // nothing reaches the screen for this paint; the failure is reported once the paint is
        // over (a message box inside a paint would paint again)
        const QString message = QString::fromUtf8(e.what());
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [report = m_reportError, message] {
                if (report)
                    report(message);
                else
                    qCritical("%s", qPrintable(message));
            },
            Qt::QueuedConnection);
        return;
    }
    QPainter screen(this);
    screen.drawImage(0, 0, picture);
}

void TFlickerFreePaintBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressedAt = geometry();
    }
    event->accept();
}

void TFlickerFreePaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        // the control may have moved since the press: the pointer still on it, or still where
        // the control was pressed, makes a click
        const QPoint pos = event->position().toPoint();
        if (rect().contains(pos) || m_pressedAt.contains(mapToParent(pos)))
            emit OnClick(pos);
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
