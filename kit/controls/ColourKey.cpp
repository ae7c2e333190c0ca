#include "kit/controls/ColourKey.h"

namespace ColourKey {

QImage keyedOut(const QImage& image, QRgb key)
{
    // opaque first, whatever the source format (no copy when it is RGB32 already); then each pixel
    // is written once into the premultiplied result: the key's colour fully transparent, the rest
    // opaque, which premultiplied is the same pixel
    const QImage opaque = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    QImage out(opaque.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    out.setDotsPerMeterX(opaque.dotsPerMeterX());
    out.setDotsPerMeterY(opaque.dotsPerMeterY());
    out.setDevicePixelRatio(opaque.devicePixelRatio());
    const QRgb opaqueKey = key | 0xFF000000u;
    const int width = opaque.width();
    for (int y = 0; y < opaque.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = from[x] | 0xFF000000u;
            to[x] = pixel == opaqueKey ? 0 : pixel;
        }
    }
    return out;
}

} // namespace ColourKey
