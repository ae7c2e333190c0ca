/*
 * Creates image lists and finds them again by position or description. Each list is a QObject
 * child of the set, so it dies with the set and callers must not delete it.
 */
#include "kit/controls/ImageListSet.h"

#include "kit/controls/MaskedImageList.h"

ImageListSet::ImageListSet(QObject* parent)
    : QObject(parent)
{
}

MaskedImageList* ImageListSet::addItem(const QString& description, int width, int height)
{
    auto* list = new MaskedImageList(width, height, this);
    list->setObjectName(description);
    m_items.push_back(list);
    return list;
}

MaskedImageList* ImageListSet::item(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
}

MaskedImageList* ImageListSet::item(const QString& description) const
{
    // Case-sensitive search in the order of adding, so the earliest of several equal descriptions
    // wins.
    for (auto* list : m_items)
        if (list->objectName() == description)
            return list;
    return nullptr;
}
