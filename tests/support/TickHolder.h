// Keeps the event loop's ticks from the timers it watches: they run at their own intervals and
// report isActive(), but only the test calls their handlers.
#pragma once

#include <QEvent>
#include <QObject>

class TickHolder : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Timer; }
};
