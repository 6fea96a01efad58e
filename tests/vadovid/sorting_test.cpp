/*
 * Checks sorted lists against sorting the tree itself, and the managers that decide whether
 * dragged nodes may be dropped. ThreeLevels fills a column from kCells, and CheckOrder then
 * compares the walk of the sorted tree with kAscendingIndexes, which holds the order expected of
 * each group of siblings. SortOptions take their rule from a column or directly from an
 * ICompareNodes. The options given to a SortedNodeList come from new and are not deleted here,
 * while SortNodes works with options that live on the stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "qelutils/vadovid/node_link.h"
#include "qelutils/vadovid/reorder.h"
#include "qelutils/vadovid/sorting.h"
#include "qelutils/vadovid/tree.h"
#include "support/errors.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;
using test::Navigator;
using test::TableColumn;
using test::Titles;

// The cells of the first, second and third child of every node, per sort type. Each type orders
// them differently, so that a sort by the wrong rule shows.
const std::map<IColumn::SortType, std::vector<const char*>> kCells = {
    {IColumn::SORT_TYPE_TEXT, {"9", "10", "1"}},             // 1 10 9: third, second, first
    {IColumn::SORT_TYPE_NUMERIC, {"9", "10", "1"}},          // 1 9 10: third, first, second
    {IColumn::SORT_TYPE_ALPHANUMERIC, {"n9", "n10", "n1"}},  // n1 n9 n10
};
// The original child indexes in ascending order. As text "1" < "10" < "9", which gives 2, 1, 0; as
// numbers 1 < 9 < 10, which gives 2, 0, 1. The custom row follows from CustomColumn::Key.
const std::map<IColumn::SortType, std::vector<int>> kAscendingIndexes = {
    {IColumn::SORT_TYPE_TEXT, {2, 1, 0}},
    {IColumn::SORT_TYPE_NUMERIC, {2, 0, 1}},
    {IColumn::SORT_TYPE_ALPHANUMERIC, {2, 0, 1}},
    {IColumn::SORT_TYPE_CUSTOM, {1, 2, 0}},
};

// Orders by the cell, with the second of each siblings first: no text rule gives that.
class CustomColumn : public TableColumn, public ICompareNodes {
 public:
  // With the custom type the options take their comparison from the column, so the class has to be
  // an ICompareNodes as well. A custom column that is not one yields no comparator.
  CustomColumn() : TableColumn(SORT_TYPE_CUSTOM) {}
  bool LessThan(Node* one, Node* two) const override { return Key(one) < Key(two); }

 private:
  // Indexes 0, 1 and 2 give the keys 2, 0 and 1, so the order is 1, 2, 0. The key reads the
  // current position, so it holds only as long as the siblings keep their places while they are
  // compared.
  static int Key(Node* node) { return (node->GetIndexInParent() + 2) % 3; }
};

// Three levels of three children, all expanded, titled by their path.
struct ThreeLevels : Navigator {
  // Adds the tree level by level, 3 + 9 + 27 = 39 nodes. Child 2 of "01" is titled "012", so the
  // last digit still tells the original index after the nodes have been sorted.
  explicit ThreeLevels(TableColumn& column) {
    std::vector<Node*> level = {nullptr};
    for (int depth = 0; depth < 3; ++depth) {
      std::vector<Node*> next;
      for (Node* parent : level) {
        for (int i = 0; i < 3; ++i) {
          const std::string title =
              (parent != nullptr ? static_cast<test::TitledNode*>(parent)->Name().str() : "") +
              std::to_string(i);
          Node* node = Add(title.c_str(), parent);
          // The custom type has no row in kCells; its cells stay empty and the comparison does not
          // read them.
          const auto cells = kCells.find(column.sortType);
          column.cells[node] = cells != kCells.end() ? cells->second[i] : "";
          next.push_back(node);
        }
      }
      level = next;
    }
    // A node below a closed parent is not in the visible list, so everything must be open for the
    // walks to reach all 39.
    for (Node* node : test::Forward(tree->GetNodeList())) node->Expand();
  }
};

// Whether each node comes right after its parent's subtree has begun, and siblings come in the
// expected order of their original indexes.
std::string CheckOrder(const std::vector<Node*>& walk, const std::vector<int>& indexes) {
  std::map<Node*, std::vector<int>> seenChildren;
  std::vector<Node*> open;  // the chain of ancestors of the current node
  for (Node* node : walk) {
    // Unwinds the chain to the parent of this node. In the walk 0, 00, 000, 001 the last node pops
    // 000 and stops at 00; a top-level node empties the chain.
    Node* parent = node->GetParentNode();
    while (!open.empty() && open.back() != parent) open.pop_back();
    // The chain runs empty only if the parent is not among the open ancestors: it came later, or
    // its subtree was already left.
    if (parent != nullptr && open.empty()) return Titles({node}) + " is not under its parent";
    // The last digit of the title is the original index, which works for up to ten children per
    // parent.
    seenChildren[parent].push_back(
        std::stoi(node->GetTitle().str().substr(node->GetTitle().size() - 1)));
    open.push_back(node);
  }
  for (const auto& [parent, children] : seenChildren) {
    // Comparing whole vectors also catches a child that is missing or appears twice.
    if (children != indexes)
      return "children of " + (parent ? Titles({parent}) : "top") + " misordered";
  }
  return "";
}

TEST(VadovidSorting, SortedListKeepsChildrenUnderParentsForEveryType) {
  for (const auto& [type, ascending] : kAscendingIndexes) {
    for (const bool up : {true, false}) {
      CustomColumn custom;
      TableColumn plain(type);
      // A reference, because a copy into a TableColumn would cut off the ICompareNodes part of the
      // custom column.
      TableColumn& column = type == IColumn::SORT_TYPE_CUSTOM ? custom : plain;
      ThreeLevels tree(column);
      std::vector<int> expected = ascending;
      // Plain reversal is right only because no two siblings have equal keys.
      if (!up) std::reverse(expected.begin(), expected.end());
      const std::string label = "type " + std::to_string(type) + (up ? " up" : " down");

      SortedNodeList sorted(tree.tree->GetVisibleNodeList(), new SortOptions(&column, up));
      const std::vector<Node*> forward = test::Forward(&sorted);
      ASSERT_EQ(forward.size(), 39u) << label;
      EXPECT_EQ(forward, test::Backward(&sorted)) << label;
      EXPECT_EQ(forward, test::Iterate(sorted.CreateIterator())) << label;
      EXPECT_EQ(CheckOrder(forward, expected), "") << label;

      // The first call after a reset must already see the sorted order.
      Node* middle = forward[20];
      sorted.ResetCache();
      EXPECT_EQ(sorted.Next(middle), forward[21]) << label;
      sorted.ResetCache();
      EXPECT_EQ(sorted.Prev(middle), forward[19]) << label;
      sorted.ResetCache();
      IndexedNodeList* indexed = &sorted;
      EXPECT_EQ(indexed->GetIndexForNode(middle), 20) << label;

      SortOptions options(&column, up);
      // Sorts the tree itself and therefore comes last: it moves the nodes, which changes the
      // source of sorted and, for the custom column, the keys too.
      tree.tree->SortNodes(&options);
      EXPECT_EQ(test::Forward(tree.tree->GetVisibleNodeList()), forward) << label;
    }
  }
}

TEST(VadovidSorting, NodesWithoutTextComeFirstAscending) {
  TableColumn column(IColumn::SORT_TYPE_TEXT);
  Navigator navigator;
  Node* b = navigator.Add("b");
  Node* none = navigator.Add("none");
  Node* a = navigator.Add("a");
  // There is no entry for none. It leads when ascending and trails when descending, so a missing
  // text is reversed with the others and has no fixed place.
  column.cells = {{a, "a"}, {b, "b"}};
  SortedNodeList up(navigator.tree->GetVisibleNodeList(), new SortOptions(&column, true));
  EXPECT_EQ(Titles(test::Forward(&up)), "none a b");
  SortedNodeList down(navigator.tree->GetVisibleNodeList(), new SortOptions(&column, false));
  EXPECT_EQ(Titles(test::Forward(&down)), "b a none");
  (void)none;
}

TEST(VadovidSorting, ColumnsReadTheBaseOfALinkUnlessTheyReadTheNodeItself) {
  TableColumn column;
  test::TitledNode base("base");
  NodeLink link(&base);
  test::TitledNode other("other");
  column.cells = {{&base, "a"}, {&link, "z"}, {&other, "m"}};
  SortOptions options(&column, true);
  // Read through its base the link counts as "a", before "m"; read by itself, as below, it counts
  // as "z", after "m".
  EXPECT_TRUE(options.LessThan(&link, &other));
  column.source = IColumn::OWN_NODE;
  EXPECT_FALSE(options.LessThan(&link, &other));
}

TEST(VadovidSorting, OptionsWithoutOrderOrWithoutOptionsShowSourceOrder) {
  TableColumn column(IColumn::SORT_TYPE_TEXT);
  Navigator navigator;
  for (const char* title : {"c", "a", "b"}) column.cells[navigator.Add(title)] = title;
  auto* options = new SortOptions(&column, true);
  SortedNodeList sorted(navigator.tree->GetVisibleNodeList(), options);
  EXPECT_EQ(Titles(test::Forward(&sorted)), "a b c");
  // A list that deleted its old options before taking the new ones would be left with a dangling
  // pointer here.
  sorted.SetSortOptions(options);  // the same object stays
  EXPECT_EQ(sorted.GetOptions(), options);
  sorted.SetSortOptions(nullptr);
  EXPECT_EQ(Titles(test::Forward(&sorted)), "c a b");

  test::LogCapture log;
  TableColumn notComparing(IColumn::SORT_TYPE_CUSTOM);
  sorted.SetSortOptions(new SortOptions(&notComparing, true));
  // The column has the custom type but is no ICompareNodes, so there is nothing to compare with.
  // Both the sorted list and SortNodes then leave the order as it was.
  EXPECT_EQ(sorted.GetOptions()->GetComparator(), nullptr);
  EXPECT_EQ(Titles(test::Forward(&sorted)), "c a b");
  SortOptions keep(&notComparing, true);
  navigator.tree->SortNodes(&keep);
  EXPECT_EQ(Titles(test::Forward(navigator.tree->GetNodeList())), "c a b");
}

TEST(VadovidSorting, CopiedOptionsCompareThroughThemselves) {
  TableColumn column(IColumn::SORT_TYPE_NUMERIC);
  auto original = std::make_unique<SortOptions>(&column, false);
  const SortOptions copy(*original);
  // Options built on a column are their own comparator. A copy that took over the pointer as it
  // stood would refer to the original, which is destroyed before the comparison below.
  EXPECT_EQ(copy.GetComparator(), &copy);
  original.reset();
  Navigator navigator;
  Node* nine = navigator.Add("9");
  Node* ten = navigator.Add("10");
  column.cells = {{nine, "9"}, {ten, "10"}};
  // The options are descending, yet LessThan answers as for ascending order; the direction is
  // applied by whoever sorts.
  EXPECT_TRUE(copy.LessThan(nine, ten)) << "a numeric column sorts 10 after 9";
  EXPECT_FALSE(copy.GetSortAscending());
}

TEST(VadovidSorting, NumericCellsReadAsAtofReadsThem) {
  TableColumn column(IColumn::SORT_TYPE_NUMERIC);
  const SortOptions options(&column, true);
  // Each pair in ascending order as atof reads it; read otherwise, the two would not be.
  const struct {
    const char* lower;
    const char* higher;
  } cases[] = {
      {"31", "0x20"},  {"5", "1e400"}, {"-1", "+-5"},      {"-0x8", "-1"},
      {"1.25", "1.5"}, {"1", "\v2"},   {"-inf", "-1e300"},
  };
  // As atof reads them, "0x20" is 32, "-0x8" is -8, "1e400" overflows to infinity, "+-5" is no
  // number and gives 0, and the vertical tab is skipped as white space. A reader that stopped at
  // the x would see 0 for "0x20" and put it before 31.
  for (const auto& c : cases) {
    Navigator navigator;
    Node* lower = navigator.Add("lower");
    Node* higher = navigator.Add("higher");
    column.cells = {{lower, c.lower}, {higher, c.higher}};
    EXPECT_TRUE(options.LessThan(lower, higher)) << c.lower << " before " << c.higher;
    EXPECT_FALSE(options.LessThan(higher, lower)) << c.lower << " before " << c.higher;
  }
}

TEST(VadovidSorting, AComparerThatThrowsLosesNoNodes) {
  struct Throwing : ICompareNodes {
    bool LessThan(Node* one, Node* two) const override {
      // Throws on the third call only. The counter goes on rising, so later sorts succeed until a
      // test sets it back to 0.
      if (++calls == 3) throw std::runtime_error("comparer failed");
      return one->GetTitle() < two->GetTitle();
    }
    mutable int calls = 0;
  } comparer;
  Navigator navigator;
  for (const char* title : {"d", "c", "b", "a"}) navigator.Add(title);
  SortOptions options(&comparer, true);
  // Sorting four nodes takes at least three comparisons, so the throw is certain with any
  // algorithm.
  EXPECT_THROW(navigator.tree->SortNodes(&options), std::runtime_error);
  // The tree must not take over a half-sorted order or drop nodes that were taken out for sorting.
  EXPECT_EQ(Titles(test::Forward(navigator.tree->GetNodeList())), "d c b a");

  // Lets the first fill of the sorted list fail in the same way; the walk after it finds the
  // counter beyond 3 and completes.
  comparer.calls = 0;
  SortedNodeList sorted(navigator.tree->GetVisibleNodeList(), new SortOptions(&comparer, true));
  EXPECT_EQ(test::RaisedMessage([&] { sorted.GetNode(0); }), "comparer failed")
      << "raised again as an error of the system";
  EXPECT_EQ(Titles(test::Forward(&sorted)), "a b c d") << "the next fill sorts again";
}

// A node that the test lets accept some drops.
class DraggableNode : public test::TitledNode, public IReorderableNode {
 public:
  DraggableNode(const char* title, int dropTypes) : TitledNode(title), m_dropTypes(dropTypes) {}
  // A negative value marks a node that cannot be dragged at all, and GetDropTypes then reports 0.
  bool IsReorderable() override { return m_dropTypes >= 0; }
  int GetDropTypes(Node*) override { return std::max(m_dropTypes, 0); }
  void MoveToNode(Node* target, ReorderOption) override {
    // Leaves the old parent before joining the target, so the node is never in two child lists.
    // The option is ignored: the node always becomes a child of the target.
    RemoveNode();
    target->AddNode(this);
  }

 private:
  int m_dropTypes;
};

TEST(VadovidReorder, ARefusingNodeStopsTheDropUnlessNotAllMustAccept) {
  for (const bool allMustAccept : {true, false}) {
    Navigator navigator;
    Node* target = navigator.Add("target");
    auto* willing = new DraggableNode("willing", DROP_ALL);
    auto* unwilling = new DraggableNode("unwilling", DROP_BEFORE | DROP_AFTER);
    navigator.tree->AddNode(willing);
    navigator.tree->AddNode(unwilling);
    SimpleReorderableNodeManager own(false, allMustAccept);
    // With allMustAccept the default manager is tested in place of own, which shows that the
    // default is the strict kind.
    IReorderNodeManager& manager =
        allMustAccept ? *ModuleRoot::GetInstance().GetDefaultReorderNodeManager() : own;
    std::set<Node*> dragged = {willing, unwilling};
    // willing allows 7 and unwilling 3. If all must accept, only the common bits 7 & 3 = 3 remain;
    // otherwise one willing node is enough and 7 | 3 = 7.
    EXPECT_EQ(manager.CanReorderToNode(dragged, target), allMustAccept ? 3 : 7);
    EXPECT_EQ(manager.ReorderToNode(dragged, target, REORDER_INTO), !allMustAccept);
    EXPECT_EQ(willing->GetParentNode(), allMustAccept ? nullptr : target);
    // Even when the drop goes ahead, only the nodes that accept it are moved.
    EXPECT_EQ(unwilling->GetParentNode(), nullptr);
  }
}

TEST(VadovidReorder, OnlyReorderableNodesCanBeDragged) {
  DraggableNode fixed("fixed", -1);
  DraggableNode loose("loose", DROP_INTO);
  test::TitledNode plain("plain");
  std::set<Node*> nodes = {&fixed, &loose, &plain};
  SimpleReorderableNodeManager strict(true, true);
  EXPECT_FALSE(strict.CanReorderNodes(nodes));
  // A refusal leaves the caller's set as it was, whereas the lenient manager below removes from it
  // the nodes that cannot be dragged.
  EXPECT_EQ(nodes.size(), 3u);
  SimpleReorderableNodeManager lenient(false, false);
  EXPECT_TRUE(lenient.CanReorderNodes(nodes));
  EXPECT_EQ(nodes, std::set<Node*>{&loose});
  EXPECT_EQ(lenient.CanReorderToNode({}, &plain), 0);
  // With no nodes the strict manager starts from all drop types and nothing narrows them, while
  // the lenient one starts from 0 and nothing adds to it.
  EXPECT_EQ(strict.CanReorderToNode({}, &plain), 7);
  EXPECT_EQ(strict.CanReorderToNode({&loose}, &loose), 0) << "no node drops onto itself";
  std::set<Node*> three = {&loose};
  // loose accepts only DROP_INTO, so a drop after the target is refused.
  EXPECT_FALSE(strict.ReorderToNode(three, &plain, REORDER_AFTER));
}

}  // namespace
