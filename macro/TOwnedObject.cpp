#include "macro/TOwnedObject.h"

#include "macro/FindOwnerForm.h"

TOwnedObject::TOwnedObject(Persistent* owner)
    : m_owner(owner)
{
}

TOwnedObject::~TOwnedObject() = default;

Persistent* TOwnedObject::GetObject() const
{
    return const_cast<TOwnedObject*>(this);
}

Form* TOwnedObject::GetForm() const
{
    return FindOwnerForm(*this);
}

Persistent* TOwnedObject::GetOwner() const
{
    return m_owner;
}

IOwnerObject* TOwnedObject::GetOwnerObject() const
{
    // Null when there is no owner or it does not implement IOwnerObject.
    return dynamic_cast<IOwnerObject*>(m_owner);
}
