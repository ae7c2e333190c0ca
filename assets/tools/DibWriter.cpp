#include "DibWriter.h"

// assets
#include "assets/AssetCatalogue.h"

// Qt
#include <QByteArray>
#include <QImage>

// std
#include <stdexcept>

QByteArray DibWriter::write(const QImage& image, const AssetCatalogue::PictureFormat& format)
{
    if (image.width() != format.width || image.height() != format.height)
        throw std::invalid_argument("picture does not have the size of its format");

    using AssetCatalogue::PictureFormat;
    QByteArray out;
    out.reserve(format.storedBytes());
    if (format.fileHeader) {
        out.append("BM", 2);
        appendLe32(out, format.storedBytes());
        appendLe32(out, 0);
        appendLe32(out, PictureFormat::FileHeaderBytes + PictureFormat::InfoHeaderBytes + format.paletteBytes());
    }
    appendLe32(out, PictureFormat::InfoHeaderBytes);
    appendLe32(out, format.width);
    appendLe32(out, format.height); // positive: bottom row first
    appendLe16(out, 1);
    appendLe16(out, format.bitsPerPixel);
    appendLe32(out, 0); // uncompressed
    appendLe32(out, format.pixelBytes());
    appendLe32(out, format.pixelsPerMetre);
    appendLe32(out, format.pixelsPerMetre);
    appendLe32(out, format.paletteEntries());
    appendLe32(out, 0);
    for (int i = 0; i < format.paletteEntries(); ++i) {
        const char entry[4] = {char(i), char(i), char(i), 0};
        out.append(entry, 4);
    }

    const QImage source = image.convertToFormat(format.bitsPerPixel == 8 ? QImage::Format_Grayscale8
                                                                          : QImage::Format_RGB888);
    const int used = format.width * format.bitsPerPixel / 8;
    const QByteArray padding(format.rowBytes() - used, '\0');
    for (int y = format.height - 1; y >= 0; --y) {
        const uchar* line = source.constScanLine(y);
        if (format.bitsPerPixel == 8) {
            out.append(reinterpret_cast<const char*>(line), used);
        } else {
            for (int x = 0; x < format.width; ++x) {
                const char bgr[3] = {char(line[3 * x + 2]), char(line[3 * x + 1]), char(line[3 * x])};
                out.append(bgr, 3);
            }
        }
        out.append(padding);
    }
    return out;
}

void DibWriter::appendLe16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void DibWriter::appendLe32(QByteArray& out, int value)
{
    appendLe16(out, value & 0xFFFF);
    appendLe16(out, (value >> 16) & 0xFFFF);
}
