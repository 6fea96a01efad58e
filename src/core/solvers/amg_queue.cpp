#include "solvers/amg_queue.h"

namespace Zanth::Amg {
namespace {

/// Never NaN, which would leave the queue without an order.
double Priority(const AMG_node_s& point) {
  const double coarse_share = point.strong_coarse_sum / point.row_sum;
  return std::isnan(coarse_share) ? point.measure : point.measure - coarse_share;
}

}  // namespace

CandidateQueue::CandidateQueue(Points points)
    : m_points(points), m_positions(points.size(), kNotQueued) {
  for (const AMG_node_s& point : points) {
    if (point.measure <= 0) continue;
    m_positions[point.index] = static_cast<int>(m_heap.size());
    m_heap.push_back({Priority(point), point.index});
  }
  for (std::size_t position = m_heap.size() / 2; position-- > 0;) SiftDown(position);
}

AMG_node_s* CandidateQueue::TakeFirst() {
  if (m_heap.empty()) return nullptr;
  AMG_node_s* first = &m_points[m_heap.front().index];
  RemoveAt(0);
  return first;
}

void CandidateQueue::Remove(const AMG_node_s& point) {
  const int position = m_positions[point.index];
  if (position != kNotQueued) RemoveAt(position);
}

void CandidateQueue::Rekey(const AMG_node_s& point) {
  const int position = m_positions[point.index];
  if (position == kNotQueued) return;
  const double priority = Priority(point);
  const bool rises = priority > m_heap[position].priority;
  m_heap[position].priority = priority;
  rises ? SiftUp(position) : SiftDown(position);
}

void CandidateQueue::Place(std::size_t position, const Entry& entry) {
  m_heap[position] = entry;
  m_positions[entry.index] = static_cast<int>(position);
}

void CandidateQueue::SiftUp(std::size_t position) {
  const Entry moving = m_heap[position];
  while (position > 0) {
    const std::size_t parent = (position - 1) / 2;
    if (!Precedes(moving, m_heap[parent])) break;
    Place(position, m_heap[parent]);
    position = parent;
  }
  Place(position, moving);
}

void CandidateQueue::SiftDown(std::size_t position) {
  const Entry moving = m_heap[position];
  for (std::size_t child; (child = 2 * position + 1) < m_heap.size(); position = child) {
    if (child + 1 < m_heap.size() && Precedes(m_heap[child + 1], m_heap[child])) ++child;
    if (!Precedes(m_heap[child], moving)) break;
    Place(position, m_heap[child]);
  }
  Place(position, moving);
}

void CandidateQueue::RemoveAt(std::size_t position) {
  m_positions[m_heap[position].index] = kNotQueued;
  const Entry last = m_heap.back();
  m_heap.pop_back();
  if (position == m_heap.size()) return;
  Place(position, last);
  SiftUp(position);
  SiftDown(m_positions[last.index]);
}

}  // namespace Zanth::Amg
