// A container without bevel: filled with its colour, or transparent.
#pragma once

#include <QWidget>

class BackPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BackPanel(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void setColor(const QColor& color);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    bool m_transparent = false;
};
