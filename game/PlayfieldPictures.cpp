/*
 * Checks, copies and tints 600x480 RGB32 pictures. The drawing functions test their arguments
 * before they touch a pixel, so a refused call changes nothing. The format test also permits
 * treating each scan line as an array of 32-bit pixels.
 */
#include "game/PlayfieldPictures.h"

#include "game/HintState.h"

// Qt
#include <QImage>

#include <cstring>

namespace PlayfieldPictures {

bool isPlayfieldPicture(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 && image.width() == Playfield::Width
        && image.height() == Playfield::Height;
}

QImage toPlayfieldPicture(const QImage& image)
{
    // A null image has size 0x0 and is turned away here too.
    if (image.width() != Playfield::Width || image.height() != Playfield::Height)
        return QImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

bool copyRect(const QImage& from, QImage& to, const PixelRect& rect)
{
    if (!isPlayfieldPicture(from) || !isPlayfieldPicture(to))
        return false;
    // Empty and inverted rectangles are refused as well; a negative width would become a huge byte
    // count below.
    if (rect.left < 0 || rect.top < 0 || rect.right > Playfield::Width
        || rect.bottom > Playfield::Height || rect.width() <= 0 || rect.height() <= 0)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(rect.width()) * sizeof(QRgb);
    for (int y = rect.top; y < rect.bottom; ++y) {
        // constScanLine reads without detaching the source, while scanLine first gives `to` its
        // own pixels if they are shared.
        const auto* source = reinterpret_cast<const QRgb*>(from.constScanLine(y)) + rect.left;
        auto* target = reinterpret_cast<QRgb*>(to.scanLine(y)) + rect.left;
        std::memcpy(target, source, bytes);
    }
    return true;
}

QRgb hintPassColour(int pass)
{
    switch (pass) {
    case 1:
        return qRgb(255, 0, 0);
    case 2:
        return qRgb(255, 0, 255);
    case 3:
        return qRgb(0, 255, 255);
    case 4:
        return qRgb(0, 255, 0);
    default:
        return 0;
    }
}

bool applyHintPass(QImage& work, const Playfield& field, int pass)
{
    if (!isPlayfieldPicture(work) || pass < 1 || pass > HintState::PassCount)
        return false;
    // colour bits only: the pad byte of RGB32 stays as it is
    const QRgb tint = hintPassColour(pass) & RGB_MASK;
    const Playfield::CellFlags& cleared = field.ClearedCells();
    // bits() detaches a shared image once, before the loops, so the pointer holds for the whole
    // pass.
    uchar* const bits = work.bits();
    const qsizetype stride = work.bytesPerLine();
    for (int col = 0; col < Playfield::Columns; ++col) {
        const int left = col * Playfield::CellSize;
        for (int row = 0; row < Playfield::Rows; ++row) {
            // Both loop counters are 0-based, so they index the flags directly: column 2, row 3 is
            // entry 99.
            if (cleared[col * Playfield::Rows + row] != 0)
                continue;
            const int top = row * Playfield::CellSize;
            for (int y = top; y < top + Playfield::CellSize; ++y) {
                QRgb* pixel = reinterpret_cast<QRgb*>(bits + y * stride) + left;
                // XOR undoes itself, so the same pass over the same covered cells restores the
                // picture. Red over a lime pixel gives yellow, and red again gives lime.
                for (int x = 0; x < Playfield::CellSize; ++x)
                    pixel[x] ^= tint;
            }
        }
    }
    return true;
}

} // namespace PlayfieldPictures
