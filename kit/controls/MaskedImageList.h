// A list of equally sized images, each with a mask made from a transparent colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <vector>

class MaskedImageList : public QObject
{
    Q_OBJECT
public:
    MaskedImageList(int width, int height, QObject* parent = nullptr);

    QSize imageSize() const { return m_size; }
    int count() const { return int(m_images.size()); }

    // Adds a copy of the image; pixels of maskColour become transparent. Returns its index.
    int add(const QImage& image, const QColor& maskColour);
    // The image as added (opaque), or a null image for a bad index.
    QImage image(int index) const;
    // The image with its masked pixels transparent (ARGB32 premultiplied).
    QImage masked(int index) const;

private:
    struct Entry {
        QImage image;
        QImage masked;
    };
    QSize m_size;
    std::vector<Entry> m_images;
};
