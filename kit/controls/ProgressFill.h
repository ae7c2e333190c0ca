// A progress fill: a lowered frame filled from the left in the highlight colour, 0..100.
#pragma once

#include <QWidget>

class ProgressFill : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressFill(QWidget* parent = nullptr);

    int Position() const { return m_position; }
    void setPosition(int position);
    // Width in pixels of the filled part inside the frame.
    int filledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_position = 0;
};
