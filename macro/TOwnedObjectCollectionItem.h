// An item that lives only in a TOwnedObjectCollection and finds its form through it.
#pragma once

#include "kit/objects/CollectionItem.h"
#include "macro/IOwnerObject.h"

class TOwnedObjectCollectionItem : public kit::CollectionItem, public IOwnerObject
{
public:
    // Raises EOwnedObject before joining a collection that is not a TOwnedObjectCollection.
    explicit TOwnedObjectCollectionItem(kit::Collection* collection);
    ~TOwnedObjectCollectionItem() override;

    kit::Persistent* GetObject() const override;
    Form* GetForm() const override;
    kit::Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    KIT_CLASS_NAME(TOwnedObjectCollectionItem)
};
