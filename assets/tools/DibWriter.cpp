/*
 * Serialises a picture into bitmap bytes in one forward pass: optional file header, info header,
 * grey palette if the format has one, then the pixel rows. Sizes and offsets come from the format
 * before any pixel is written, so the picture must match the format's dimensions exactly, and a
 * mismatch throws.
 */
#include "assets/tools/DibWriter.h"

// assets
#include "assets/AssetCatalogue.h"
#include "assets/LittleEndian.h"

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
        LittleEndian::append32(out, format.storedBytes());
        LittleEndian::append32(out, 0);
        // Offset of the first pixel byte, counted from the start of the file, so it has to include
        // the palette.
        LittleEndian::append32(out, PictureFormat::FileHeaderBytes + PictureFormat::InfoHeaderBytes + format.paletteBytes());
    }
    LittleEndian::append32(out, PictureFormat::InfoHeaderBytes);
    LittleEndian::append32(out, format.width);
    LittleEndian::append32(out, format.height); // positive: bottom row first
    LittleEndian::append16(out, 1);
    LittleEndian::append16(out, format.bitsPerPixel);
    LittleEndian::append32(out, 0); // uncompressed
    LittleEndian::append32(out, format.pixelBytes());
    LittleEndian::append32(out, format.pixelsPerMetre);
    LittleEndian::append32(out, format.pixelsPerMetre);
    LittleEndian::append32(out, format.paletteEntries());
    LittleEndian::append32(out, 0);
    for (int i = 0; i < format.paletteEntries(); ++i) {
        // Entry i is grey level i, so 8-bit pixels can be stored as their grey values unchanged.
        const char entry[4] = {char(i), char(i), char(i), 0};
        out.append(entry, 4);
    }

    const QImage source = image.convertToFormat(format.bitsPerPixel == 8 ? QImage::Format_Grayscale8
                                                                          : QImage::Format_RGB888);
    // Rows are filled up to rowBytes(): 5 pixels of 24 bits use 15 bytes, so a 16-byte row takes 1
    // byte of padding.
    const int used = format.width * format.bitsPerPixel / 8;
    const QByteArray padding(format.rowBytes() - used, '\0');
    for (int y = format.height - 1; y >= 0; --y) {
        const uchar* line = source.constScanLine(y);
        if (format.bitsPerPixel == 8) {
            out.append(reinterpret_cast<const char*>(line), used);
        } else {
            for (int x = 0; x < format.width; ++x) {
                // Qt's RGB888 stores red first, the bitmap blue first: 10, 20, 30 becomes 30, 20,
                // 10.
                const char bgr[3] = {char(line[3 * x + 2]), char(line[3 * x + 1]), char(line[3 * x])};
                out.append(bgr, 3);
            }
        }
        out.append(padding);
    }
    return out;
}
