/*
 * Ties an item to a TOwnedObjectCollection and takes its form and owner object from there. The
 * collection's class is checked once on construction and again by a cast when the form is
 * requested.
 */
#include "macro/TOwnedObjectCollectionItem.h"

#include "kit/objects/CastError.h"
#include "macro/EOwnedObject.h"
#include "macro/TOwnedObjectCollection.h"

namespace {

kit::Collection* checked(kit::Collection* collection)
{
    // The cast also fails for a null collection, which the message then calls "nil". The check
    // runs while the base's argument is evaluated, so a refused item never joins.
    if (!dynamic_cast<TOwnedObjectCollection*>(collection)) {
        const QString name = collection ? collection->ClassName() : QStringLiteral("nil");
        throw EOwnedObject(QStringLiteral("%1 is not TOwnedObjectCollection").arg(name));
    }
    return collection;
}

} // namespace

TOwnedObjectCollectionItem::TOwnedObjectCollectionItem(kit::Collection* collection)
    : kit::CollectionItem(checked(collection))
{
}

TOwnedObjectCollectionItem::~TOwnedObjectCollectionItem() = default;

kit::Persistent* TOwnedObjectCollectionItem::GetObject() const
{
    return const_cast<TOwnedObjectCollectionItem*>(this);
}

Form* TOwnedObjectCollectionItem::GetForm() const
{
    auto* collection = kit::as<TOwnedObjectCollection>(GetCollection());
    Form* form = collection ? collection->GetForm() : nullptr;
    // A missing form is an error here, so callers can use the result without a null test.
    if (!form)
        throw EOwnedObject(QStringLiteral("Class %1: Owner did not return any form.").arg(ClassName()));
    return form;
}

kit::Persistent* TOwnedObjectCollectionItem::GetOwner() const
{
    return kit::CollectionItem::GetOwner();
}

IOwnerObject* TOwnedObjectCollectionItem::GetOwnerObject() const
{
    return dynamic_cast<TOwnedObjectCollection*>(GetCollection());
}
