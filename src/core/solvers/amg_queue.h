// The points of a level that may still become coarse points, the most wanted first.
#pragma once

#include <vector>

#include "solvers/amg_levels.h"

namespace Zanth::Amg {

/// What the coarsening reads and writes of a point, in one cache line. The choices wander over the
/// level, so each point that one touches is a fetch from memory: one line rather than the two or
/// three of its record. The sums and ends go back to the record when the level is split.
struct alignas(64) Candidate {
  double row_sum;
  double strong_coarse_sum;
  double coarse_column_sum;
  AMG_pair* row;
  int row_length;
  int index;
  int measure;
  int processed_end;
  int strong_end;
  int queued;  ///< Where the queue holds the point; the queue's own.
  bool coarse = false;
  bool dependent = false;  ///< Depends strongly on the point being chosen.
  bool promoted = false;   ///< Has a higher measure since that point was chosen.
};

using Candidates = std::span<Candidate>;

/// The first point has the highest priority and, among equals, the lowest index: every point is
/// unique in that order, so the points come out in one sequence alone. Most points keep their first
/// priority until they leave, so those wait in a list sorted once; a point whose priority changes
/// moves to a binary heap that knows where each point stands in it. The heap then holds only the
/// points near the last choices, and stays small enough to sift in the cache.
class CandidateQueue {
 public:
  /// Queues every point with a measure above 0.
  explicit CandidateQueue(Candidates points);

  /// Removes and answers the first point; null when there is none.
  Candidate* TakeFirst();

  /// These two leave a point that is not queued alone.
  void Remove(Candidate& point);
  void Rekey(Candidate& point);

 private:
  struct Entry {
    double priority;
    int index;
  };

  static bool Precedes(const Entry& a, const Entry& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.index < b.index;
  }

  /// The first waiting entry that is still waiting; null when there is none.
  const Entry* FirstWaiting();

  /// Puts `entry` at `position` and notes where it is.
  void Place(std::size_t position, const Entry& entry);
  void SiftUp(std::size_t position);
  void SiftDown(std::size_t position);
  void RemoveAt(std::size_t position);

  static constexpr int kNotQueued = -1;
  static constexpr int kWaiting = -2;

  /// A point's `queued` is its position in m_heap, kWaiting or kNotQueued.
  Candidates m_points;
  std::vector<Entry> m_waiting;  ///< In queue order; an entry whose point has left is passed over.
  std::size_t m_first_waiting = 0;
  std::vector<Entry> m_heap;
};

}  // namespace Zanth::Amg
