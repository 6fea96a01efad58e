#include "qelutils/core/skiplist.h"

#include <cstring>
#include <new>
#include <vector>

#include "containers/skiplist_storage.h"
#include "korv/compiler.h"
#include "korv/error.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "qelutils/core/cmem.h"

using namespace Zanth::Containers::SkipList;

namespace {

using Node = SKIPLIST_node_s;

constexpr int kMostLevels = SKIPLIST_LEVEL_SLOTS - 1;
constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15;

/// A fair coin: the top bit of Knuth's 64-bit linear congruential generator. Its state is kept
/// outside the lists, whose record has no room for it: one per thread, seeded alike, so that a run
/// repeats and lists on other threads never share it.
bool IsPromoted() {
  thread_local std::uint64_t state = kSeed;
  state = state * 6364136223846793005u + 1442695040888963407u;
  return state >> 63 == 0;
}

SKIPLIST_cmpr_t CompareLeadingIntegers(SKIPLIST_elem_s* a, SKIPLIST_elem_s* b) {
  std::int32_t left, right;
  std::memcpy(&left, a->key, sizeof left);
  std::memcpy(&right, b->key, sizeof right);
  return left < right ? SKIPLIST_LESS : left == right ? SKIPLIST_EQUAL : SKIPLIST_GREATER;
}

void* DropDuplicate(SKIPLIST_elem_s*, SKIPLIST_elem_s*, void*) { return nullptr; }

/// A search's way down through the levels.
class Descent {
 public:
  Descent(SKIPLIST_s& list, SKIPLIST_elem_s* sought)
      : m_compare(list.compare_function),
        m_sought(sought),
        m_node(&list.headers[list.levels - 1]) {}

  /// Passes the lesser keys of this level. Answers how the sought key compares with the next one,
  /// and SKIPLIST_GREATER at the level's end.
  SKIPLIST_cmpr_t WalkRight() {
    for (Node* next; (next = m_node->next) != nullptr; m_node = next) {
      // What stopped the walk one level up need not be compared again.
      if (next->element == m_stopper) return m_order;
      // The comparison waits on the next node's element and then on its key. Meanwhile the elements
      // of the nodes that the walk may compare with after it, to the right of the next node or
      // one or two levels below this one, are on their way into the cache.
      Warm(next->next);
      if (const Node* below = m_node->down; below != nullptr) {
        Warm(below->next);
        if (below->down != nullptr) Warm(below->down->next);
      }
      const SKIPLIST_cmpr_t order = m_compare(m_sought, next->element);
      if (order == SKIPLIST_GREATER) continue;
      m_stopper = next->element;
      return m_order = order;
    }
    return SKIPLIST_GREATER;
  }

  Node* Here() const { return m_node; }
  void StepDown() { m_node = m_node->down; }

 private:
  /// Fetches what comparing with `node` reads first, and what walking past it reads.
  static void Warm(const Node* node) {
    if (node == nullptr) return;
    Zanth::Prefetch(node->element);
    Zanth::Prefetch(node->next);
  }

  SKIPLIST_compare_fn_t m_compare;
  SKIPLIST_elem_s* m_sought;
  Node* m_node;
  const SKIPLIST_elem_s* m_stopper = nullptr;
  SKIPLIST_cmpr_t m_order = SKIPLIST_LESS;
};

void AddLevel(SKIPLIST_s& list) {
  if (list.levels == kMostLevels) return;
  const int top = list.levels++;
  list.threshold *= 2;
  ClearLevel(list, top);
  Node* tail = &list.headers[top];
  for (Node* node = list.headers[top - 1].next; node != nullptr; node = node->next) {
    if (IsPromoted()) tail = NewNode(list, node->element, tail, node);
  }
}

/// Links `element` behind the nodes that the last SKIPLIST_find left.
void Link(SKIPLIST_s& list, SKIPLIST_elem_s* element) {
  Node* below = nullptr;
  int level = 0;
  do {
    below = NewNode(list, element, list.update[level], below);
  } while (IsPromoted() && ++level < list.levels);
  ++list.count;
}

/// The nodes of one element: the highest of them, and how many there are.
struct Tower {
  Node* top = nullptr;
  int height = 0;
};

/// Takes out the first element whose key equals that of `element`; an empty tower when none does.
Tower Unlink(SKIPLIST_s& list, SKIPLIST_elem_s* element) {
  Tower tower;
  if (SKIPLIST_traverse(&list, element) != SKIPLIST_FOUND) return tower;
  const SKIPLIST_elem_s* target = list.update[0]->next->element;
  for (; tower.height < list.levels; ++tower.height) {
    Node* before = list.update[tower.height];
    if (before == nullptr || before->next == nullptr || before->next->element != target) break;
    tower.top = before->next;
    before->next = tower.top->next;
  }
  --list.count;
  return tower;
}

}  // namespace

void SKIPLIST_init(SKIPLIST_s** list, void* head_data, int key_size, SKIPLIST_compare_fn_t compare,
                   SKIPLIST_key_fn_t key, SKIPLIST_head_fn_t head,
                   SKIPLIST_duplicate_fn_t duplicate) {
  if (key_size < (compare != nullptr ? 1 : static_cast<int>(sizeof(std::int32_t)))) {
    ERROR_internal(kSourceName, __LINE__, "A skip list cannot have keys of %d bytes", key_size);
  }
  auto* made = new (SM_alloc(sizeof(SKIPLIST_s)))
      SKIPLIST_s{.key_size = key_size,
                 .compare_function = compare != nullptr ? compare : CompareLeadingIntegers,
                 .key_function = key,
                 .head_function = head,
                 .duplicate_function = duplicate != nullptr ? duplicate : DropDuplicate};
  Zanth::ScopeExit undo([made] { SKIPLIST_delete(made); });
  made->head = {SM_calloc(1, key_size), head_data};
  StartEmpty(*made, "SKIPLIST_init");
  if (head != nullptr) head(&made->head);
  undo.Dismiss();
  *list = made;
}

void SKIPLIST_delete(SKIPLIST_s* list) {
  if (list == nullptr) return;
  if (list->pool != nullptr) CMEM_private_delete_pool(list->pool, __LINE__, kSourceName);
  SM_free(list->head.key);
  SM_free(list);
}

void* SKIPLIST_add(SKIPLIST_s* list, void* data, void* key_source, void* context) {
  SKIPLIST_elem_s* element = NewElement(*list, data);
  if (!list->key_function(element, key_source)) return nullptr;
  if (list->count + 1 > list->threshold) AddLevel(*list);
  if (SKIPLIST_find(list, element) == SKIPLIST_FOUND) {
    void* verdict = list->duplicate_function(list->update[0]->element, element, context);
    if (verdict != data) return verdict;
  }
  Link(*list, element);
  ConsolidateIfWasteful(*list);
  return data;
}

void SKIPLIST_add_all(SKIPLIST_s* target, SKIPLIST_s* source, void* key_source, void* context) {
  // Gathered first, since the two may be one list.
  std::vector<void*> all_data;
  all_data.reserve(source->count);
  for (const Node* node = source->headers[0].next; node != nullptr; node = node->next) {
    all_data.push_back(node->element->data);
  }
  for (void* data : all_data) SKIPLIST_add(target, data, key_source, context);
}

SKIPLIST_elem_s* SKIPLIST_get_first(SKIPLIST_s* list) {
  const Node* first = list->headers[0].next;
  return first != nullptr ? first->element : nullptr;
}

SKIPLIST_place_t SKIPLIST_find(SKIPLIST_s* list, SKIPLIST_elem_s* element) {
  Descent descent(*list, element);
  for (int level = list->levels - 1; level >= 0; --level, descent.StepDown()) {
    if (descent.WalkRight() == SKIPLIST_EQUAL) {
      for (Node* node = descent.Here()->next; node != nullptr; node = node->down) {
        list->update[level--] = node;
      }
      return SKIPLIST_FOUND;
    }
    list->update[level] = descent.Here();
  }
  return SKIPLIST_NOT_FOUND;
}

SKIPLIST_place_t SKIPLIST_traverse(SKIPLIST_s* list, SKIPLIST_elem_s* element) {
  SKIPLIST_place_t place = SKIPLIST_NOT_TRAVERSED;
  Descent descent(*list, element);
  for (int level = list->levels - 1; level >= 0; --level, descent.StepDown()) {
    const SKIPLIST_cmpr_t order = descent.WalkRight();
    list->update[level] = order == SKIPLIST_LESS ? nullptr : descent.Here();
    if (order == SKIPLIST_EQUAL) place = SKIPLIST_FOUND;
  }
  return place;
}

void SKIPLIST_remove(SKIPLIST_s* list, SKIPLIST_elem_s* element) { Unlink(*list, element); }

void SKIPLIST_readd(SKIPLIST_s* list, SKIPLIST_elem_s* element, void* key_source) {
  const Tower tower = Unlink(*list, element);
  if (tower.top == nullptr) return;
  list->key_function(tower.top->element, key_source);
  SKIPLIST_find(list, tower.top->element);
  int level = tower.height;
  for (Node* node = tower.top; node != nullptr; node = node->down) {
    Node* before = list->update[--level];
    node->next = before->next;
    before->next = node;
  }
  ++list->count;
}

void SKIPLIST_remove_all(SKIPLIST_s* list) {
  CMEM_private_delete_pool(std::exchange(list->pool, nullptr), __LINE__, kSourceName);
  StartEmpty(*list, "SKIPLIST_remove_all");
}
