// The documents of a list in their stored form, for one read or write of the list.
#pragma once

#include "kit/objects/Collection.h"

class TDocCollectionItem;

class TDocCollection : public Collection
{
public:
    TDocCollection();
    ~TDocCollection() override;

    TDocCollectionItem* Items(int index) const;
    TDocCollectionItem* Add();
    KIT_CLASS_NAME(TDocCollection)
};
