// An item that lives only in a TOwnedObjectCollection and finds its form through it.
#pragma once

#include "kit/objects/CollectionItem.h"
#include "macro/IOwnerObject.h"

class TOwnedObjectCollectionItem : public CollectionItem, public IOwnerObject
{
public:
    // Raises EOwnedObject before joining a collection that is not a TOwnedObjectCollection.
    explicit TOwnedObjectCollectionItem(Collection* collection);
    ~TOwnedObjectCollectionItem() override;

    Persistent* GetObject() const override;
    Form* GetForm() const override;
    Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    KIT_CLASS_NAME(TOwnedObjectCollectionItem)
};
