/*
 * Each handler appends one entry to received, so the list keeps the order of arrival until a
 * caller clears it. None of them calls the QWidget base handler; recording is all that happens to
 * an event.
 */
#include "RecordingWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

RecordingWidget::RecordingWidget(QWidget* parent)
    : QWidget(parent)
{
    // The QWidget default takes no focus from a click or Tab; this policy accepts both.
    setFocusPolicy(Qt::StrongFocus);
}

int RecordingWidget::countOf(QEvent::Type type) const
{
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [type](const Received& r) { return r.type == type; }));
}

void RecordingWidget::mousePressEvent(QMouseEvent* event)
{
    received.push_back({event->type(), event->position().toPoint(), 0});
}

void RecordingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    received.push_back({event->type(), event->position().toPoint(), 0});
}

void RecordingWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so countOf(MouseButtonPress) does not include
    // it.
    received.push_back({event->type(), event->position().toPoint(), 0});
}

void RecordingWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is off by default, so moves arrive only while a button is held.
    received.push_back({event->type(), event->position().toPoint(), 0});
}

void RecordingWidget::wheelEvent(QWheelEvent* event)
{
    received.push_back({event->type(), event->position().toPoint(), 0});
}

void RecordingWidget::keyPressEvent(QKeyEvent* event)
{
    received.push_back({event->type(), QPoint(), event->key()});
}

void RecordingWidget::keyReleaseEvent(QKeyEvent* event)
{
    received.push_back({event->type(), QPoint(), event->key()});
}
