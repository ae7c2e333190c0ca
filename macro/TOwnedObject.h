// A persistent object with a fixed owner that finds its form through that owner.
#pragma once

#include "kit/objects/Persistent.h"
#include "macro/IOwnerObject.h"

class TOwnedObject : public Persistent, public IOwnerObject
{
public:
    // The owner is not owned; it is expected to outlive this object.
    explicit TOwnedObject(Persistent* owner);
    ~TOwnedObject() override;

    Persistent* GetObject() const override;
    Form* GetForm() const override;
    Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    KIT_CLASS_NAME(TOwnedObject)

private:
    Persistent* m_owner;
};
