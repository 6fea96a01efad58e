#include <gtest/gtest.h>

#include <memory>

#include "qelutils/vadovid/node_list.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;
using test::Backward;
using test::Iterate;
using test::Navigator;
using test::Titles;

// a(a1(a11) a2) b(b1)
struct Forest : Navigator {
  Forest() {
    a = Add("a");
    a1 = Add("a1", a);
    a11 = Add("a11", a1);
    a2 = Add("a2", a);
    b = Add("b");
    b1 = Add("b1", b);
  }
  Node *a, *a1, *a11, *a2, *b, *b1;
};

TEST(VadovidLists, TreeListWalksDepthFirstBothWays) {
  Forest forest;
  TreeNodeList* list = forest.tree->GetNodeList();
  EXPECT_EQ(Titles(test::Forward(list)), "a a1 a11 a2 b b1");
  EXPECT_EQ(Titles(Backward(list)), "a a1 a11 a2 b b1");
  EXPECT_EQ(Titles(Iterate(list->CreateIterator())), "a a1 a11 a2 b b1");
  EXPECT_TRUE(list->Contains(forest.a11));

  Navigator empty;
  EXPECT_EQ(empty.tree->GetNodeList()->First(), nullptr);
  EXPECT_EQ(empty.tree->GetNodeList()->Last(), nullptr);
  EXPECT_TRUE(Iterate(empty.tree->GetNodeList()->CreateIterator()).empty());
}

TEST(VadovidLists, SubtreeIteratorStaysInsideItsRoot) {
  Forest forest;
  for (const bool includeRoot : {false, true}) {
    TreeNodeListIterator walk(forest.a, includeRoot);
    std::vector<Node*> forward;
    for (Node* node = walk.First(); node != nullptr; node = walk.Next()) forward.push_back(node);
    std::vector<Node*> backward;
    for (Node* node = walk.Last(); node != nullptr; node = walk.Prev()) {
      backward.insert(backward.begin(), node);
    }
    const std::string expected = includeRoot ? "a a1 a11 a2" : "a1 a11 a2";
    EXPECT_EQ(Titles(forward), expected);
    EXPECT_EQ(Titles(backward), expected);
  }
  TreeNodeListIterator walk(forest.a, true);
  walk.First();
  EXPECT_EQ(walk.Next(), forest.a1);
  EXPECT_EQ(walk.Prev(), forest.a);
  EXPECT_EQ(walk.Prev(), nullptr);
}

TEST(VadovidLists, RecursiveArrayListStandsForWholeSubtrees) {
  Forest forest;
  test::TitledNode loose("loose");
  loose.AddNode(new test::TitledNode("l1"));
  Node* entries[] = {forest.a, &loose};
  ArrayNodeList list(2, entries);
  list.SetRecursive(true);
  EXPECT_EQ(Titles(Iterate(list.CreateIterator())), "a a1 a11 a2 loose l1");
  EXPECT_EQ(Titles(test::Forward(&list)), "a a1 a11 a2 loose l1");
  EXPECT_EQ(Titles(Backward(&list)), "a a1 a11 a2 loose l1");
  EXPECT_TRUE(list.Contains(forest.a11));
  EXPECT_FALSE(list.Contains(forest.b1));
  list.Append(forest.a11);
  EXPECT_EQ(list.GetNodeCount(), 2);

  list.SetRecursive(false);
  EXPECT_EQ(Titles(Iterate(list.CreateIterator())), "a loose");
  EXPECT_EQ(list.Next(forest.a), &loose);
  EXPECT_EQ(list.Next(forest.a11), nullptr);
}

TEST(VadovidLists, VisibleListSkipsCollapsedAndHiddenNodes) {
  Forest forest;
  FilteredNodeList* visible = forest.tree->GetVisibleNodeList();
  EXPECT_EQ(Titles(test::Forward(visible)), "a b");
  forest.a->Expand();
  forest.a1->Expand();
  EXPECT_EQ(Titles(test::Forward(visible)), "a a1 a11 a2 b");
  forest.a1->Hide();
  EXPECT_EQ(Titles(test::Forward(visible)), "a a11 a2 b");
  EXPECT_EQ(Titles(Backward(visible)), "a a11 a2 b");
  EXPECT_EQ(Titles(Iterate(visible->CreateIterator())), "a a11 a2 b");
  EXPECT_FALSE(visible->Contains(forest.a1));

  FilteredNodeList sourceless(nullptr, forest.tree->GetVisibleNodesFilter());
  EXPECT_EQ(sourceless.First(), nullptr);
  EXPECT_TRUE(Iterate(sourceless.CreateIterator()).empty());
}

TEST(VadovidLists, FiltersPickBranchesAndIndentFromTheirAncestor) {
  Forest forest;
  TopLevelNodesFilter top;
  FilteredNodeList tops(forest.tree->GetNodeList(), &top);
  EXPECT_EQ(Titles(test::Forward(&tops)), "a b");
  top.SetBranchRootNode(forest.a);
  EXPECT_EQ(Titles(test::Forward(&tops)), "a1 a2");

  DecendantNodesFilter below;
  FilteredNodeList branch(forest.tree->GetNodeList(), &below);
  EXPECT_EQ(test::Forward(&branch).size(), 0u);
  below.SetAncestorNode(forest.a);
  EXPECT_EQ(Titles(test::Forward(&branch)), "a1 a11 a2");
  EXPECT_EQ(branch.GetTreeDepth(forest.a11, nullptr), 1);
  EXPECT_EQ(forest.tree->GetNodeList()->GetTreeDepth(forest.a11, nullptr), 2);
}

TEST(VadovidLists, IndexedListCachesAWindowAroundThePosition) {
  Navigator navigator;
  Node* top = navigator.Add("top");
  for (int i = 0; i < 100; ++i) navigator.Add(std::to_string(i).c_str(), top);
  struct Probe : IndexedNodeList {
    using IndexedNodeList::IndexedNodeList;
    using IndexedNodeList::IsIndexCached;
  };
  DecendantNodesFilter below;
  below.SetAncestorNode(top);
  FilteredNodeList children(navigator.tree->GetNodeList(), &below);
  Probe list(&children, 10);
  const struct {
    int index, first, last;
  } cases[] = {{0, 0, 9}, {50, 45, 54}, {99, 90, 99}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.GetNode(c.index)->GetTitle(), std::to_string(c.index));
    EXPECT_TRUE(list.IsIndexCached(c.first) && list.IsIndexCached(c.last)) << c.index;
    EXPECT_FALSE(list.IsIndexCached(c.first - 1) || list.IsIndexCached(c.last + 1)) << c.index;
  }
  EXPECT_EQ(list.GetSize(), 100);
  EXPECT_EQ(list.GetIndexForNode(top->GetNthChild(3)), 3);
  EXPECT_EQ(list.GetIndexForNode(top), -1);
  EXPECT_EQ(list.GetNode(100), nullptr);
}

TEST(VadovidLists, IndexedListForgetsItsSizeOnlyAfterChangesOfStructure) {
  Forest forest;
  IndexedNodeList list(forest.tree->GetVisibleNodeList(), 5);
  EXPECT_EQ(list.GetSize(), 2);
  forest.a->Expand();
  ArrayNodeList nodes;
  nodes.Append(forest.a);
  list.OnActionForNodes(NODE_SELECT, &nodes);
  EXPECT_EQ(list.GetSize(), 2);
  list.OnActionForNodes(NODE_EXPAND, &nodes);
  EXPECT_EQ(list.GetSize(), 4);

  IndexedNodeList none(nullptr, 5);
  EXPECT_EQ(none.GetSize(), 0);
  EXPECT_EQ(none.GetIndexForNode(forest.a), -1);
}

}  // namespace
