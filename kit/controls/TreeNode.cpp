/*
 * Keeps a tree item's icon in step with its image index, drawing on the images of the display that
 * holds the item.
 */
#include "kit/controls/TreeNode.h"

#include "kit/controls/TreeDisplay.h"

TreeNode::TreeNode(const QString& text, void* payload)
    : QTreeWidgetItem(QStringList{text})
    , m_payload(payload)
{
}

void TreeNode::setImageIndex(int index)
{
    m_imageIndex = index;
    refreshIcon();
}

void TreeNode::setStateIndex(int index)
{
    m_stateIndex = index;
}

TreeNode* TreeNode::parentNode() const
{
    return static_cast<TreeNode*>(parent());
}

void TreeNode::refreshIcon()
{
    const auto* display = qobject_cast<const TreeDisplay*>(treeWidget());
    const QList<QIcon> images = display ? display->images() : QList<QIcon>{};
    // An index outside the list, -1 included, or a tree that is no TreeDisplay, clears the icon.
    setIcon(0, m_imageIndex >= 0 && m_imageIndex < images.size() ? images.at(m_imageIndex) : QIcon());
}
