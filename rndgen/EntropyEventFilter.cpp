#include "rndgen/EntropyEventFilter.h"

// Every input event from the queue is first sent to its top-level QWindow, then re-sent to
// widgets and, when ignored, to their parents. The application filter sees all of these, so an
// event is counted only at the window. Two events reach the window from one queued event:
//  - a double click is sent right after its press: it is counted with the press;
//  - a key press is preceded by a shortcut override, which is all that reaches the window when a
//    shortcut takes the key: the override is counted, and the key press that follows it is not.

EntropyEventFilter::EntropyEventFilter(Kind kind, SourceProc source, QObject* parent)
    : EntropyEventFilter(kind == Kind::Mouse ? source : nullptr, kind == Kind::Keyboard ? source : nullptr, parent)
{
}

EntropyEventFilter::EntropyEventFilter(SourceProc mouse, SourceProc keyboard, QObject* parent)
    : QObject(parent)
    , m_mouse(mouse)
    , m_keyboard(keyboard)
{
}

bool EntropyEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    // only events at a window are counted; this test comes first because it turns away, in a few
    // instructions, the timer events that arrive a hundred times a second
    if (!event || !watched || !watched->isWindowType())
        return false;
    // mouse and keyboard events are of different types: at most one procedure is called
    if (m_mouse && countsMouse(event))
        m_mouse();
    else if (m_keyboard && countsKeyboard(event))
        m_keyboard();
    return false;
}

bool EntropyEventFilter::countsMouse(const QEvent* event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
        break;
    default:
        return false;
    }

    const QEvent::Type previous = m_lastWindowMouseType;
    m_lastWindowMouseType = type;
    if (type == QEvent::MouseButtonDblClick)
        return previous != QEvent::MouseButtonPress;
    if (type == QEvent::NonClientAreaMouseButtonDblClick)
        return previous != QEvent::NonClientAreaMouseButtonPress;
    return true;
}

bool EntropyEventFilter::countsKeyboard(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        m_overridePending = true;
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const bool afterOverride = m_overridePending && event->type() == QEvent::KeyPress;
        m_overridePending = false;
        return !afterOverride;
    }
    default:
        return false;
    }
}
