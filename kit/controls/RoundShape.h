// A filled rounded rectangle with a one-pixel outline; corner ellipse a quarter of the shorter side.
#pragma once

#include <QColor>
#include <QWidget>

class RoundShape : public QWidget
{
    Q_OBJECT
public:
    explicit RoundShape(QWidget* parent = nullptr);

    void setBrushColor(const QColor& color);
    void setPenColor(const QColor& color);
    int cornerEllipse() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_brush;
    QColor m_pen;
};
