/*
 * Builds the bytes of an icon file in memory, in the order they are stored: file header, directory
 * entry, bitmap header, palette, colour rows, then mask rows. The row sizes are worked out first
 * because the directory entry needs the total byte count before a row has been made. Palette
 * entries and pixel indexes both come from the Standard table, so its order decides what each
 * stored index means.
 */
#include "assets/tools/IcoWriter.h"

#include "assets/LittleEndian.h"

// Qt
#include <QByteArray>
#include <QImage>

// std
#include <climits>
#include <stdexcept>

using LittleEndian::append16;
using LittleEndian::append32;

namespace {

// the 16 colours of the standard palette, in their customary order
const QRgb Standard[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

} // namespace

QRgb IcoWriter::standardColour(int index)
{
    // Only the low four bits count, so an index outside 0..15 wraps round: 16 gives black and -1
    // gives white.
    return Standard[index & 15];
}

int IcoWriter::nearestStandardColour(QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(colour) - qRed(Standard[i]);
        const int dg = qGreen(colour) - qGreen(Standard[i]);
        const int db = qBlue(colour) - qBlue(Standard[i]);
        // Green weighs most and blue least. The largest possible sum is 9 * 255 * 255 = 585225,
        // well within an int.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The strict comparison keeps the lower index when two colours are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QByteArray IcoWriter::write(const QImage& image)
{
    const int size = image.width();
    // Width and height are stored in one byte each; a null image has width 0 and is refused here
    // too.
    if (size != image.height() || size <= 0 || size > 255)
        throw std::invalid_argument("icon must be square and at most 255 pixels");
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // Rows are padded to whole groups of four bytes: a size of 33 needs 132 bits of colour, so 20
    // bytes, and 8 bytes of mask.
    const int colourRow = ((size * 4 + 31) / 32) * 4;
    const int maskRow = ((size + 31) / 32) * 4;
    const int imageBytes = 40 + 16 * 4 + (colourRow + maskRow) * size;

    QByteArray out;
    append16(out, 0);
    append16(out, 1); // icon
    append16(out, 1); // one image
    out.append(char(size));
    out.append(char(size));
    out.append(char(16)); // colours
    out.append(char(0));
    append16(out, 1);     // planes
    append16(out, 4);     // bits per pixel
    append32(out, imageBytes);
    // The bitmap follows the 6-byte file header and the single 16-byte directory entry.
    append32(out, 6 + 16);

    append32(out, 40);
    append32(out, size);
    append32(out, size * 2); // colour rows and mask rows
    append16(out, 1);
    append16(out, 4);
    append32(out, 0);
    append32(out, (colourRow + maskRow) * size);
    append32(out, 0);
    append32(out, 0);
    append32(out, 16);
    append32(out, 0);
    for (QRgb colour : Standard) {
        const char entry[4] = {char(qBlue(colour)), char(qGreen(colour)), char(qRed(colour)), 0};
        out.append(entry, 4);
    }

    // Bitmap rows are stored bottom row first, and the mask below has to follow the same order.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = source.pixel(x, y);
            // Pixels that are not fully opaque get index 0, black, so that the background shows
            // unchanged where the mask bit is set.
            const int index = qAlpha(pixel) == 255 ? nearestStandardColour(pixel) : 0;
            // Two pixels share a byte, the left one in the high half: indexes 9 and 12 give 0x9C.
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out += row;
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(source.pixel(x, y)) != 255)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}
