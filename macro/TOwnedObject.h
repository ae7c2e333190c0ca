// A persistent object with a fixed owner that finds its form through that owner.
#pragma once

#include "kit/objects/Persistent.h"
#include "macro/IOwnerObject.h"

class TOwnedObject : public kit::Persistent, public IOwnerObject
{
public:
    // The owner is not owned; it is expected to outlive this object.
    explicit TOwnedObject(kit::Persistent* owner);
    ~TOwnedObject() override;

    kit::Persistent* GetObject() const override;
    Form* GetForm() const override;
    kit::Persistent* GetOwner() const override;
    IOwnerObject* GetOwnerObject() const override;
    KIT_CLASS_NAME(TOwnedObject)

private:
    kit::Persistent* m_owner;
};
