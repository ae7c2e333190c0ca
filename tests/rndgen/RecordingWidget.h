// A widget that records the input events it receives.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QWidget>

#include <vector>

// Tests read received directly or through countOf, and clear it themselves between steps.
class RecordingWidget : public QWidget
{
public:
    struct Received
    {
        QEvent::Type type;
        // In the widget's own coordinates, rounded to whole pixels; (0, 0) for key events.
        QPoint pos;  // mouse events only
        // A Qt::Key value; 0 for mouse and wheel events.
        int key;     // key events only
    };

    explicit RecordingWidget(QWidget* parent = nullptr);

    // Oldest first, and never trimmed by the widget.
    std::vector<Received> received;
    // Counts since the last clear; exact type match.
    int countOf(QEvent::Type type) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
