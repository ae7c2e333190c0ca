// Writes a one-image icon file: 4 bits per pixel in the standard 16 colours plus a 1-bit mask.
#pragma once

#include <QRgb>

class QByteArray;
class QImage;

class IcoWriter
{
public:
    // `image`: square, at most 255 pixels; opaque pixels become the nearest standard colour,
    // all others transparent
    static QByteArray write(const QImage& image);

    static QRgb standardColour(int index);
    static int nearestStandardColour(QRgb colour);
};
