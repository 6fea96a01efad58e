// The points of a level that may still become coarse points, the most wanted first.
#pragma once

#include <vector>

#include "solvers/amg_levels.h"

namespace Zanth::Amg {

/// A binary heap that knows where each point stands in it, so that a point whose priority changed
/// moves without a search. The first point has the highest priority and, among equals, the lowest
/// index: every point is unique in that order, so the points come out in one sequence alone.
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

  /// Puts `entry` at `position` and notes where it is.
  void Place(std::size_t position, const Entry& entry);
  void SiftUp(std::size_t position);
  void SiftDown(std::size_t position);
  void RemoveAt(std::size_t position);

  static constexpr int kNotQueued = -1;

  Points m_points;
  std::vector<Entry> m_heap;
  std::vector<int> m_positions;  ///< Each point's position in m_heap, or kNotQueued.
};

}  // namespace Zanth::Amg
