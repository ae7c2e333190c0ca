// Application-wide event filter that calls a random-source procedure once for each mouse or
// keyboard event the main thread takes from its queue, and lets every event through.
#pragma once

#include <QEvent>
#include <QObject>

class EntropyEventFilter : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Mouse, Keyboard };
    using SourceProc = void (*)();

    // Does not install itself: the owner calls installEventFilter on the application.
    EntropyEventFilter(Kind kind, SourceProc source, QObject* parent = nullptr);
    // One filter for both kinds: each event is passed over once instead of by two filters.
    EntropyEventFilter(SourceProc mouse, SourceProc keyboard, QObject* parent = nullptr);

    // Always false: the event goes on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // whether an event that reached a window is counted
    bool countsMouse(const QEvent* event);
    bool countsKeyboard(const QEvent* event);

    SourceProc m_mouse;
    SourceProc m_keyboard;
    // Last mouse event type seen at a window: a double click follows the press it belongs to.
    QEvent::Type m_lastWindowMouseType = QEvent::None;
    // A shortcut override was counted and its key press has not reached the window yet.
    bool m_overridePending = false;
};
