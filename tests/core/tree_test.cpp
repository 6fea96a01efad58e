/*
 * Checks the functions that change a tree or ask about it, with trees written as texts before and
 * after. A table of changes goes through ExpectChanges, which builds a tree, applies one change
 * and compares the result. Shape also checks the links to mother and sisters, and writes a depth
 * after a name when the recorded one doesn't fit the node's place. The node map holds the last
 * node built under each name, so a name used twice means the later node.
 */
#include <gmock/gmock.h>

#include <functional>

#include "qelutils/core/ring.h"
#include "tree_support.h"

namespace {

class Tree : public test::TreeTest {
 protected:
  struct Change {
    const char* before;
    // Runs only after the tree is built. Nodes looked up any earlier would belong to the previous
    // case.
    std::function<void()> apply;
    const char* after;
  };

  void ExpectChanges(std::initializer_list<Change> changes) {
    for (const Change& change : changes) {
      tree = Build(change.before);
      // Plants an error that the change has to clear, so each change in a table must record
      // success.
      CERR__set_error_code(9, nullptr, 1, "a.c");
      change.apply();
      EXPECT_EQ(Shape(tree), change.after) << "from " << change.before;
      EXPECT_EQ(CERR_ask_error(), 0) << change.after;
    }
  }

  TREE_s* tree = nullptr;
};

TEST_F(Tree, NodesAreAddedWhereAsked) {
  void* x = Data('x');
  // Adding beside a node puts x last among the sisters, or directly after the node in the "after"
  // form; a null node means the front of the top level. In "a(x(b.1(c)d))e" the node without data
  // keeps its old depth 1 although it now lies at 2, while b, c and d are updated.
  ExpectChanges({
      {"a(bc)", [&] { TREE_add_sister(tree, node['b'], x); }, "a(bcx)"},
      {"a(bc)", [&] { TREE_add_sister(tree, nullptr, x); }, "xa(bc)"},
      {"a(bc)", [&] { TREE_add_sister_after(tree, node['b'], x); }, "a(bxc)"},
      {"a(bc)", [&] { TREE_add_sister_after(tree, nullptr, x); }, "xa(bc)"},
      {"a(bc)", [&] { TREE_add_sister_begin(tree, node['c'], x); }, "a(xbc)"},
      {"ab", [&] { TREE_add_sister_begin(tree, node['b'], x); }, "xab"},
      {"a", [&] { TREE_add_branch(tree, 2, x); }, "a.(.(x))"},
      {"", [&] { TREE_add_branch(tree, 2, x); }, "x"},
      {"", [&] { TREE_add_daughter(tree, node['a'], x); }, "x"},
      {"a(b.(c)d)e", [&] { TREE_insert_daughter(tree, node['a'], x); }, "a(x(b.1(c)d))e"},
      {"a(b)", [&] { TREE_insert_daughter(tree, node['b'], x); }, "a(b(x))"},
  });
}

TEST_F(Tree, BranchesAreLinkedWhereAsked) {
  // Built inside the change, after the tree itself. Its names occur in none of the starting texts,
  // so it doesn't replace map entries that the change still needs.
  const auto branch = [&] { return Build("x(y)z"); };
  // A branch appended at a goes right after it, and without a node it goes to the end. At c, below
  // the top level, it lands under a new top-level node without data. Replacing a node by an empty
  // tree changes nothing.
  ExpectChanges({
      {"a(b)", [&] { TREE_connect_daughter_node(tree, node['a'], Build("x(y)")->root); },
       "a(bx(y))"},
      {"a(b)", [&] { TREE_add_subtree_as_child(tree, node['a'], Build(".(y)z")); }, "a(b.(y)z)"},
      {"ab", [&] { TREE_append_branch_to_tree(tree, nullptr, branch()); }, "abx(y)z"},
      {"ab(c)d", [&] { TREE_append_branch_to_tree(tree, node['a'], branch()); }, "ax(y)zb(c)d"},
      {"a(b(c))", [&] { TREE_append_branch_to_tree(tree, node['c'], branch()); },
       "a(b(c)).(.x(y)z)"},
      {"", [&] { TREE_append_branch_to_tree(tree, nullptr, branch()); }, "x(y)z"},
      {"a", [&] { TREE_append_tree(tree, branch()); }, "ax(y)z"},
      {"", [&] { TREE_append_tree(tree, branch()); }, "x(y)z"},
      {"a(bcd)", [&] { TREE_replace_node_with_branch(tree, node['c'], branch()); }, "a(bx(y)zd)"},
      {"a(b)c", [&] { TREE_replace_node_with_branch(tree, node['a'], branch()); }, "x(y)zc"},
      {"a", [&] { TREE_replace_node_with_branch(tree, nullptr, branch()); }, "ax(y)z"},
      {"a", [&] { TREE_replace_node_with_branch(tree, node['a'], Build("")); }, "a"},
  });
}

TEST_F(Tree, NodesAreRemovedAndMoved) {
  // TREE_remove_sister takes the whole branch, TREE_remove_branch only what lies below the node,
  // and TREE_remove_daughter lifts the daughters into its place. Lifted nodes keep their old
  // depth, hence "c2d2", and a node with a sister is left alone. A moved node goes to the end of
  // the other node's row, so moving a to itself turns "abc" into "bca"; with null it becomes the
  // first top-level node.
  ExpectChanges({
      {"a(b)c", [&] { TREE_remove_sister(tree, node['a']); }, "c"},
      {"a(b(c)d)", [&] { TREE_remove_sister(tree, node['b']); }, "a(d)"},
      {"a(b(cd))", [&] { TREE_remove_daughter(tree, node['b']); }, "a(c2d2)"},
      {"a(bc)", [&] { TREE_remove_daughter(tree, node['a']); }, "b1c1"},
      {"a(b(c)d)", [&] { TREE_remove_daughter(tree, node['b']); }, "a(b(c)d)"},
      {"a(b(c)d)", [&] { TREE_remove_branch(tree, node['b']); }, "a(bd)"},
      {".(.)..(.(a))b(.).", [&] { TREE_remove_branches_with_all_null_nodes(tree); }, ".(.(a))b(.)"},
      {".(..).(.(a.).)b(.(.))", [&] { TREE_remove_null_leaf_nodes(tree); }, ".(.(a))b"},
      {"a(b(c)d)e", [&] { TREE_move_sister_node(tree, node['b'], node['a']); }, "a(d)eb(c)"},
      {"a(bc(d)e)", [&] { TREE_move_sister_node(tree, node['c'], nullptr); }, "c(d)a(be)"},
      {"a(b.)", [&] { TREE_move_sister_node(tree, node['.'], nullptr); }, ".a(b)"},
      {"abc", [&] { TREE_move_sister_node(tree, node['a'], node['a']); }, "bca"},
      {"abc", [&] { TREE_move_sister_node(tree, node['c'], node['c']); }, "abc"},
  });
}

TEST_F(Tree, AnyTwoSistersSwap) {
  // The first shape has the sisters at the top level, where a is the root. In the second, a is the
  // first daughter of m. Either way the pointer to the first sister must follow a swap.
  for (const std::string shape : {"abcd", "m(abcd)n"}) {
    for (const char first : {'a', 'b', 'c', 'd'}) {
      // The sixteen pairs include neighbours in both orders, the two ends, and a node with itself,
      // which succeeds and changes nothing.
      for (const char second : {'a', 'b', 'c', 'd'}) {
        tree = Build(shape);
        std::string swapped = shape;
        std::swap(swapped[shape.find(first)], swapped[shape.find(second)]);
        EXPECT_EQ(TREE_swap_sister_node(tree, node[first], node[second]), 1);
        EXPECT_EQ(Shape(tree), swapped);
      }
    }
  }
}

TEST_F(Tree, ConsumedRecordsAreReleasedAndDoubtsNoted) {
  test::Traces traces;
  tree = Build("a(b)c");
  TREE_s *subtree = Build("x"), *branch = Build("y"), *other = Build("z");
  // Makes the branch look as if it came from another pool, which causes the first of the two notes
  // below.
  branch->pool = nullptr;
  TREE_add_subtree_as_child(tree, node['c'], subtree);
  TREE_replace_node_with_branch(tree, node['a'], branch);
  TREE_append_tree(tree, other);
  // This tree's record survives the append and only loses its root. The records of the other two
  // trees are released, as is the replaced node.
  EXPECT_EQ(other->root, nullptr);
  for (const void* block : std::initializer_list<void*>{subtree, branch, node['a']}) {
    EXPECT_EQ(SM_ask_area(block), SM_NO_AREA);
  }
  EXPECT_EQ(traces.capture().notes(),
            "TREE_replace_node_with_branch: trees allocated in different pools\n"
            "TREE_replace_node_with_branch: Node to be replaced has a subtree\n");

  EXPECT_EQ(TREE_connect_daughter_node(tree, nullptr, node['b']), 0);
  EXPECT_EQ(TREE_ask_next_level_node(tree, nullptr, 0), nullptr);
  EXPECT_EQ(traces.capture().assertions(),
            "add_to_tree != 0 && add_to_node != 0\nlevel == -1\ntree->root == 0\n");
}

TEST_F(Tree, FailuresAreRecorded) {
  tree = Build("a(b)");
  // Without a ring to fill, the function fails and records the code 1.
  EXPECT_EQ(TREE_ask_leaf_nodes(tree, tree->root, nullptr), 0);
  EXPECT_EQ(CERR_ask_error(), 1);
  // Each call must answer 0 and record its text. The nodes passed with an empty tree belong to the
  // tree above, and a and b can't swap because one is the mother of the other.
  const std::pair<std::function<int()>, const char*> cases[] = {
      {[&] { return TREE_remove_daughter(Build(""), node['a']); }, "tree is empty"},
      {[&] { return TREE_scan_bottom_up_level_first(nullptr, 1, Note, nullptr); }, "tree is empty"},
      {[&] { return TREE_move_sister_node(Build(""), node['a'], nullptr); },
       "Unable to remove the node1"},
      {[&] { return TREE_swap_sister_node(tree, node['a'], node['b']); },
       "Nodes must have the same mother."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::RecordedText([&] { EXPECT_EQ(c.first(), 0); }), c.second);
  }
}

TEST_F(Tree, QueriesLookRightAcrossMothersAndTopLevelNodes) {
  tree = Build("a(b(c))d.(.(e)f)g(h)i(j(k(l)))");
  // Writes the node found as its name, or '-' when there is none. Arguments after the starting
  // name are passed on to the query.
  const auto ask = [&](auto query, char from, auto... more) {
    return NameOf(query(tree, node[from], more...));
  };
  // The next node on a level may have another mother: from c below b the search goes on to e, then
  // to k, and ends there.
  EXPECT_EQ(ask(TREE_ask_next_right_level_node, 'c'), 'e');
  EXPECT_EQ(ask(TREE_ask_next_right_level_node, 'e'), 'k');
  EXPECT_EQ(ask(TREE_ask_next_right_level_node, 'k'), '-');
  EXPECT_EQ(ask(TREE_ask_next_right_level_above, 'e'), 'h');
  EXPECT_EQ(ask(TREE_ask_next_right_node, 'c'), 'd');
  EXPECT_EQ(ask(TREE_ask_next_right_node, 'l'), '-');
  EXPECT_EQ(ask(TREE_ask_level_node, 'a', 3), 'l');
  EXPECT_EQ(ask(TREE_ask_next_level_node, 'd', 1), 'e');
  EXPECT_EQ(ask(TREE_ask_next_right_non_null_or_leaf_node, 'd', nullptr), 'e');
  // The map entry is the inner node without data, the mother of e. Given as the last argument, it
  // ends the search before e is reached.
  EXPECT_EQ(ask(TREE_ask_next_right_non_null_or_leaf_node, 'd', node['.']), '-');
  EXPECT_EQ(ask(TREE_ask_next_right_non_null_or_leaf_node, 'c', node['a']), '-');
  // Fourteen nodes were built, and the two without data don't count.
  EXPECT_EQ(TREE_ask_num_of_nodes(tree), 12);

  std::vector<tree_node_s*> level;
  // The deepest node, l, is at depth 3, so level 4 has nothing and the answer is false.
  EXPECT_FALSE(TREE_GetLevelNodes(tree, 4, true, &level));
  EXPECT_TRUE(TREE_GetLevelNodes(tree, 1, false, &level));
  // Results are added to the vector without clearing it, so "bfhj" is followed by "b.fhj", now
  // with the node without data.
  EXPECT_TRUE(TREE_GetLevelNodes(tree, 1, true, &level));
  std::string names;
  for (tree_node_s* found : level) names += NameOf(found);
  EXPECT_EQ(names, "bfhjb.fhj");
}

TEST_F(Tree, LeavesAreCollectedAndSortedWithTheirKeyedData) {
  tree = Build("ab(c.(d))ef(g)");
  RING_header_s* ring = RING_create_in_pool_private(nullptr, RING_PLAIN, pool, "a.c", 1);
  TREE_ask_leaf_nodes(tree, tree->root, ring);
  // Attaches data to the first entry, a, and then puts an entry without a node behind it. The two
  // appear as '*' and '-'.
  RING_put_node_app_data(ring, ring->first, ring, APP_DATA_key_done);
  RING_insert_after(ring, ring->first, nullptr);
  const auto names = [&] {
    std::string text;
    for (const RING_node_s* entry = ring->first; entry != nullptr; entry = entry->next) {
      text += NameOf(static_cast<tree_node_s*>(entry->data));
      if (entry->app_data != nullptr) text += '*';
    }
    return text;
  };
  EXPECT_EQ(names(), "a*-cdeg");
  TREE_SortNodesByLargestDepth(ring);
  // The deepest node, d at depth 2, comes first, then c and g at 1, then e and a at 0. The star
  // still follows a, so attached data moves with its node, and the entry without a node is
  // accepted.
  EXPECT_EQ(names(), "d-cgea*");
}

}  // namespace
