// Writes pictures as uncompressed bottom-up device-independent bitmaps.
#pragma once

class QByteArray;
class QImage;

namespace AssetCatalogue {
struct PictureFormat;
}

class DibWriter
{
public:
    // `image` in the format's size; 24-bit formats take its colours, 8-bit ones its grey levels
    // under the linear grey palette. The file header is added when the format asks for one.
    static QByteArray write(const QImage& image, const AssetCatalogue::PictureFormat& format);
};
