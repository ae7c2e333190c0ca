// Decides the double clicks of mouse and touch itself, for every window of the application.
//
// Qt 6.4 recognises them in QGuiApplication with a distance no program can set (5 px from the
// platform theme, whatever the desktop says), and of the mouse events it makes from touch it pairs
// two taps only on exactly the same pixel, and then however far apart in time (their timestamps
// are right). So each press that reaches a window is judged here from its own timestamp and place: a
// press that completes a double click reaches the widgets as MouseButtonDblClick, any other as
// MouseButtonPress, whatever Qt had made of it.
//
// Limits: the double-click time of QStyleHints; for a mouse the desktop's distance when one is
// set (device pixels), else Qt's; for touch Qt's touchDoubleTapDistance.
#pragma once

#include "kit/platform/DoubleClickRecognizer.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <optional>

class QMouseEvent;

class DoubleClickFilter : public QObject
{
    Q_OBJECT
public:
    // Installs itself on the application (there must be one); removed when destroyed.
    explicit DoubleClickFilter(QObject* parent = nullptr);
    ~DoubleClickFilter() override;

    // The desktop's double-click distance for a mouse, in device pixels; none: Qt's own.
    void setMouseDistance(std::optional<int> devicePixels) { m_mouseDistance = devicePixels; }
    std::optional<int> mouseDistance() const { return m_mouseDistance; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DoubleClickRecognizer::Limits limitsFor(const QMouseEvent& e, const QWindow& window) const;
    // Sends a copy of e as type to the window, unseen by this filter.
    void resend(QWindow& window, const QMouseEvent& e, int type);

    DoubleClickRecognizer m_recognizer;
    std::optional<int> m_mouseDistance;
    bool m_resending = false;
    // the last press judged: Qt's double click that follows it is dropped or made a press
    QPointer<QWindow> m_judgedWindow;
    quint64 m_judgedTimestamp = 0;
    bool m_judgedDouble = false;
    bool m_judged = false;
};
