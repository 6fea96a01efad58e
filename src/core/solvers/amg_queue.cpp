/*
 * Hands out the points of a level in falling order of priority while the caller changes the
 * priorities of points still queued. The constructor sorts the points with a measure above 0 into
 * a waiting list; Rekey moves a point from there to a binary heap, and TakeFirst compares the
 * fronts of the two. A point's `queued` says which of them holds it, so its list entry can simply
 * go stale. The queue keeps a view of the caller's points, which must outlive it, and a point's
 * index must be its place in that view.
 */
#include "solvers/amg_queue.h"

#include <algorithm>
#include <numeric>
#include <ranges>

namespace Zanth::Amg {
namespace {

/// Never NaN, which would leave the queue without an order.
double Priority(const Candidate& point) {
  // With no strong coarse sum and a row sum of 0 this is 0/0, and the measure alone counts. A
  // point of measure 5 with sums 1 and 4 gets 5 - 0.25 = 4.75.
  const double coarse_share = point.strong_coarse_sum / point.row_sum;
  return std::isnan(coarse_share) ? point.measure : point.measure - coarse_share;
}

}  // namespace

CandidateQueue::CandidateQueue(Candidates points) : m_points(points) {
  int lowest = 0, highest = 0;
  std::size_t count = 0;
  for (Candidate& point : points) {
    point.queued = point.measure > 0 ? kWaiting : kNotQueued;
    if (point.measure <= 0) continue;
    lowest = count == 0 ? point.measure : std::min(lowest, point.measure);
    highest = std::max(highest, point.measure);
    ++count;
  }
  // Before the first choice no point has a strong coarse sum, so each priority is the point's
  // measure, a small whole number: placing the points by their measures, each measure's in the
  // order of their indices, sorts the list in linear time.
  std::vector<std::size_t> starts(count == 0 ? 0 : static_cast<std::size_t>(highest - lowest) + 2);
  for (const Candidate& point : points) {
    // Counts go one slot late so that the running sum turns them into start positions. Measures 3,
    // 1, 3 count as 0, 2, 0, 1 and sum to 0, 2, 2, 3: the 3s start at slot 0, the 1 at slot 2.
    if (point.measure > 0) ++starts[highest - point.measure + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  m_waiting.resize(count);
  for (const Candidate& point : points) {
    if (point.measure > 0)
      m_waiting[starts[highest - point.measure]++] = {Priority(point), point.index};
  }
  if (!std::ranges::is_sorted(m_waiting, Precedes)) std::ranges::sort(m_waiting, Precedes);
}

const CandidateQueue::Entry* CandidateQueue::FirstWaiting() {
  while (m_first_waiting < m_waiting.size() &&
         m_points[m_waiting[m_first_waiting].index].queued != kWaiting) {
    ++m_first_waiting;
  }
  return m_first_waiting < m_waiting.size() ? &m_waiting[m_first_waiting] : nullptr;
}

Candidate* CandidateQueue::TakeFirst() {
  const Entry* waiting = FirstWaiting();
  if (waiting != nullptr && (m_heap.empty() || Precedes(*waiting, m_heap.front()))) {
    m_points[waiting->index].queued = kNotQueued;
    return &m_points[waiting->index];
  }
  if (m_heap.empty()) return nullptr;
  Candidate* first = &m_points[m_heap.front().index];
  RemoveAt(0);
  return first;
}

void CandidateQueue::Remove(Candidate& point) {
  int& position = point.queued;
  if (position == kWaiting) {
    position = kNotQueued;
  } else if (position != kNotQueued) {
    // RemoveAt takes the position by value, so it may overwrite `queued`, to which `position`
    // refers.
    RemoveAt(position);
  }
}

void CandidateQueue::Rekey(Candidate& point) {
  const int position = point.queued;
  if (position == kNotQueued) return;
  if (position == kWaiting) {
    m_heap.push_back({Priority(point), point.index});
    // SiftUp ends in Place, which sets `queued` to a heap position and so makes the old list entry
    // stale.
    SiftUp(m_heap.size() - 1);
    return;
  }
  const double priority = Priority(point);
  const bool rises = priority > m_heap[position].priority;
  m_heap[position].priority = priority;
  rises ? SiftUp(position) : SiftDown(position);
}

void CandidateQueue::Place(std::size_t position, const Entry& entry) {
  m_heap[position] = entry;
  m_points[entry.index].queued = static_cast<int>(position);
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
  m_points[m_heap[position].index].queued = kNotQueued;
  const Entry last = m_heap.back();
  m_heap.pop_back();
  if (position == m_heap.size()) return;
  Place(position, last);
  SiftUp(position);
  // The last entry may come from another branch and belong above or below the gap. At most one of
  // the two sifts moves it, and `queued` tells where the first one left it.
  SiftDown(m_points[last.index].queued);
}

}  // namespace Zanth::Amg
