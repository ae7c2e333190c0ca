/*
 * Ties an item's life to its place in a collection: the constructor enters it and the destructor
 * takes it out. The position is searched for on each call and not stored, so it stays right when
 * earlier items go.
 */
#include "kit/objects/CollectionItem.h"

#include "kit/objects/Collection.h"

CollectionItem::CollectionItem(Collection* collection)
    : m_collection(collection)
{
    if (m_collection)
        m_collection->insertItem(this);
}

CollectionItem::~CollectionItem()
{
    if (m_collection)
        m_collection->removeItem(this);
}

int CollectionItem::Index() const
{
    return m_collection ? m_collection->indexOf(this) : -1;
}

QString CollectionItem::GetDisplayName() const
{
    return className();
}

QString CollectionItem::namePath() const
{
    if (!m_collection)
        return className();
    // The third item of a collection whose path is Form1.Columns gives Form1.Columns[2].
    return QStringLiteral("%1[%2]").arg(m_collection->namePath()).arg(Index());
}

Persistent* CollectionItem::GetOwner() const
{
    return m_collection;
}

void CollectionItem::Changed(bool allItems)
{
    if (!m_collection)
        return;
    if (allItems)
        m_collection->itemChanged(nullptr);
    else
        m_collection->itemChanged(this);
}
