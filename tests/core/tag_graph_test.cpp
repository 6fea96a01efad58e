/*
 * Checks a graph of numbered tags whose links lead from a child to its parents, and its sort,
 * which yields either an order with parents first or the tags of a loop. Graph builds the input,
 * Sort moves the answer into vectors and frees the arrays, and IsLoop checks a loop against the
 * graph's own links. Sorting leaves a mark on the elements, so a sorted graph yields nothing the
 * next time unless the marks are cleared.
 */
#include "qelutils/core/tag_graph.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "pool_support.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Tags = std::vector<unsigned int>;

struct Sorted {
  Tags order;
  Tags loop;
  // Tells an empty array from a null pointer, which the copied vector can't show.
  bool has_loop_array = false;
};

Sorted Sort(DAG_s* dag) {
  int count = -1, loop_count = -1;
  unsigned int *order = nullptr, *loop = nullptr;
  DAG_sort_dag(dag, &count, &order, &loop_count, &loop);
  Sorted result{Tags(order, order + count), Tags(loop, loop + loop_count), loop != nullptr};
  // At most one of the two arrays may be given: the order or the loop.
  EXPECT_TRUE(order == nullptr || loop == nullptr);
  SM_free(order);
  SM_free(loop);
  return result;
}

// Each link is a pair of child and parent. The tags go in first because a link to a tag that isn't
// in the graph raises an error.
DAG_s* Graph(const Tags& tags, const std::vector<std::pair<unsigned int, unsigned int>>& links) {
  DAG_s* dag;
  DAG_initialize_dag(&dag);
  for (unsigned int tag : tags) DAG_add_element_to_dag(dag, tag);
  for (const auto& [child, parent] : links) DAG_add_link_to_dag(dag, child, parent, nullptr);
  return dag;
}

/// Each tag of the loop has the next as a parent, and the last the first.
bool IsLoop(DAG_s* dag, const Tags& loop) {
  // Without this an empty loop would pass, since the check below would have nothing to look at.
  if (loop.empty()) return false;
  std::map<unsigned int, std::set<unsigned int>> parents;
  for (int i = 0; i < dag->count; ++i) {
    for (int j = 0; j < dag->elements[i]->parent_count; ++j) {
      parents[dag->elements[i]->tag].insert(dag->elements[i]->parents[j]->tag);
    }
  }
  for (std::size_t i = 0; i < loop.size(); ++i) {
    // The remainder closes the loop: with three tags, index 2 is checked against index (2 + 1) % 3
    // = 0.
    if (parents[loop[i]].count(loop[(i + 1) % loop.size()]) == 0) return false;
  }
  return true;
}

TEST(TagGraph, ParentsComeFirst) {
  DAG_s* dag = Graph({3, 2, 1}, {{3, 2}, {2, 1}});
  EXPECT_THAT(Sort(dag).order, ElementsAre(1, 2, 3));
  // Sorted once: a second sort finds nothing, and answers an empty loop array.
  const Sorted again = Sort(dag);
  EXPECT_TRUE(again.order.empty());
  EXPECT_TRUE(again.loop.empty());
  EXPECT_TRUE(again.has_loop_array);
  DAG_delete_dag(dag);

  DAG_s* empty = Graph({}, {});
  EXPECT_TRUE(Sort(empty).has_loop_array);
  DAG_delete_dag(empty);
}

TEST(TagGraph, ARandomGraphWithoutLoopsSortsParentsFirst) {
  const std::size_t blocks_before = SM_ask_live_blocks(SM_TRANSIENT_AREA);
  std::mt19937 random(11);
  Tags tags(300);
  // The tags run 1000, 1007, 1014 and so on, so a tag can't be mistaken for its index.
  for (unsigned int i = 0; i < tags.size(); ++i) tags[i] = 1000 + i * 7;
  std::shuffle(tags.begin(), tags.end(), random);
  // A parent always comes earlier in `tags`, so there is no loop.
  std::vector<std::pair<unsigned int, unsigned int>> links;
  for (std::size_t child = 1; child < tags.size(); ++child) {
    // Gives each child one to three links. The same parent may be drawn twice, so repeated links
    // occur too.
    for (int k = 1 + random() % 3; k > 0; --k)
      links.push_back({tags[child], tags[random() % child]});
  }
  // The tags are added in an order of their own, so the order of addition gives no hint of the
  // right answer.
  Tags added = tags;
  std::shuffle(added.begin(), added.end(), random);
  DAG_s* dag = Graph(added, links);
  const Tags order = Sort(dag).order;
  ASSERT_EQ(order.size(), tags.size());
  std::map<unsigned int, std::size_t> place;
  for (std::size_t i = 0; i < order.size(); ++i) place[order[i]] = i;
  for (const auto& [child, parent] : links) EXPECT_LT(place[parent], place[child]);

  // Follow first parents from the last tag to one without parents, and make the last its parent.
  std::map<unsigned int, unsigned int> first_parent;
  // Going backwards, the earliest link of each child is written last and stays in the map.
  for (auto it = links.rbegin(); it != links.rend(); ++it) first_parent[it->first] = it->second;
  // Each step leads to an earlier place in tags, and only tags[0] has no parent, so the walk must
  // end there.
  unsigned int root = tags.back();
  while (first_parent.count(root) != 0) root = first_parent[root];
  ASSERT_NE(root, tags.back());
  DAG_add_link_to_dag(dag, root, tags.back(), nullptr);
  // Without clearing the marks, the second sort would skip the elements sorted before and miss the
  // new loop.
  for (int i = 0; i < dag->count; ++i) dag->elements[i]->sorted = 0;
  const Sorted looped = Sort(dag);
  EXPECT_TRUE(looped.order.empty());
  EXPECT_TRUE(IsLoop(dag, looped.loop));
  DAG_delete_dag(dag);
  EXPECT_EQ(SM_ask_live_blocks(SM_TRANSIENT_AREA), blocks_before);
}

TEST(TagGraph, ALoopIsReportedAgainByASecondSort) {
  // Tag 5 is a parent of 1 but has no parent itself, so it must not appear in the loop.
  DAG_s* dag = Graph({5, 1, 2, 3}, {{1, 2}, {2, 3}, {3, 1}, {1, 5}});
  const Sorted first = Sort(dag);
  EXPECT_THAT(first.loop, ElementsAre(1, 2, 3));
  EXPECT_TRUE(IsLoop(dag, first.loop));
  EXPECT_THAT(Sort(dag).loop, ElementsAre(1, 2, 3));
  DAG_delete_dag(dag);

  DAG_s* pair = Graph({1, 2}, {{1, 2}, {2, 1}});
  const Sorted two = Sort(pair);
  EXPECT_TRUE(two.order.empty());
  EXPECT_THAT(two.loop, UnorderedElementsAre(1, 2));
  DAG_delete_dag(pair);
}

TEST(TagGraph, AChainOfHalfAMillionSortsWithoutRecursion) {
  constexpr unsigned int kLength = 500000;
  // Each addition searches the whole graph, so the chain is built in place: tag n has the
  // parent n - 1, and the deepest tag comes first.
  DAG_s* dag = Graph({kLength}, {});
  // Makes room for all the elements at once. The one element already there has the tag kLength,
  // and the loop adds kLength - 1 more.
  dag->elements = static_cast<DAG_element_s**>(SM_realloc(dag->elements, kLength * sizeof(void*)));
  for (unsigned int tag = kLength - 1; tag >= 1; --tag) {
    auto* element = static_cast<DAG_element_s*>(SM_alloc(sizeof(DAG_element_s)));
    *element = *dag->elements[0];
    element->tag = tag;
    // The copied element still points to the arrays of element 0, so each needs arrays of its own.
    element->parents = static_cast<DAG_element_s**>(SM_alloc(2 * sizeof(void*)));
    element->link_data = static_cast<void**>(SM_alloc(2 * sizeof(void*)));
    dag->elements[dag->count++] = element;
  }
  // Index 0 holds tag 500000 and gets index 1, tag 499999, as its parent. The last element, tag 1,
  // stays without parents and so must come first in the order.
  for (int i = 0; i + 1 < dag->count; ++i) {
    dag->elements[i]->parents[0] = dag->elements[i + 1];
    dag->elements[i]->link_data[0] = nullptr;
    dag->elements[i]->parent_count = 1;
  }
  dag->capacity = dag->count;
  const Tags order = Sort(dag).order;
  ASSERT_EQ(order.size(), kLength);
  EXPECT_EQ(order.front(), 1u);
  EXPECT_EQ(order.back(), kLength);
  DAG_delete_dag(dag);
}

// Writes a link as "7>8 ", with a star before the blank when the link carries a datum.
void Record(unsigned int parent, unsigned int child, void* data, void* user_data) {
  *static_cast<std::string*>(user_data) +=
      std::to_string(parent) + ">" + std::to_string(child) + (data != nullptr ? "*" : "") + " ";
}

TEST(TagGraph, LinksAreKeptOnceWithTheirFirstDatum) {
  int datum = 0;
  DAG_s* dag = Graph({7, 8, 9, 7}, {});
  EXPECT_EQ(dag->count, 3);
  DAG_add_link_to_dag(dag, 8, 7, &datum);
  // The repeated link neither adds a second entry nor replaces the datum: "7>8*" appears once and
  // keeps its star.
  DAG_add_link_to_dag(dag, 8, 7, nullptr);
  DAG_add_link_to_dag(dag, 8, 9, nullptr);
  DAG_add_link_to_dag(dag, 9, 7, nullptr);
  std::string calls;
  DAG_for_all_in_dag_unsorted(dag, Record, &calls);
  // Tag 7 has no parents and is reported once with the parent 0.
  EXPECT_EQ(calls, "0>7 7>8* 9>8 7>9 ");
  EXPECT_TRUE(DAG_does_element_exist_in_dag(dag, 9));
  EXPECT_FALSE(DAG_does_element_exist_in_dag(dag, 10));

  // The pairs are an unknown child, an unknown parent and a tag linked to itself. The last is
  // refused with the same message, although 7 is in the graph.
  for (const auto& [child, parent] :
       std::vector<std::pair<unsigned, unsigned>>{{10, 7}, {7, 10}, {7, 7}}) {
    const auto error = test::Raised([&] { DAG_add_link_to_dag(dag, child, parent, nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), Zanth::Error::kInternalError);
    EXPECT_EQ(error->GetMessage(), "node " + std::to_string(child == 10 ? 10 : parent) +
                                       " hasn't been added to the DAG");
  }

  test::LogCapture log;
  DAG_debug_dag(dag);
  EXPECT_EQ(log.log(),
            "node 0. node element = 7.\n"
            "node 1. node element = 8.\n\tparent object [0] = 7\n\tparent object [1] = 9\n"
            "node 2. node element = 9.\n\tparent object [0] = 7\n");
  DAG_delete_dag(dag);
}

}  // namespace
