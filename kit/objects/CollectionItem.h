// Item of a Collection: inserts itself on construction and leaves on destruction.
#pragma once

#include "kit/objects/Persistent.h"

class Collection;

class CollectionItem : public Persistent
{
public:
    explicit CollectionItem(Collection* collection);
    ~CollectionItem() override;

    Collection* collection() const { return m_collection; }
    int Index() const;
    // Text that names the item in lists; the base answers the class name.
    virtual QString GetDisplayName() const;
    // The collection's path and "[index]"; the class name outside a collection.
    QString namePath() const override;
    Persistent* GetOwner() const override;

protected:
    // Tells the collection that this item changed (the whole list when allItems).
    void Changed(bool allItems);

private:
    Collection* m_collection;
};
