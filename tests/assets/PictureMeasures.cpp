/*
 * Reduces pictures to numbers that tests can compare: average brightness, and how well two
 * pictures match at a given shift. Both functions convert to 8-bit grey first, so each scan-line
 * byte is one pixel.
 */
#include "PictureMeasures.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace PictureMeasures {

double meanGrey(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0.0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            sum += grey.constScanLine(y)[x];
    return sum / (double(grey.width()) * grey.height());
}

double correlation(const QImage& a, const QImage& b, int dx, int dy)
{
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    // Keeps (x, y) inside `a` and the shifted point inside `b`: with both widths 10, dx = 2 runs x
    // over 0..7 and dx = -2 over 2..9.
    for (int y = std::max(0, -dy); y < std::min(ga.height(), gb.height() - dy); ++y)
        for (int x = std::max(0, -dx); x < std::min(ga.width(), gb.width() - dx); ++x) {
            const double va = ga.constScanLine(y)[x];
            const double vb = gb.constScanLine(y + dy)[x + dx];
            n += 1;
            sa += va;
            sb += vb;
            saa += va * va;
            sbb += vb * vb;
            sab += va * vb;
        }
    const double cov = sab / n - (sa / n) * (sb / n);
    const double varA = saa / n - (sa / n) * (sa / n);
    const double varB = sbb / n - (sb / n) * (sb / n);
    // Both overlaps need some contrast: a flat one has zero variance, which leaves nothing to
    // divide by.
    return cov / std::sqrt(varA * varB);
}

} // namespace PictureMeasures
