/*
 * Gives a collection the same owner links as a single owned object, so that its items can reach
 * the form through it.
 */
#include "macro/TOwnedObjectCollection.h"

#include "macro/FindOwnerForm.h"

TOwnedObjectCollection::TOwnedObjectCollection(kit::Persistent* owner, ItemClass itemClass)
    : kit::Collection(itemClass)
    , m_owner(owner)
{
}

TOwnedObjectCollection::~TOwnedObjectCollection() = default;

kit::Persistent* TOwnedObjectCollection::GetObject() const
{
    return const_cast<TOwnedObjectCollection*>(this);
}

Form* TOwnedObjectCollection::GetForm() const
{
    return FindOwnerForm(*this);
}

kit::Persistent* TOwnedObjectCollection::GetOwner() const
{
    return m_owner;
}

IOwnerObject* TOwnedObjectCollection::GetOwnerObject() const
{
    // An owner that does not implement IOwnerObject gives null here, though GetOwner still returns
    // it.
    return dynamic_cast<IOwnerObject*>(m_owner);
}
