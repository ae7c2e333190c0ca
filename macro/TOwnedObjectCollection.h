// A collection with a fixed owner that finds its form through that owner.
#pragma once

#include "kit/objects/Collection.h"
#include "macro/IOwnerObject.h"

class TOwnedObjectCollection : public kit::Collection, public IOwnerObject
{
public:
    TOwnedObjectCollection(kit::Persistent* owner, ItemClass itemClass);
    ~TOwnedObjectCollection() override;

    kit::Persistent* GetObject() const override;
    Form* GetForm() const override;
    kit::Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    KIT_CLASS_NAME(TOwnedObjectCollection)

private:
    kit::Persistent* m_owner;
};
