// The points of a level that may still become coarse points, the most wanted first.
#pragma once

#include <vector>

#include "solvers/amg_levels.h"

namespace Zanth::Amg {

/// The first point has the highest priority and, among equals, the lowest index: every point is
/// unique in that order, so the points come out in one sequence alone. Most points keep their first
/// priority until they leave, so those wait in a list sorted once; a point whose priority changes
/// moves to a binary heap that knows where each point stands in it. The heap then holds only the
/// points near the last choices, and stays small enough to sift in the cache.
class CandidateQueue {
 public:
  /// Queues every point with a measure above 0.
  explicit CandidateQueue(Points points);

  /// Removes and answers the first point; null when there is none.
  AMG_node_s* TakeFirst();

  /// These two leave a point that is not queued alone.
  void Remove(const AMG_node_s& point);
  void Rekey(const AMG_node_s& point);

 private:
  struct Entry {
    double priority;
    int index;
  };

  static bool Precedes(const Entry& a, const Entry& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.index < b.index;
  }

  /// Sorts the waiting list, whose entries stand in the order of their points.
  void SortWaiting();
  /// The first waiting entry that is still waiting; null when there is none.
  const Entry* FirstWaiting();

  /// Puts `entry` at `position` and notes where it is.
  void Place(std::size_t position, const Entry& entry);
  void SiftUp(std::size_t position);
  void SiftDown(std::size_t position);
  void RemoveAt(std::size_t position);

  static constexpr int kNotQueued = -1;
  static constexpr int kWaiting = -2;

  Points m_points;
  std::vector<Entry> m_waiting;  ///< In queue order; an entry whose point has left is passed over.
  std::size_t m_first_waiting = 0;
  std::vector<Entry> m_heap;
  std::vector<int> m_positions;  ///< Each point's position in m_heap, kWaiting or kNotQueued.
};

}  // namespace Zanth::Amg
