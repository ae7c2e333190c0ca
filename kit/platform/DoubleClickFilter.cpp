/*
 * Judges presses before the widgets see them, as an event filter on the application. A press that
 * reaches a window is measured against the limits for its device, and the verdict is stored with
 * its window and timestamp. A double click from Qt carrying the same pair is then swallowed or
 * turned back into a press, so each physical press reaches the widgets once. Copies sent from here
 * pass through the same filter and are let through by a flag.
 */
#include "kit/platform/DoubleClickFilter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>

DoubleClickFilter::DoubleClickFilter(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

DoubleClickFilter::~DoubleClickFilter()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

DoubleClickRecognizer::Limits DoubleClickFilter::limitsFor(const QMouseEvent& e, const QWindow& window) const
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    DoubleClickRecognizer::Limits limits;
    limits.intervalMs = hints->mouseDoubleClickInterval();
    const bool touch = e.device() && e.device()->type() == QInputDevice::DeviceType::TouchScreen;
    if (touch)
        limits.distance = hints->touchDoubleTapDistance();
    else if (m_mouseDistance)
        // events carry logical pixels; the desktop counts the screen's
        limits.distance = *m_mouseDistance / window.devicePixelRatio();
    else
        limits.distance = hints->mouseDoubleClickDistance();
    return limits;
}

void DoubleClickFilter::resend(QWindow& window, const QMouseEvent& e, int type)
{
    QMouseEvent copy(QEvent::Type(type), e.position(), e.scenePosition(), e.globalPosition(), e.button(), e.buttons(),
                     e.modifiers(), e.pointingDevice());
    copy.setTimestamp(e.timestamp());
    // sendEvent() returns after delivery, so the flag spans the whole of it; without it the copy
    // would be judged again as a new press.
    m_resending = true;
    QCoreApplication::sendEvent(&window, &copy);
    m_resending = false;
}

bool DoubleClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only windows are judged. The widgets inside get events of their own for the same press,
    // which would otherwise count a second time.
    if (m_resending || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        || !watched->isWindowType())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    const auto& e = *static_cast<QMouseEvent*>(event);

    if (type == QEvent::MouseButtonDblClick) {
        // Qt's own verdict on the press just judged: ours stands
        if (!m_judged || m_judgedWindow != window || m_judgedTimestamp != e.timestamp())
            return false;
        // A verdict answers for one double click of Qt's, so it is used up here.
        m_judged = false;
        if (!m_judgedDouble)
            // Qt held the press back for its double click: the widgets get it as a press after all
            resend(*window, e, QEvent::MouseButtonPress);
        return true;
    }

    DoubleClickRecognizer::Press press;
    press.timestampMs = e.timestamp();
    press.x = e.globalPosition().x();
    press.y = e.globalPosition().y();
    press.button = int(e.button());
    press.device = e.device() && e.device()->type() == QInputDevice::DeviceType::TouchScreen
                       ? DoubleClickRecognizer::Device::Touch
                       : DoubleClickRecognizer::Device::Mouse;
    press.window = window;
    const bool isDouble = m_recognizer.press(press, limitsFor(e, *window));
    // The verdict is stored before resend(), because handlers run inside that call and may bring
    // in further events.
    m_judged = true;
    m_judgedWindow = window;
    m_judgedTimestamp = e.timestamp();
    m_judgedDouble = isDouble;
    if (!isDouble)
        return false;
    // the widgets see a double click in place of the second press, as Qt delivers its own
    resend(*window, e, QEvent::MouseButtonDblClick);
    return true;
}
