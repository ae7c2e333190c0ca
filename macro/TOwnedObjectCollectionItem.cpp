#include "macro/TOwnedObjectCollectionItem.h"

#include "kit/objects/CastError.h"
#include "macro/EOwnedObject.h"
#include "macro/TOwnedObjectCollection.h"

namespace {

Collection* checked(Collection* collection)
{
    if (!dynamic_cast<TOwnedObjectCollection*>(collection)) {
        const QString name = collection ? collection->className() : QStringLiteral("nil");
        throw EOwnedObject(QStringLiteral("%1 is not TOwnedObjectCollection").arg(name));
    }
    return collection;
}

} // namespace

TOwnedObjectCollectionItem::TOwnedObjectCollectionItem(Collection* collection)
    : CollectionItem(checked(collection))
{
}

TOwnedObjectCollectionItem::~TOwnedObjectCollectionItem() = default;

Persistent* TOwnedObjectCollectionItem::GetObject() const
{
    return const_cast<TOwnedObjectCollectionItem*>(this);
}

Form* TOwnedObjectCollectionItem::GetForm() const
{
    auto* owned = as<TOwnedObjectCollection>(collection());
    Form* form = owned ? owned->GetForm() : nullptr;
    if (!form)
        throw EOwnedObject(QStringLiteral("Class %1: Owner did not return any form.").arg(className()));
    return form;
}

Persistent* TOwnedObjectCollectionItem::GetOwner() const
{
    return CollectionItem::GetOwner();
}

IOwnerObject* TOwnedObjectCollectionItem::GetOwnerObject() const
{
    return dynamic_cast<TOwnedObjectCollection*>(collection());
}
