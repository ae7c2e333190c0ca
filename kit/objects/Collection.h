// Ordered list of items of one item class; owns its items.
#pragma once

#include "kit/objects/Persistent.h"

#include <vector>

class CollectionItem;

class Collection : public Persistent
{
public:
    // Creates one item in the given collection (the item inserts itself).
    using ItemClass = CollectionItem* (*)(Collection*);

    explicit Collection(ItemClass itemClass);
    ~Collection() override;

    CollectionItem* Add();
    void Clear();
    int Count() const { return static_cast<int>(m_items.size()); }
    // The item at index, or none when out of range.
    CollectionItem* Items(int index) const;
    int indexOf(const CollectionItem* item) const;

    // Another collection: clear, then add an item per source item and assign the source item to it.
    void Assign(Persistent* source) override;
    // Owner's path, ".", the owner's property that holds this collection; else the class name.
    QString namePath() const override;
    KIT_CLASS_NAME(TCollection)

    void beginUpdate();
    void endUpdate();
    int updateCount() const { return m_updateCount; }

protected:
    // Change notice: the item that changed, or none when the list as a whole changed.
    virtual void update(CollectionItem* item);

private:
    friend class CollectionItem;
    void insertItem(CollectionItem* item);
    void removeItem(CollectionItem* item);
    void itemChanged(CollectionItem* item);

    ItemClass m_itemClass;
    std::vector<CollectionItem*> m_items;  // owned: an item removes itself when it is destroyed
    int m_updateCount = 0;
};
