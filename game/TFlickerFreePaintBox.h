// A control whose whole surface is drawn by its owner on an off-screen picture.
#pragma once

#include <QWidget>
#include <functional>

class QPainter;

class TFlickerFreePaintBox : public QWidget
{
    Q_OBJECT
public:
    // Sender and the painter of the off-screen picture; valid only during the call.
    using TFFPaintEvent = std::function<void(TFlickerFreePaintBox* Sender, QPainter& Canvas)>;

    explicit TFlickerFreePaintBox(QWidget* parent = nullptr);

    void setOnPaint(TFFPaintEvent handler) { m_onPaint = std::move(handler); }
    // Where a failure of the paint handler is reported, once the paint is over; with none it is
    // logged as critical.
    using ErrorReporter = std::function<void(const QString& message)>;
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    QColor Color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

signals:
    // Client position of the pointer at the event.
    void OnClick(QPoint pos);
    void OnDblClick(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TFFPaintEvent m_onPaint;
    ErrorReporter m_reportError;
    QColor m_color;
    bool m_pressed = false;
    QRect m_pressedAt; // geometry at the press, in the parent's pixels
};
