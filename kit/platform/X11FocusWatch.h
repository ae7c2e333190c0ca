// Tells when the X server gives the input focus to one of the program's windows, as long as it
// lives: Qt keeps such news to itself while a modal window blocks the one that got the focus.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <functional>

class X11FocusWatch : public QAbstractNativeEventFilter
{
public:
    // focusedIn is called with the window that got the focus, from the event's delivery. Nothing
    // happens when the program does not run on X.
    explicit X11FocusWatch(std::function<void(QWindow*)> focusedIn);
    ~X11FocusWatch() override;
    X11FocusWatch(const X11FocusWatch&) = delete;
    X11FocusWatch& operator=(const X11FocusWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(QWindow*)> m_focusedIn;
    bool m_installed = false;
};
