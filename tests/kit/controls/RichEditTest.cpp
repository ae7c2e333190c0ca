// The rich edit and tree display stand-ins: loading, clearing, position, and node bookkeeping.
#include "kit/controls/RichEdit.h"
#include "kit/controls/TreeDisplay.h"
#include "kit/controls/TreeNode.h"

#include <QBuffer>
#include <QScrollBar>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Builds an RTF document of 60 numbered paragraphs, enough to overflow the 120 pixel high edit
// that loads it. The letters are hex escapes for bytes in the declared code page 1251.
QByteArray longDocument()
{
    QByteArray rtf = R"({\rtf1\ansi\ansicpg1251 )";
    for (int i = 0; i < 60; ++i)
        rtf += "\\'f1\\'f2\\'f0\\'ee\\'ea\\'e0 " + QByteArray::number(i) + "\\par ";
    return rtf + "}";
}

TEST(RichEditTest, LoadingReplacesTheTextAndStartsAtTheBeginning)
{
    RichEdit edit;
    edit.resize(200, 120);
    edit.show();
    EXPECT_TRUE(edit.isReadOnly());

    edit.loadRtf(longDocument());
    // Without a scroll range the later check for value 0 would hold even if loading never reset
    // the position, so the test stops here if the text fits.
    ASSERT_GT(edit.verticalScrollBar()->maximum(), 0);
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    edit.moveCursor(QTextCursor::End);
    // The flag, the cursor and the scroll bar are all moved off their starting state so that the
    // next load has something to reset.
    edit.setModified(true);

    // This document declares no code page, yet its escaped bytes must still read as Windows-1251.
    edit.loadRtf(QByteArray(R"({\rtf1 \'cd\'ee\'e2\'fb\'e9})"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("Новый"));
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(edit.modified());

    // a stream is read from where it stands
    QByteArray bytes = "junk{\\rtf1 tail}";
    QBuffer stream(&bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    // Skips the four bytes of "junk"; a loader that rewound the stream would meet them before the
    // RTF header.
    stream.seek(4);
    edit.loadRtf(stream);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("tail"));

    edit.setModified(true);
    edit.clearText();
    EXPECT_TRUE(edit.toPlainText().isEmpty());
    EXPECT_FALSE(edit.modified());
}

TEST(TreeDisplayTest, NodesCarryTextIndexesAndTheirObject)
{
    TreeDisplay tree;
    int first = 1, second = 2, child = 3;
    // A node carries the address given to it, so the local ints serve as distinct objects to
    // compare by pointer.
    TreeNode* a = tree.addNode(nullptr, QStringLiteral("a"), &first);
    TreeNode* b = tree.addNode(nullptr, QStringLiteral("b"), &second);
    TreeNode* c = tree.addNode(a, QStringLiteral("c"), &child);
    TreeNode* d = tree.addNode(c, QStringLiteral("d"), nullptr);
    // Top-level items are a and b, while nodeCount() also takes in the nested c and d.
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.nodeCount(), 4);
    EXPECT_EQ(tree.topLevelItem(1), b);
    EXPECT_EQ(c->parentNode(), a);
    EXPECT_EQ(d->parentNode(), c);
    EXPECT_EQ(c->payload(), &child);
    EXPECT_EQ(c->ImageIndex(), -1);

    QPixmap red(8, 8), blue(8, 8);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    tree.setImages({QIcon(red), QIcon(blue)});
    c->setText(QStringLiteral("c2"));
    c->setImageIndex(1);
    // A state index of 4 is kept although only two images are set.
    c->setStateIndex(4);
    b->setImageIndex(7); // no such image: no icon
    EXPECT_EQ(c->Text(), QStringLiteral("c2"));
    EXPECT_EQ(c->StateIndex(), 4);
    EXPECT_EQ(c->icon(0).pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_TRUE(b->icon(0).isNull());

    tree.selectNode(c);
    EXPECT_TRUE(tree.isNodeSelected(c));
    EXPECT_FALSE(tree.isNodeSelected(a));
    EXPECT_EQ(tree.selectedNode(), c);

    tree.beginUpdate();
    tree.beginUpdate();
    // Updates nest: one end after two begins leaves painting off, and the second end below turns
    // it on again.
    tree.endUpdate();
    EXPECT_FALSE(tree.updatesEnabled());
    // Removes c and d, which takes the count from 4 to 2; neither pointer is used after this.
    tree.deleteNode(c); // with its child
    tree.endUpdate();
    EXPECT_TRUE(tree.updatesEnabled());
    EXPECT_EQ(tree.nodeCount(), 2);
    EXPECT_EQ(a->childCount(), 0);

    tree.clearNodes();
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_EQ(tree.selectedNode(), nullptr);
}

} // namespace
