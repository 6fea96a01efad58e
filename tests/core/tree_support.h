// Trees written as texts. "a(b.(c))d" has the top-level nodes a and d; a has the daughters b and a
// node without data, which has the daughter c.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "pool_support.h"
#include "qelutils/core/tree.h"

namespace test {

class TreeTest : public testing::Test {
 protected:
  static char NameOf(const tree_node_s* node) {
    if (node == nullptr) return '-';
    return node->data != nullptr ? *static_cast<char*>(node->data) : '.';
  }

  void* Data(char name) { return name == '.' ? nullptr : NewIn(pool, name); }

  TREE_s* Build(std::string_view text) {
    TREE_s* built = NewIn(pool, TREE_s{.pool = pool});
    tree_node_s *mother = nullptr, *last = nullptr;
    for (const char name : text) {
      if (name == '(') {
        mother = last;
      } else if (name == ')') {
        mother = mother->mother;
      } else {
        last = node[name] = TREE_add_daughter(built, mother, Data(name));
      }
    }
    return built;
  }

  /// The text of a tree. A node whose depth is not that of its place is followed by the depth.
  static std::string Shape(const TREE_s* tree) { return ShapeOf(*tree, tree->root, nullptr, 0); }

  /// Appends the name of each node that it is given to a std::string.
  static int Note(TREE_s*, tree_node_s* visited, void* names) {
    *static_cast<std::string*>(names) += NameOf(visited);
    return 1;
  }

  Pool pool;
  std::map<char, tree_node_s*> node;  ///< The last one built of each name.

 private:
  static std::string ShapeOf(const TREE_s& tree, tree_node_s* at, tree_node_s* mother, int depth) {
    std::string text;
    for (tree_node_s* previous = nullptr; at != nullptr; previous = at, at = at->next_sister) {
      EXPECT_EQ(at->mother, mother) << NameOf(at);
      EXPECT_EQ(at->previous_sister, previous) << NameOf(at);
      EXPECT_LE(at->depth, tree.max_depth) << NameOf(at);
      text += NameOf(at);
      if (at->depth != depth) text += std::to_string(at->depth);
      if (at->first_daughter) text += '(' + ShapeOf(tree, at->first_daughter, at, depth + 1) + ')';
    }
    return text;
  }
};

}  // namespace test
