// One colour of an image keyed out: its pixels become transparent.
#pragma once

#include <QImage>
#include <QRgb>

namespace ColourKey {

// A premultiplied ARGB copy of the image in which every pixel of the key's colour (its alpha
// ignored) is fully transparent; the other pixels stay opaque.
QImage keyedOut(const QImage& image, QRgb key);

} // namespace ColourKey
