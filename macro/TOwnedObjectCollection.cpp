#include "macro/TOwnedObjectCollection.h"

#include "macro/FindOwnerForm.h"

TOwnedObjectCollection::TOwnedObjectCollection(Persistent* owner, ItemClass itemClass)
    : Collection(itemClass)
    , m_owner(owner)
{
}

TOwnedObjectCollection::~TOwnedObjectCollection() = default;

Persistent* TOwnedObjectCollection::GetObject() const
{
    return const_cast<TOwnedObjectCollection*>(this);
}

Form* TOwnedObjectCollection::GetForm() const
{
    return FindOwnerForm(*this);
}

Persistent* TOwnedObjectCollection::GetOwner() const
{
    return m_owner;
}

IOwnerObject* TOwnedObjectCollection::GetOwnerObject() const
{
    // An owner that does not implement IOwnerObject gives null here, though GetOwner still returns
    // it.
    return dynamic_cast<IOwnerObject*>(m_owner);
}
