/*
 * Turns a value within a range into a count of lit segments and paints them from the left inside a
 * lowered frame. Setters store and repaint, but setUserValue repaints only if the lit count
 * changes.
 */
#include "kit/controls/SegmentedProgress.h"

#include "kit/controls/Bevel.h"
#include "kit/controls/SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

SegmentedProgress::SegmentedProgress(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SegmentedProgress::setMinValue(int v) { m_min = v; update(); }
void SegmentedProgress::setMaxValue(int v) { m_max = v; update(); }

void SegmentedProgress::setUserValue(int v)
{
    if (v == m_value)
        return;
    const int before = litSegments();
    m_value = v;
    if (litSegments() != before)
        update();
}

int SegmentedProgress::percentage(int value, int min, int max)
{
    // An empty or reversed range counts as 0, which also keeps the clamp valid and the divisor
    // above zero.
    if (max <= min)
        return 0;
    const int v = std::clamp(value, min, max);
    // round half up, in integers
    return int((200LL * (v - min) + (max - min)) / (2LL * (max - min)));
}

int SegmentedProgress::litSegmentsFor(int value, int min, int max, int segments)
{
    const int pct = percentage(value, min, max);
    // With 20 segments, 12 percent gives 580 / 200 = 2 lit and 13 percent gives 620 / 200 = 3.
    return int((2LL * pct * segments + 100) / 200);
}

void SegmentedProgress::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, SystemColors::clBtnFace());
    Bevel::drawDoubleLowered(p, all);

    const QRect inner = all.adjusted(FrameWidth + 1, FrameWidth + 1, -(FrameWidth + 1), -(FrameWidth + 1));
    const int lit = litSegments();
    if (lit <= 0 || inner.width() <= 0)
        return;
    // equal segments, gaps between them; the leftover pixels go to the first segments
    const int usable = inner.width() - (m_segments - 1) * m_gap;
    // A control 200 wide has 194 inside and 137 without the 19 gaps, so 17 segments are 7 wide and
    // the last 3 are 6.
    const int base = usable / m_segments;
    const int extra = usable % m_segments;
    int x = inner.left();
    const QColor colour = SystemColors::clActiveCaption();
    for (int i = 0; i < m_segments; ++i) {
        const int w = base + (i < extra ? 1 : 0);
        if (i < lit)
            p.fillRect(QRect(x, inner.top(), w, inner.height()), colour);
        x += w + m_gap;
    }
}
