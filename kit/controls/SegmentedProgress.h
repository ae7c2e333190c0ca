// A progress bar of equal lit segments with gaps, in a double lowered frame, without text.
#pragma once

#include <QWidget>

class SegmentedProgress : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentedProgress(QWidget* parent = nullptr);

    int minValue() const { return m_min; }
    int MaxValue() const { return m_max; }
    int UserValue() const { return m_value; }
    void setMinValue(int v);
    void setMaxValue(int v);
    void setUserValue(int v);

    int segmentCount() const { return m_segments; }
    int gap() const { return m_gap; }
    // Number of lit segments now shown.
    int litSegments() const { return litSegmentsFor(m_value, m_min, m_max, m_segments); }

    // Value → whole percentage rounded to nearest → segments = percentage × count / 100, rounded to nearest.
    static int percentage(int value, int min, int max);
    static int litSegmentsFor(int value, int min, int max, int segments = 20);

    // Frame width of the double lowered border on each side.
    static constexpr int FrameWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    int m_segments = 20;
    int m_gap = 3;
};
