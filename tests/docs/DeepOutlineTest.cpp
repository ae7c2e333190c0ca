// Outlines of hostile shape in the tree display: as deep as they are long, and levels that skip.
#include "docs/TDoc.h"
#include "docs/TDocList.h"
#include "docs/TDocs.h"
#include "kit/controls/TreeDisplay.h"
#include "kit/controls/TreeNode.h"
#include "support/HostForms.h"

#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

QStringList treeOf(TreeDisplay& tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        auto* node = static_cast<TreeNode*>(*it);
        QString path = node->Text();
        for (TreeNode* p = node->parentNode(); p; p = p->parentNode())
            path.prepend(p->Text() + QLatin1Char('/'));
        out << path;
    }
    return out;
}

// Nodes along the first-child chain from the first top-level node, each checked against the
// document at that index.
int chainLength(TreeDisplay& tree, TDocList& list)
{
    int length = 0;
    for (QTreeWidgetItem* item = tree.topLevelItem(0); item; item = item->child(0)) {
        if (static_cast<TreeNode*>(item)->payload() != list.Items(length))
            return -1;
        ++length;
    }
    return length;
}

} // namespace

TEST(DeepOutline, AMillionLevelsAreListedPrunedAndDeletedWithoutRecursion)
{
    constexpr int Depth = 1'000'000;
    HostForm form;
    auto* docs = new TDocs(&form);
    TDocList& list = *docs->DocList();
    for (int i = 0; i < Depth; ++i)
        list.Add(i);
    ASSERT_EQ(list.Items(Depth - 1)->Level(), Depth - 1);

    auto* tree = new TreeDisplay(&form);
    docs->setDocDisplay(tree);
    EXPECT_EQ(tree->nodeCount(), Depth);
    EXPECT_EQ(chainLength(*tree, list), Depth);

    // hiding a document deletes the rest of the chain with its node
    list.Items(10)->setVisible(false);
    EXPECT_EQ(chainLength(*tree, list), 10);
    EXPECT_EQ(list.Items(Depth / 2)->Node, nullptr);

    docs->setForceVisible(true);
    docs->setDocDisplay(nullptr);
    docs->setDocDisplay(tree);
    EXPECT_EQ(chainLength(*tree, list), Depth);
    delete tree;  // the display goes first, with every node
    EXPECT_EQ(docs->DocDisplay(), nullptr);
    EXPECT_EQ(list.Items(Depth - 1)->Node, nullptr);

    tree = new TreeDisplay(&form);
    docs->setDocDisplay(tree);
    list.Clear();  // the deepest first, each node with its document
    EXPECT_EQ(tree->nodeCount(), 0);
}

TEST(DeepOutline, LevelsThatSkipListWhatTheChildChainsReach)
{
    // A document's children are its first child and that one's next siblings; the chain ends
    // at a document of a level in between, which is not listed, nor is anything after it
    // below the same parent.
    HostForm form;
    auto* docs = new TDocs(&form);
    TDocList& list = *docs->DocList();
    const struct {
        const char* title;
        int level;
        bool dropLater;  // taken out afterwards, leaving the levels around it apart
    } outline[] = {
        {"A", 0, false}, {"x", 1, true}, {"B", 2, false}, {"C", 1, false}, {"D", 2, false},
        {"E", 0, false}, {"F", 1, false}, {"y", 2, true}, {"G", 3, false}, {"H", 3, false}, {"I", 2, false},
        {"J", 1, false}, {"K", 0, false},
    };
    std::vector<TDoc*> dropped;
    for (const auto& o : outline) {
        TDoc* doc = list.Add(o.level);
        doc->setTitle(QLatin1String(o.title));
        if (o.dropLater)
            dropped.push_back(doc);
    }
    for (TDoc* doc : dropped) {
        list.RemoveDoc(doc);
        delete doc;
    }
    ASSERT_EQ(list.Count(), 11);
    auto* tree = new TreeDisplay(&form);
    docs->setDocDisplay(tree);
    // A: B (2) is its first child, C (1) ends the chain; E: F, then G and H (3) under F, I (2) ends
    // F's chain, J (1) goes on E's
    EXPECT_EQ(treeOf(*tree), (QStringList{"A", "A/B", "E", "E/F", "E/F/G", "E/F/H", "E/J", "K"}));
    for (const char* unlisted : {"C", "D", "I"}) {
        for (int i = 0; i < list.Count(); ++i) {
            if (list.Items(i)->Title() == QLatin1String(unlisted)) {
                EXPECT_EQ(list.Items(i)->Node, nullptr) << unlisted;
            }
        }
    }
    list.Clear();
}
