#include "solvers/amg_queue.h"

#include "korv/scope_exit.h"
#include "qelutils/core/skiplist.h"

namespace Zanth::Amg {
namespace {

struct Key {
  double priority;
  int index;
};

/// Never NaN, which would leave the queue without an order.
double Priority(const AMG_node_s& point) {
  const double coarse_share = point.strong_coarse_sum / point.row_sum;
  return std::isnan(coarse_share) ? point.measure : point.measure - coarse_share;
}

Key& KeyOf(SKIPLIST_elem_s* element) { return *static_cast<Key*>(element->key); }

SKIPLIST_cmpr_t CompareKeys(SKIPLIST_elem_s* first, SKIPLIST_elem_s* second) {
  const Key& a = KeyOf(first);
  const Key& b = KeyOf(second);
  if (a.priority != b.priority) return a.priority > b.priority ? SKIPLIST_LESS : SKIPLIST_GREATER;
  if (a.index != b.index) return a.index < b.index ? SKIPLIST_LESS : SKIPLIST_GREATER;
  return SKIPLIST_EQUAL;
}

bool FillKey(SKIPLIST_elem_s* element, void* source) {
  const auto& point = *static_cast<const AMG_node_s*>(source);
  KeyOf(element) = {Priority(point), point.index};
  return true;
}

void FillHeadKey(SKIPLIST_elem_s* head) { KeyOf(head) = {HUGE_VAL, -1}; }

}  // namespace

CandidateQueue::CandidateQueue(Points points) : m_filedUnder(points.size()) {
  SKIPLIST_init(&m_list, nullptr, sizeof(Key), CompareKeys, FillKey, FillHeadKey, nullptr);
  ScopeExit undo([this] { SKIPLIST_delete(m_list); });
  for (AMG_node_s& point : points) {
    if (point.measure <= 0) continue;
    SKIPLIST_add(m_list, &point, &point, nullptr);
    m_filedUnder[point.index] = Priority(point);
  }
  undo.Dismiss();
}

CandidateQueue::~CandidateQueue() { SKIPLIST_delete(m_list); }

AMG_node_s* CandidateQueue::TakeFirst() {
  const SKIPLIST_elem_s* first = SKIPLIST_get_first(m_list);
  if (first == nullptr) return nullptr;
  auto* point = static_cast<AMG_node_s*>(first->data);
  Remove(*point);
  return point;
}

void CandidateQueue::Remove(const AMG_node_s& point) {
  std::optional<double>& filed = m_filedUnder[point.index];
  if (!filed) return;
  Key key = {*filed, point.index};
  SKIPLIST_elem_s probe = {&key, nullptr};
  SKIPLIST_remove(m_list, &probe);
  filed.reset();
}

void CandidateQueue::Rekey(AMG_node_s& point) {
  std::optional<double>& filed = m_filedUnder[point.index];
  if (!filed) return;
  Key key = {*filed, point.index};
  SKIPLIST_elem_s probe = {&key, nullptr};
  SKIPLIST_readd(m_list, &probe, &point);
  filed = Priority(point);
}

}  // namespace Zanth::Amg
