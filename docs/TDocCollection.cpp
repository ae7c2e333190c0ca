/*
 * Hands TDocCollectionItem::Create to the base class as the item factory, which is why Items and
 * Add can downcast without a check.
 */
#include "docs/TDocCollection.h"

#include "docs/TDocCollectionItem.h"

TDocCollection::TDocCollection()
    : Collection(&TDocCollectionItem::Create)
{
}

TDocCollection::~TDocCollection() = default;

TDocCollectionItem* TDocCollection::Items(int index) const
{
    return static_cast<TDocCollectionItem*>(Collection::Items(index));
}

TDocCollectionItem* TDocCollection::Add()
{
    return static_cast<TDocCollectionItem*>(Collection::Add());
}
