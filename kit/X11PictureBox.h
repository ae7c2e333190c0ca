// A plain X window that shows a finished picture and waits to be closed. Qt cannot paint on
// screens of fewer than 15 bits per pixel (its backing store has no image format for them), so a
// box that must still be read there is drawn with Qt into an image and shown through this.
#pragma once

#include <QRect>
#include <QRgb>

#include <cstdint>
#include <vector>

class QImage;
class QString;

namespace X11PictureBox {

// The picture in few colours: each pixel an index into the palette.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> indices; // width * height, row by row
};

// Keeps the picture's most frequent colours (at most maxColours, 1..256) and maps every pixel to
// the nearest of them.
IndexedPicture indexColours(const QImage& picture, int maxColours);

// Index of the palette colour nearest to colour.
int nearest(const std::vector<QRgb>& palette, QRgb colour);

// Shows the picture centred on the screen, titled title, until Return, Enter, Escape or space
// is pressed, the left button is released inside button after being pressed there, or the
// close box is used. False, having shown nothing, when not on X or the screen's pixel layout is
// not one of 8, 16 or 32 bits.
bool showModal(const QImage& picture, const QString& title, const QRect& button);

} // namespace X11PictureBox
