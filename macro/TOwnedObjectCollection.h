// A collection with a fixed owner that finds its form through that owner.
#pragma once

#include "kit/objects/Collection.h"
#include "macro/IOwnerObject.h"

class TOwnedObjectCollection : public Collection, public IOwnerObject
{
public:
    TOwnedObjectCollection(Persistent* owner, ItemClass itemClass);
    ~TOwnedObjectCollection() override;

    Persistent* GetObject() const override;
    Form* GetForm() const override;
    Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    KIT_CLASS_NAME(TOwnedObjectCollection)

private:
    Persistent* m_owner;
};
