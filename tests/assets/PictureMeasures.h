// Measurements on pictures shared by the asset tests.
#pragma once

class QImage;

namespace PictureMeasures {

// mean grey level (0 black .. 255 white) of any picture
double meanGrey(const QImage& image);

// Pearson correlation between the grey levels of `a` at (x, y) and of `b` at (x + dx, y + dy),
// over the area where both exist
double correlation(const QImage& a, const QImage& b, int dx, int dy);

} // namespace PictureMeasures
