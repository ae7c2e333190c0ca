#include "assets/tools/BrushSprite.h"

// Qt
#include <QColor>
#include <QImage>

namespace {

constexpr int Size = 60;
constexpr int HeadRows = 20;
constexpr int HandleLeft = 27;
constexpr int HandleRight = 31;
constexpr int HandleFrom = 10;

} // namespace

QImage BrushSprite::top()
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < HeadRows; ++y)
        for (int x = 0; x < Size; ++x) {
            const bool border = y == 0 || y == HeadRows - 1 || x == 0 || x == Size - 1;
            image.setPixel(x, y, border ? black : red);
        }
    for (int y = HandleFrom; y < Size; ++y)
        for (int x = HandleLeft; x <= HandleRight; ++x)
            image.setPixel(x, y, black);
    // rounded tip of the handle inside the head
    for (int x = HandleLeft + 1; x <= HandleRight - 1; ++x)
        image.setPixel(x, HandleFrom - 1, black);
    return image;
}

QImage BrushSprite::facing(int direction)
{
    const QImage up = top();
    QImage turned(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // (x, y) of the turned sprite shows this pixel of the upward one
            int ux = x;
            int uy = y;
            switch (direction) {
            case 2: ux = Size - 1 - y; uy = x; break;                // quarter turn anticlockwise
            case 3: ux = Size - 1 - x; uy = Size - 1 - y; break;     // half turn
            case 4: ux = y; uy = Size - 1 - x; break;                // quarter turn clockwise
            default: break;
            }
            turned.setPixel(x, y, up.pixel(ux, uy));
        }
    return turned;
}
