// Drawing into the playfield pictures: 600x480, QImage::Format_RGB32.
#pragma once

#include "game/Playfield.h"

#include <QRgb>

class QImage;

namespace PlayfieldPictures {

// True for a 600x480 RGB32 image.
bool isPlayfieldPicture(const QImage& image);

// The image as a playfield picture (converted to RGB32); a null image when it
// is not 600x480.
QImage toPlayfieldPicture(const QImage& image);

// Plain copy of rect from `from` into the same rect of `to`. False, and `to`
// unchanged, unless both are playfield pictures and rect lies inside them.
bool copyRect(const QImage& from, QImage& to, const PixelRect& rect);

// Tint of hint pass 1..4 (red, fuchsia, aqua, lime); 0 for any other pass.
QRgb hintPassColour(int pass);

// XORs the pass's tint into every covered cell of `work`, as an XOR raster
// operation does on RGB32 (the pad byte stays 0xFF). False, and `work`
// unchanged, for a pass outside 1..4 or a picture that is not a playfield picture.
bool applyHintPass(QImage& work, const Playfield& field, int pass);

} // namespace PlayfieldPictures
