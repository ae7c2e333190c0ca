// A node of the tree display: text, image and state indexes, and the object it shows.
#pragma once

#include <QTreeWidgetItem>

class TreeNode : public QTreeWidgetItem
{
public:
    explicit TreeNode(const QString& text, void* payload = nullptr);

    QString Text() const { return text(0); }
    void setText(const QString& text) { QTreeWidgetItem::setText(0, text); }
    int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    int StateIndex() const { return m_stateIndex; }
    void setStateIndex(int index);
    // The object the node shows (in the document set, its document); not owned.
    void* payload() const { return m_payload; }
    void setPayload(void* payload) { m_payload = payload; }

    TreeNode* parentNode() const;
    // Picks the icon from the display's images by ImageIndex.
    void refreshIcon();

private:
    void* m_payload;
    int m_imageIndex = -1;
    int m_stateIndex = -1;
};
