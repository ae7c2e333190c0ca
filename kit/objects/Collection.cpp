/*
 * Holds owned items in order and reports changes through update(), which is held back while the
 * update count is above zero. Items enter and leave the list through the CollectionItem
 * constructor and destructor, so Add only calls the factory and Clear only deletes. beginUpdate
 * and endUpdate nest, and the outermost endUpdate sends one notice for the whole list.
 */
#include "kit/objects/Collection.h"

#include "kit/objects/CollectionItem.h"

#include <algorithm>
#include <iterator>

Collection::Collection(ItemClass itemClass)
    : m_itemClass(itemClass)
{
}

Collection::~Collection()
{
    m_updateCount = 1;  // no notices to a half-destroyed collection
    // Deleting an item makes it call removeItem, which shortens the list; that is what ends the
    // loop.
    while (!m_items.empty())
        delete m_items.back();
}

CollectionItem* Collection::Add()
{
    return m_itemClass(this);
}

void Collection::Clear()
{
    if (m_items.empty())
        return;
    beginUpdate();
    try {
        while (!m_items.empty())
            delete m_items.back();
    } catch (...) {
        // Without this the count would stay raised and later changes would send no notice.
        endUpdate();
        throw;
    }
    endUpdate();
}

CollectionItem* Collection::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

int Collection::indexOf(const CollectionItem* item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void Collection::Assign(Persistent* source)
{
    auto* other = dynamic_cast<Collection*>(source);
    if (!other) {
        Persistent::Assign(source);
        return;
    }
    beginUpdate();
    try {
        // Clearing a non-empty list nests its own pair here: from 0 the count runs 1, 2, 1, and
        // the notice waits for the endUpdate below.
        Clear();
        for (int i = 0; i < other->Count(); ++i)
            Add()->Assign(other->Items(i));
    } catch (...) {
        endUpdate();
        throw;
    }
    endUpdate();
}

QString Collection::namePath() const
{
    const Persistent* owner = GetOwner();
    if (!owner)
        return className();
    const QString ownerPath = owner->namePath();
    const QString property = owner->propertyNameOf(this);
    if (ownerPath.isEmpty() || property.isEmpty())
        return className();
    return ownerPath + QLatin1Char('.') + property;
}

void Collection::beginUpdate()
{
    ++m_updateCount;
}

void Collection::endUpdate()
{
    if (--m_updateCount == 0)
        update(nullptr);
}

void Collection::update(CollectionItem*)
{
}

void Collection::insertItem(CollectionItem* item)
{
    m_items.push_back(item);
    if (m_updateCount == 0)
        update(nullptr);
}

void Collection::removeItem(CollectionItem* item)
{
    // searched from the end: clearing and destruction remove the last item each time
    const auto rit = std::find(m_items.rbegin(), m_items.rend(), item);
    if (rit == m_items.rend())
        return;
    // The base() of a reverse iterator lies one past its element: for the last of 3 items
    // rit.base() is position 3, and next(rit).base() is position 2, the item itself.
    m_items.erase(std::next(rit).base());
    if (m_updateCount == 0)
        update(nullptr);
}

void Collection::itemChanged(CollectionItem* item)
{
    if (m_updateCount == 0)
        update(item);
}
