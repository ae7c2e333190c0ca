#include "kit/controls/ColourKey.h"

namespace ColourKey {

QImage keyedOut(const QImage& image, QRgb key)
{
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    QImage mask = out.createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor);
    // bit 1 (the key's colour) reads as alpha 0, bit 0 as alpha 255
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    out.setAlphaChannel(mask.convertToFormat(QImage::Format_Grayscale8));
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace ColourKey
