// The points of a level that may still become coarse points, the most wanted first.
#pragma once

#include <optional>
#include <vector>

#include "solvers/amg_levels.h"

struct SKIPLIST_s;

namespace Zanth::Amg {

class CandidateQueue {
 public:
  /// Queues every point with a measure above 0.
  explicit CandidateQueue(Points points);
  CandidateQueue(const CandidateQueue&) = delete;
  CandidateQueue& operator=(const CandidateQueue&) = delete;
  ~CandidateQueue();

  /// Removes and answers the first point; null when there is none.
  AMG_node_s* TakeFirst();

  /// These two leave a point that is not queued alone.
  void Remove(const AMG_node_s& point);
  void Rekey(AMG_node_s& point);

 private:
  SKIPLIST_s* m_list = nullptr;
  /// The priority under which each queued point is filed. The point itself has changed by the time
  /// it has to be found again.
  std::vector<std::optional<double>> m_filedUnder;
};

}  // namespace Zanth::Amg
