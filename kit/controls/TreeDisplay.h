// The tree view of a document set: one column of nodes, each a TreeNode.
#pragma once

#include <QIcon>
#include <QList>
#include <QTreeWidget>

class TreeNode;

class TreeDisplay : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TreeDisplay(QWidget* parent = nullptr);

    // Adds a node as the last child of `parent`, at the top level when `parent` is null.
    // The display owns the node.
    TreeNode* addNode(TreeNode* parent, const QString& text, void* payload);
    // Deletes the node and its subtree.
    void deleteNode(TreeNode* node);
    // Deletes every node.
    void clearNodes();
    int nodeCount() const; // all nodes, at every level

    TreeNode* selectedNode() const;
    void selectNode(TreeNode* node);
    bool isNodeSelected(const TreeNode* node) const;

    // Suspends painting while many nodes change; calls nest.
    void beginUpdate();
    void endUpdate();

    // Icons picked by the nodes' ImageIndex.
    QList<QIcon> Images() const { return m_images; }
    void setImages(const QList<QIcon>& images);

private:
    QList<QIcon> m_images;
    int m_updateDepth = 0;
};
