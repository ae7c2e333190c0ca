/*
 * Binds kit::Collection to TDocCollectionItem by passing its Create to the base constructor, which
 * is what the static casts in Items and Add rely on.
 */
#include "docs/TDocCollection.h"

#include "docs/TDocCollectionItem.h"

TDocCollection::TDocCollection()
    : kit::Collection(&TDocCollectionItem::Create)
{
}

TDocCollection::~TDocCollection() = default;

TDocCollectionItem* TDocCollection::Items(int index) const
{
    return static_cast<TDocCollectionItem*>(kit::Collection::Items(index));
}

TDocCollectionItem* TDocCollection::Add()
{
    return static_cast<TDocCollectionItem*>(kit::Collection::Add());
}
