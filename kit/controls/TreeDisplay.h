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
    // Deletes the nodes as clearNodes does, before the widget would delete them recursively.
    ~TreeDisplay() override;

    // Adds a node as the last child of `parent`, at the top level when `parent` is null.
    // The display owns the node.
    TreeNode* addNode(TreeNode* parent, const QString& text, void* payload);
    // Deletes the node and its subtree without recursion (a tree may be as deep as it has nodes,
    // and an item deletes its children recursively): the subtree is taken out of the display,
    // then its nodes are deleted each when it has no children left.
    static void deleteNode(QTreeWidgetItem* node);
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
    QList<QIcon> images() const { return m_images; }
    void setImages(const QList<QIcon>& images);

private:
    QList<QIcon> m_images;
    int m_updateDepth = 0;
};
