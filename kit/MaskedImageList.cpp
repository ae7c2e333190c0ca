/*
 * Keeps equally sized images, each in two forms prepared when it is added: an opaque copy and one
 * whose mask colour is transparent. Lookups with an index out of range return a null image or an
 * invalid colour.
 */
#include "kit/MaskedImageList.h"

#include <stdexcept>

MaskedImageList::MaskedImageList(int width, int height, QObject* parent)
    : QObject(parent)
    , m_size(width, height)
{
}

int MaskedImageList::add(const QImage& image, const QColor& maskColour)
{
    if (image.size() != m_size)
        throw std::invalid_argument("MaskedImageList: image size does not match the list");
    Entry e;
    e.image = image.convertToFormat(QImage::Format_RGB32);
    e.mask = maskColour;
    // Starting from the RGB32 copy makes every pixel opaque, so only the mask colour ends up
    // transparent.
    e.masked = e.image.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is left out on both sides, so only red, green and blue decide a match.
    const QRgb key = maskColour.rgb() & 0xFFFFFF;
    for (int y = 0; y < e.masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(e.masked.scanLine(y));
        for (int x = 0; x < e.masked.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    e.masked = e.masked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_images.push_back(std::move(e));
    // The new entry is last, so its index is the count less one: 0 for the first image.
    return count() - 1;
}

QImage MaskedImageList::image(int index) const
{
    return index >= 0 && index < count() ? m_images[size_t(index)].image : QImage();
}

QImage MaskedImageList::masked(int index) const
{
    return index >= 0 && index < count() ? m_images[size_t(index)].masked : QImage();
}

QColor MaskedImageList::maskColour(int index) const
{
    return index >= 0 && index < count() ? m_images[size_t(index)].mask : QColor();
}
