// Pill-shaped button faces with a two-tone bevel ring, drawn pixel by pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <vector>

namespace ButtonFace {

// A W x H face: raised = lit from the upper left; the inner pill filled with faceColour. At a
// scale other than 1 it is drawn in device pixels (W x H times the scale, rounded) and carries
// the scale as its device pixel ratio, so that it paints W x H logical pixels crisply.
QImage MakeButtonFace(int width, int height, bool raised, const QColor& faceColour, qreal scale = 1);

// Lines include their first point and leave out their last; pixels outside the image are clipped.
void drawPolyline(QImage& image, const std::vector<QPoint>& points, QRgb colour);
// Changes the 4-connected pixels of the start pixel's colour (surface fill).
void floodFillSurface(QImage& image, QPoint start, QRgb colour);
// Changes every 4-connected pixel that is not the border colour (border fill).
void floodFillBorder(QImage& image, QPoint start, QRgb border, QRgb colour);
// Rounded rectangle covering left..right-1 and top..bottom-1 with corner ellipses ew x eh:
// outline in pen, interior in brush when given.
void drawRoundRect(QImage& image, int left, int top, int right, int bottom, int ew, int eh, QRgb pen,
                   const QRgb* brush);

} // namespace ButtonFace
