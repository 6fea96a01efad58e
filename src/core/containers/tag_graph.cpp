/*
 * Keeps a graph of tagged elements with links from child to parent, and sorts it so that parents
 * come before their children, or reports the tags of a loop. Elements are allocated one by one and
 * the graph holds pointers to them, so links stay valid when the array of elements grows. Both
 * ends of a link have to be added before the link itself. During a sort, `depth` is an element's
 * position on the path being followed and `sorted` marks it as placed; the loop report is read
 * from the depths that the stopped search leaves behind.
 */
#include "qelutils/core/tag_graph.h"

#include <vector>

#include "korv/error.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "dag";

namespace Zanth::Containers {
namespace {

constexpr int kFirstCapacity = 5;
constexpr int kFirstParentCapacity = 2;
constexpr int kOffPath = -1;

// A null block makes this a first allocation, which is how the arrays of a new graph and a new
// element begin.
template <class T>
T* Resized(T* block, int count) {
  return static_cast<T*>(SM_realloc(block, static_cast<std::size_t>(count) * sizeof(T)));
}

DAG_element_s* Find(const DAG_s& dag, unsigned int tag, const DAG_element_s* besides = nullptr) {
  for (int i = 0; i < dag.count; ++i) {
    if (dag.elements[i] != besides && dag.elements[i]->tag == tag) return dag.elements[i];
  }
  return nullptr;
}

// Callers use the answer without a test. DAG_add_link_to_dag passes the child as `besides` when it
// looks for the parent, so a link from tag 7 to itself is reported as a node that was not added.
DAG_element_s* FindAdded(const DAG_s& dag, unsigned int tag, const DAG_element_s* besides) {
  DAG_element_s* found = Find(dag, tag, besides);
  if (found == nullptr)
    ERROR_internal(kSourceName, __LINE__, "node %u hasn't been added to the DAG", tag);
  return found;
}

bool HasParent(const DAG_element_s& element, const DAG_element_s* parent) {
  for (int i = 0; i < element.parent_count; ++i) {
    if (element.parents[i] == parent) return true;
  }
  return false;
}

/// Where a sort met a loop: the depths of the first element of the loop and of the level below
/// its last. `start` stays 0 when there was nothing to visit.
struct Loop {
  int start = 0;
  int end = 0;
  bool found = false;
};

// One step of the path: an element and the index of the parent to look at when the search comes
// back to it.
struct Visit {
  DAG_element_s* element;
  int next_parent;
};

/// Places `first` after all its parents, depth first in link order, with an explicit stack so
/// that a long chain cannot exhaust the thread's own. Stops where a parent lies on the path.
void PlaceAfterParents(DAG_element_s* first, std::vector<Visit>& path, unsigned int* order,
                       int& placed, Loop& loop) {
  first->depth = 0;
  path.assign(1, {first, 0});
  while (!path.empty()) {
    Visit& visit = path.back();
    DAG_element_s* element = visit.element;
    const int level = static_cast<int>(path.size());
    if (visit.next_parent < element->parent_count) {
      DAG_element_s* parent = element->parents[visit.next_parent++];
      // Already in the order, perhaps by way of another child, so an ancestor that several
      // elements share is placed once.
      if (parent->sorted != 0) continue;
      // A parent that is still on the path closes a loop. If A has parent B, B has parent C and C
      // has parent B, the path is A, B, C at depths 0, 1, 2. C then meets B at depth 1 while the
      // level is 3, which gives the loop 1 to 3.
      if (parent->depth != kOffPath) {
        loop = {parent->depth, level, true};
        return;
      }
      parent->depth = level;
      // This may move the path's storage and leave `visit` dangling, so next_parent was advanced
      // before it.
      path.push_back({parent, 0});
      continue;
    }
    // All parents are placed by now, so the element may follow them. It leaves the path, and a
    // later meeting with it is no loop.
    element->sorted = 1;
    order[placed++] = element->tag;
    element->depth = kOffPath;
    path.pop_back();
  }
}

// Collects the tags in path order, child before parent, in a new array that goes to the caller.
// For a loop from 1 to 3, the elements at depths 1 and 2 fill places 0 and 1, and the element at
// depth 0, which only led to the loop, is passed over.
unsigned int* LoopTags(const DAG_s& dag, const Loop& loop, int count) {
  auto* tags =
      static_cast<unsigned int*>(SM_alloc(static_cast<std::size_t>(count) * sizeof(unsigned int)));
  int hits = 0;
  for (int i = 0; i < dag.count; ++i) {
    const DAG_element_s& element = *dag.elements[i];
    if (element.depth < loop.start || element.depth == kOffPath) continue;
    if (!Error::Check(element.depth < loop.end, "node->depth < loop_end", kSourceName, __LINE__))
      continue;
    tags[element.depth - loop.start] = element.tag;
    ++hits;
  }
  Error::Check(hits == count, "hit_count == *loop_count", kSourceName, __LINE__);
  return tags;
}

}  // namespace
}  // namespace Zanth::Containers

namespace C = Zanth::Containers;

void DAG_initialize_dag(DAG_s** dag) {
  *dag = static_cast<DAG_s*>(SM_alloc(sizeof(DAG_s)));
  **dag = {C::Resized<DAG_element_s*>(nullptr, C::kFirstCapacity), 0, C::kFirstCapacity};
}

// A tag that is already there is left alone with its links. The array grows from 5 to 10 to 20
// places, and a new element starts without parents and off the path.
void DAG_add_element_to_dag(DAG_s* dag, unsigned int tag) {
  if (C::Find(*dag, tag) != nullptr) return;
  if (dag->count == dag->capacity) {
    dag->capacity *= 2;
    dag->elements = C::Resized(dag->elements, dag->capacity);
  }
  auto* element = static_cast<DAG_element_s*>(SM_alloc(sizeof(DAG_element_s)));
  *element = {tag,
              C::Resized<DAG_element_s*>(nullptr, C::kFirstParentCapacity),
              0,
              C::kFirstParentCapacity,
              C::Resized<void*>(nullptr, C::kFirstParentCapacity),
              0,
              C::kOffPath};
  dag->elements[dag->count++] = element;
}

bool DAG_does_element_exist_in_dag(DAG_s* dag, unsigned int tag) {
  return C::Find(*dag, tag) != nullptr;
}

void DAG_add_link_to_dag(DAG_s* dag, unsigned int child, unsigned int parent, void* data) {
  DAG_element_s* element = C::FindAdded(*dag, child, nullptr);
  DAG_element_s* parent_element = C::FindAdded(*dag, parent, element);
  // A repeated link changes nothing: the data given with the first one stays.
  if (C::HasParent(*element, parent_element)) return;
  if (element->parent_count == element->parent_capacity) {
    element->parent_capacity *= 2;
    element->parents = C::Resized(element->parents, element->parent_capacity);
    // The two arrays run in parallel, with link_data[i] belonging to parents[i], so they grow
    // together.
    element->link_data = C::Resized(element->link_data, element->parent_capacity);
  }
  element->parents[element->parent_count] = parent_element;
  element->link_data[element->parent_count++] = data;
}

void DAG_for_all_in_dag_unsorted(DAG_s* dag, DAG_link_fn_t function, void* user_data) {
  for (int i = 0; i < dag->count; ++i) {
    const DAG_element_s& element = *dag->elements[i];
    // An element without parents is still reported once, with 0 in place of the parent's tag and
    // null data. One with three parents is reported three times.
    if (element.parent_count == 0) function(0, element.tag, nullptr, user_data);
    for (int j = 0; j < element.parent_count; ++j) {
      function(element.parents[j]->tag, element.tag, element.link_data[j], user_data);
    }
  }
}

void DAG_sort_dag(DAG_s* dag, int* sort_count, unsigned int** sorted, int* loop_count,
                  unsigned int** loop) {
  *sort_count = *loop_count = 0;
  *sorted = *loop = nullptr;
  // A loop reported by an earlier sort leaves its depths behind; they would be taken for the
  // path of this one.
  for (int i = 0; i < dag->count; ++i) dag->elements[i]->depth = C::kOffPath;
  auto* order = static_cast<unsigned int*>(SM_alloc(dag->count * sizeof(unsigned int)));
  // Frees the order on each way out that does not hand it to the caller, such as the one that
  // reports a loop.
  const Zanth::ScopeExit release([&] {
    if (*sorted != order) SM_free(order);
  });
  int placed = 0;
  C::Loop found;
  std::vector<C::Visit> path;
  for (int i = 0; i < dag->count && !found.found; ++i) {
    if (dag->elements[i]->sorted != 0) continue;
    // Tells a finished search from one that never began. A loop overwrites it with a depth of 0 or
    // more, so kOffPath after the last round means that all visits ended well. In an empty graph
    // it stays 0, and the result is a count of 0 for both the order and the loop.
    found.start = C::kOffPath;
    C::PlaceAfterParents(dag->elements[i], path, order, placed, found);
  }
  if (found.start == C::kOffPath) {
    Zanth::Error::Check(placed == dag->count, "sort_count == dag->count", kSourceName, __LINE__);
    *sort_count = placed;
    *sorted = order;
    return;
  }
  *loop_count = found.end - found.start;
  *loop = C::LoopTags(*dag, found, *loop_count);
}

void DAG_debug_dag(DAG_s* dag) {
  for (int i = 0; i < dag->count; ++i) {
    const DAG_element_s& element = *dag->elements[i];
    ERROR_lprintf("node %d. node element = %u.\n", i, element.tag);
    for (int j = 0; j < element.parent_count; ++j) {
      ERROR_lprintf("\tparent object [%d] = %u\n", j, element.parents[j]->tag);
    }
  }
}

// Frees the graph's own arrays and elements. The data pointers stored with the links are not
// followed.
void DAG_delete_dag(DAG_s* dag) {
  for (int i = 0; i < dag->count; ++i) {
    SM_free(dag->elements[i]->parents);
    SM_free(dag->elements[i]->link_data);
    SM_free(dag->elements[i]);
  }
  SM_free(dag->elements);
  SM_free(dag);
}
