/*
 * Checks in what order each tree scan calls back, and what happens when the callback stops the
 * scan, throws, or changes the tree under it. Trees are built from texts, and Note appends the
 * name of each visited node to a string, so an expected order is simply a word. A callback that
 * answers 0 asks for a stop, and a scan answers 1 when it ran to its end.
 */
#include <stdexcept>

#include "tree_support.h"

namespace {

using ScanFunction = int (*)(TREE_s*, tree_node_s*, TREE_scan_fn_t, void*);

class TreeScan : public test::TreeTest {
 protected:
  static std::string Order(ScanFunction scan, TREE_s* tree, tree_node_s* start) {
    std::string names;
    EXPECT_EQ(scan(tree, start, Note, &names), 1);
    return names;
  }

  /// Like Note, but answers 0 for the node c.
  static int StopAtC(TREE_s* tree, tree_node_s* visited, void* names) {
    // Notes the node before deciding, so c itself is the last name written.
    return Note(tree, visited, names) && NameOf(visited) != 'c';
  }

  // The count is at least 1 after each call, so the answer never asks for a stop.
  static int Count(TREE_s*, tree_node_s*, void* count) { return ++*static_cast<int*>(count); }
};

// From the root, each of these reaches every node with data. Only the second also calls back for
// nodes without data.
constexpr ScanFunction kDepthFirstScans[] = {
    TREE_scan_down_left_right, TREE_scan_down_left_right_all, TREE_scan_down_replace_safe,
    TREE_scan_down_right_left, TREE_scan_up_left_right,       TREE_scan_up_right_left,
    TREE_scan_bottom_up};

TEST_F(TreeScan, EachHasItsOrderHoweverTheForestCameAbout) {
  constexpr char kForest[] = "a(bc).(d.(e(f)g)h(i))j(k)";
  // The steps give a(b)j(k)q(...)c, then a(bc)j(k)q(...), then a(bc)j(k), and the last puts the
  // branch after a. The removed q branch reached depth 4, deeper than anything that remains.
  TREE_s* rebuilt = Build("j(k)q(r(s(t(u))))a(b)c");
  TREE_move_sister_node(rebuilt, node['a'], nullptr);
  TREE_move_sister_node(rebuilt, node['c'], node['b']);
  TREE_remove_sister(rebuilt, node['q']);
  TREE_append_branch_to_tree(rebuilt, node['a'], Build(".(d.(e(f)g)h(i))"));
  ASSERT_EQ(Shape(rebuilt), kForest);

  // The second start is the top-level node without data. Most scans skip it but still visit what
  // is below it and the sisters after it.
  const struct {
    ScanFunction scan;
    const char *from_root, *from_second_top_level_node;
  } cases[] = {
      {TREE_scan_down_left_right, "abcdefghijk", "defghijk"},
      {TREE_scan_down_left_right_all, "abc.d.efghijk", ".d.efghijk"},
      {TREE_scan_down_replace_safe, "abcdefghijk", "defghijk"},
      {TREE_scan_down_right_left, "jkhigefdacb", "jkhigefd"},
      {TREE_scan_up_left_right, "bcadfegihkj", "dfegihkj"},
      {TREE_scan_up_right_left, "kjihgfedcba", "kjihgfed"},
      {TREE_scan_bottom_up, "fegihdkjbca", ""},
      {TREE_scan_layer, "aj", "j"},
      {TREE_scan_layer_all, "a.j", ".j"},
      {TREE_scan_layer_down, "ajbcdhkegif", "jbcdhkegif"},
      {TREE_scan_all_by_layer, "a.jbcd.hkegif", "a.jbcd.hkegif"},
      {[](auto* tree, auto*, auto callback, void* names) {
         // This scan takes no start node, so both expected orders are the same.
         return TREE_scan_bottom_up_level_first(tree, TREE_RIGHT_TO_LEFT, callback, names);
       },
       "figekh.dcbj.a", "figekh.dcbj.a"},
  };
  for (TREE_s* tree : {Build(kForest), rebuilt}) {
    for (const auto& c : cases) {
      EXPECT_EQ(Order(c.scan, tree, tree->root), c.from_root);
      EXPECT_EQ(Order(c.scan, tree, tree->root->next_sister), c.from_second_top_level_node);
    }
  }
}

TEST_F(TreeScan, ACallbackStopsItAndOnlyACompleteScanRecordsSuccess) {
  TREE_s* tree = Build("a(bcd)e");
  for (const ScanFunction scan : kDepthFirstScans) {
    // The code 9 shows whether a scan touched the recorded error. A stopped scan and one without a
    // start node leave it, and only the complete scan sets it to 0.
    CERR__set_error_code(9, nullptr, 1, "a.c");
    std::string names;
    EXPECT_EQ(scan(tree, tree->root, StopAtC, &names), 0);
    EXPECT_TRUE(names.ends_with('c')) << names;
    EXPECT_EQ(Order(scan, tree, nullptr), "");
    EXPECT_EQ(CERR_ask_error(), 9);
    Order(scan, tree, tree->root);
    EXPECT_EQ(CERR_ask_error(), 0);
  }
}

TEST_F(TreeScan, ACallbackMayUnlinkItsNode) {
  const auto note_and_remove = [](TREE_s* tree, tree_node_s* visited, void* names) {
    // Removing a node takes its whole branch out of the tree, yet the scan must still reach the
    // daughters and sisters it hasn't visited.
    TREE_remove_sister(tree, visited);
    return Note(tree, visited, names);
  };
  for (const ScanFunction scan : kDepthFirstScans) {
    TREE_s* tree = Build("a(bc(d)e)f(g)");
    const std::string order = Order(scan, tree, tree->root);
    std::string names;
    scan(tree, tree->root, note_and_remove, &names);
    EXPECT_EQ(names, order);
    EXPECT_EQ(Shape(tree), "");
  }
}

TEST_F(TreeScan, TheReplaceSafeScanLetsItsNodeBeReplaced) {
  TREE_s* tree = Build("a(bc)d");
  const auto double_leaves = [](TREE_s* scanned, tree_node_s* visited, void*) {
    // Only leaves are doubled. The twins are leaves themselves, so the scan would never end if it
    // visited them as well.
    if (visited->first_daughter != nullptr) return 1;
    TREE_s* twins = test::NewIn(scanned->pool, TREE_s{.pool = scanned->pool});
    for (int i = 0; i < 2; ++i) TREE_add_daughter(twins, nullptr, visited->data);
    TREE_replace_node_with_branch(scanned, visited, twins);
    return 1;
  };
  TREE_scan_down_replace_safe(tree, tree->root, double_leaves, nullptr);
  EXPECT_EQ(Shape(tree), "a(bbcc)dd");
}

TEST_F(TreeScan, BottomUpMissesNothingBelowAnOutdatedDepth) {
  TREE_s* tree = Build("a(b)");
  // The linked nodes keep the depths 0 and 1 of their old tree, though they now lie at 2 and 3.
  // The scan must still find c and visit it before b.
  TREE_connect_daughter_node(tree, node['b'], Build(".(c)")->root);
  ASSERT_EQ(Shape(tree), "a(b(.0(c1)))");
  EXPECT_EQ(Order(TREE_scan_bottom_up, tree, tree->root), "cba");
}

TEST_F(TreeScan, LevelFirstGoesOnAboveAStopAndDropsItsPool) {
  TREE_s* tree = Build("a(bcd)e");
  const int areas = test::AreaCount();
  CERR__set_error_code(9, nullptr, 1, "a.c");
  std::string names;
  // The stop at c drops only d, the rest of that level. The level above is still visited, and the
  // answer is 1, but no success is recorded.
  EXPECT_EQ(TREE_scan_bottom_up_level_first(tree, TREE_LEFT_TO_RIGHT, StopAtC, &names), 1);
  EXPECT_EQ(names, "bcae");
  EXPECT_EQ(CERR_ask_error(), 9);

  const auto fail = [](TREE_s*, tree_node_s*, void*) -> int { throw std::logic_error("no"); };
  EXPECT_THROW(TREE_scan_bottom_up_level_first(tree, 1, fail, nullptr), Zanth::Error::Severe);
  EXPECT_EQ(test::AreaCount(), areas);
}

TEST_F(TreeScan, BranchesAreBracketedByTheirCallbacks) {
  TREE_s* tree = Build("a(b(d)).(e)f(c)g");
  const auto open = [](TREE_s*, tree_node_s*, void* text) {
    *static_cast<std::string*>(text) += '<';
    return 1;
  };
  std::string names;
  EXPECT_EQ(TREE_scan_branches(tree, tree->root, open, StopAtC, Note, &names), 0);
  // Branch a gives "<abda": the opening sign, its nodes, and its top node again at the end. The
  // node without data gets neither bracket, and the stop at c leaves f unclosed and g unvisited.
  EXPECT_EQ(names, "<abdae<fc");
}

TEST_F(TreeScan, AVeryDeepChainNeedsNoStack) {
  constexpr int kDepth = 500'000;
  TREE_s* tree = Build("");
  tree_node_s* last = nullptr;
  // The tree's own address serves as data, since any non-null pointer keeps the node from being
  // skipped.
  for (int i = 0; i < kDepth; ++i) last = TREE_add_daughter(tree, last, tree);
  for (const ScanFunction scan : kDepthFirstScans) {
    int count = 0;
    EXPECT_EQ(scan(tree, tree->root, Count, &count), 1);
    EXPECT_EQ(count, kDepth);
  }
  // Clears every node but the root, so the removals have one long branch to take away and must
  // leave the root.
  for (tree_node_s* at = last; at != tree->root; at = at->mother) at->data = nullptr;
  TREE_remove_branches_with_all_null_nodes(tree);
  TREE_remove_null_leaf_nodes(tree);
  EXPECT_EQ(tree->root->first_daughter, nullptr);
}

TEST_F(TreeScan, ACycleCannotHangTheMainScan) {
  TREE_s* tree = Build("abc");
  int count = 0;
  // Makes the sisters run b, c, b, c without end.
  node['c']->next_sister = node['b'];
  EXPECT_EQ(TREE_scan_down_left_right(tree, tree->root, Count, &count), 0);

  tree = Build("a(b)");
  count = 0;
  node['b']->first_daughter = node['a'];
  EXPECT_EQ(TREE_scan_down_left_right(tree, tree->root, Count, &count), 0);
  // The daughters now lead back to a, and the scan gives up after a million calls.
  EXPECT_EQ(count, 1'000'000);
}

}  // namespace
