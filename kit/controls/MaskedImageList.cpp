/*
 * Keeps each picture twice, opaque and with one colour keyed out, so the keying runs once in add
 * and the getters only hand out implicitly shared copies.
 */
#include "kit/controls/MaskedImageList.h"

#include "kit/controls/ColourKey.h"

#include <stdexcept>

MaskedImageList::MaskedImageList(int width, int height, QObject* parent)
    : QObject(parent)
    , m_size(width, height)
{
}

int MaskedImageList::add(const QImage& image, const QColor& maskColour)
{
    // a picture drawn for another scale is as large in logical pixels
    if (image.deviceIndependentSize().toSize() != m_size)
        throw std::invalid_argument("MaskedImageList: image size does not match the list");
    // The size check has passed, so a rejected image leaves the list unchanged.
    Entry e;
    e.image = image.convertToFormat(QImage::Format_RGB32);
    e.masked = ColourKey::keyedOut(e.image, maskColour.rgb());
    m_images.push_back(std::move(e));
    return count() - 1;
}

QImage MaskedImageList::image(int index) const
{
    // Negative indexes are refused before the cast, which would make them huge.
    return index >= 0 && index < count() ? m_images[size_t(index)].image : QImage();
}

QImage MaskedImageList::masked(int index) const
{
    return index >= 0 && index < count() ? m_images[size_t(index)].masked : QImage();
}
