// The program's emblem in pixel art: a red book with a compact disc leaning on it.
#pragma once

class QImage;

class BookMotif
{
public:
    // 96x96 on pure lime, which the About window shows as transparent
    static QImage aboutPicture();
    // 32x32 in the standard 16 colours; the background is fully transparent
    static QImage iconPicture();

private:
    // the motif at size x size, transparent around it, each pixel outlined where the shape ends
    static QImage render(int size);
};
