/*
 * Manages a tree whose items must all be TreeNode objects, because the casts here are unchecked;
 * add items through addNode. The display holds the icons and each node an index into them, so new
 * images make every node pick its icon again.
 */
#include "kit/controls/TreeDisplay.h"

#include "kit/controls/TreeNode.h"

#include <QTreeWidgetItemIterator>

TreeDisplay::TreeDisplay(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

TreeNode* TreeDisplay::addNode(TreeNode* parent, const QString& text, void* payload)
{
    auto* node = new TreeNode(text, payload);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    // Has to follow the insertion, since a node finds its images through the tree it sits in.
    node->refreshIcon();
    return node;
}

void TreeDisplay::deleteNode(TreeNode* node)
{
    delete node; // takes itself and its children out of the tree
}

void TreeDisplay::clearNodes()
{
    clear();
}

int TreeDisplay::nodeCount() const
{
    int count = 0;
    // The iterator accepts only a non-const tree; the walk changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<TreeDisplay*>(this)); *it; ++it)
        ++count;
    return count;
}

TreeNode* TreeDisplay::selectedNode() const
{
    // This is the current item, null when there is none.
    return static_cast<TreeNode*>(currentItem());
}

void TreeDisplay::selectNode(TreeNode* node)
{
    setCurrentItem(node);
}

bool TreeDisplay::isNodeSelected(const TreeNode* node) const
{
    return node && currentItem() == node;
}

void TreeDisplay::beginUpdate()
{
    // Only the outermost call switches painting off, and only its matching endUpdate switches it
    // on.
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TreeDisplay::endUpdate()
{
    // A surplus call is ignored, so the depth cannot go below zero.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        setUpdatesEnabled(true);
}

void TreeDisplay::setImages(const QList<QIcon>& images)
{
    m_images = images;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        static_cast<TreeNode*>(*it)->refreshIcon();
}
