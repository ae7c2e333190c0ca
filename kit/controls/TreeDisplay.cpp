/*
 * Manages a tree of TreeNode items: adding, deleting, counting, selecting and giving them icons.
 * Deletion detaches items first and then frees them in a loop, and the destructor takes the same
 * path. The casts to TreeNode rely on every item having been made by addNode or being a TreeNode
 * itself.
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
    node->refreshIcon();
    return node;
}

TreeDisplay::~TreeDisplay()
{
    clearNodes();
}

namespace {

// Deletes items that are in no display, with their subtrees: always a childless one, found
// along first children, which leaves its parent at the cheap end of the parent's list.
void deleteDetached(const QList<QTreeWidgetItem*>& items)
{
    for (QTreeWidgetItem* top : items) {
        QTreeWidgetItem* item = top;
        while (item) {
            while (item->childCount() > 0)
                item = item->child(0);
            // Read before the delete, and null at the top item so the climb ends there. Deleting
            // an item removes it from its parent, so a top with children A and B goes A, B, top.
            QTreeWidgetItem* parent = item == top ? nullptr : item->parent();
            delete item;
            item = parent;
        }
    }
}

} // namespace

void TreeDisplay::deleteNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // The display is found through the node, as this method is static; an item in no tree is
    // simply deleted.
    if (QTreeWidgetItem* parent = node->parent())
        parent->removeChild(node);
    else if (QTreeWidget* display = node->treeWidget())
        display->takeTopLevelItem(display->indexOfTopLevelItem(node));
    deleteDetached({node});
}

void TreeDisplay::clearNodes()
{
    deleteDetached(invisibleRootItem()->takeChildren());
}

int TreeDisplay::nodeCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeDisplay*>(this)); *it; ++it)
        ++count;
    return count;
}

TreeNode* TreeDisplay::selectedNode() const
{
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
    // Only the outermost pair switches painting: after two begins, the second end turns it back
    // on.
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TreeDisplay::endUpdate()
{
    // A surplus call is ignored, so the depth never drops below zero.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        setUpdatesEnabled(true);
}

void TreeDisplay::setImages(const QList<QIcon>& images)
{
    // Stored before the loop, because the nodes pick their icons from this list.
    m_images = images;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        static_cast<TreeNode*>(*it)->refreshIcon();
}
