#include "kit/controls/ColourKey.h"

namespace ColourKey {

QImage keyedOut(const QImage& image, QRgb key)
{
    // opaque first, whatever the source format; then the key's colour becomes fully transparent
    QImage out = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb opaqueKey = key | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb opaque = line[x] | 0xFF000000u;
            line[x] = opaque == opaqueKey ? 0 : opaque;
        }
    }
    return out;
}

} // namespace ColourKey
