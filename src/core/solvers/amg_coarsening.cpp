// Choosing the coarse points of a level: greedily, the one that most others depend on first.
#include <algorithm>
#include <utility>
#include <vector>

#include "solvers/amg_levels.h"
#include "solvers/amg_queue.h"

namespace Zanth::Amg {
namespace {

/// An entry is strong above this fraction of its row's sum per entry.
constexpr double kStrengthFactor = 0.5;

/// A point with this share of its row sum on strong coarse neighbours can be interpolated.
constexpr double kSettledShare = 0.25;

bool IsStrong(const Candidate& point, double entry) {
  return point.row_length > 1 &&
         std::fabs(entry) > kStrengthFactor * point.row_sum / point.row_length;
}

bool IsSettled(const Candidate& point) {
  return point.strong_coarse_sum / point.row_sum >= kSettledShare;
}

/// Gives each point its measure: for each entry of its row after the diagonal, 1 when the point of
/// that column depends strongly on it, by the first entry for it in that point's row. The rows are
/// read once, each point's dependents gathered first, rather than the row of each neighbour
/// searched for the point.
void CountStrongDependents(std::vector<Candidate>& points) {
  constexpr int kNone = -1;
  const std::size_t count = points.size();
  // For each point, the points that depend strongly on it, as one list after the other.
  std::vector<int> starts(count + 1, 0);
  std::vector<int> last_row(count, kNone);
  const auto for_each_strong = [&](const auto& visit) {
    for (const Candidate& dependent : points) {
      for (const AMG_pair& pair : Row(dependent)) {
        if (std::exchange(last_row[pair.column], dependent.index) == dependent.index) continue;
        if (pair.column != dependent.index && IsStrong(dependent, pair.value)) {
          visit(pair.column, dependent.index);
        }
      }
    }
    std::ranges::fill(last_row, kNone);
  };
  for_each_strong([&](int point, int) { ++starts[point + 1]; });
  for (std::size_t point = 0; point < count; ++point) starts[point + 1] += starts[point];
  std::vector<int> dependents(static_cast<std::size_t>(starts[count]));
  std::vector<int> filled(starts.begin(), starts.end() - 1);
  for_each_strong([&](int point, int dependent) { dependents[filled[point]++] = dependent; });

  // A neighbour that stands in a row more than once counts each time.
  std::vector<int> times(count, 0);
  for (Candidate& point : points) {
    for (const AMG_pair& pair : OffDiagonal(point)) {
      if (pair.column != point.index) ++times[pair.column];
    }
    for (int at = starts[point.index]; at < starts[point.index + 1]; ++at) {
      point.measure += times[dependents[at]];
    }
    for (const AMG_pair& pair : OffDiagonal(point)) times[pair.column] = 0;
  }
}

/// The level's points as candidates, every one a fine point whose measure is how many neighbours
/// depend strongly on it.
std::vector<Candidate> StartSplitting(Points points) {
  std::vector<Candidate> candidates(points.size());
  for (AMG_node_s& point : points) {
    point.partner = nullptr;
    candidates[point.index] = {.row_sum = point.row_sum,
                               .strong_coarse_sum = 0.0,
                               .coarse_column_sum = 0.0,
                               .row = point.row,
                               .row_length = point.row_length,
                               .index = point.index,
                               .measure = 0,
                               .processed_end = 1,
                               .strong_end = 1,
                               .queued = 0};
  }
  CountStrongDependents(candidates);
  return candidates;
}

/// Hands the sums and ends of the split back to the points' records.
void FinishSplitting(Points points, const std::vector<Candidate>& candidates) {
  for (AMG_node_s& point : points) {
    const Candidate& candidate = candidates[point.index];
    point.strong_coarse_sum = candidate.strong_coarse_sum;
    point.coarse_column_sum = candidate.coarse_column_sum;
    point.measure = candidate.measure;
    point.processed_end = candidate.processed_end;
    point.strong_end = candidate.strong_end;
  }
}

class Splitting {
 public:
  explicit Splitting(Candidates points) : m_points(points), m_queue(points) {}

  /// The indices of the coarse points in the order of their choice.
  std::vector<int> Run() {
    std::vector<int> chosen;
    while (Candidate* point = m_queue.TakeFirst()) {
      if (point->row_length <= 1 || IsSettled(*point)) continue;
      Choose(*point);
      chosen.push_back(point->index);
    }
    return chosen;
  }

 private:
  void Choose(Candidate& coarse) {
    coarse.coarse = true;
    coarse.strong_end = 1;
    for (int position = 1; position < coarse.row_length; ++position) {
      const AMG_pair pair = coarse.row[position];
      if (pair.column == coarse.index) continue;
      Candidate& neighbor = m_points[pair.column];
      if (position >= coarse.processed_end) neighbor.coarse_column_sum += std::fabs(pair.value);
      Connect(neighbor, coarse);
    }

    for (Candidate* dependent : m_dependents) {
      PromoteNeighbors(*dependent, coarse);
      IsSettled(*dependent) ? m_queue.Remove(*dependent) : m_queue.Rekey(*dependent);
    }
    for (Candidate* point : m_promoted) m_queue.Rekey(*point);

    for (Candidate* point : m_dependents) point->dependent = false;
    for (Candidate* point : m_promoted) point->promoted = false;
    m_dependents.clear();
    m_promoted.clear();
  }

  /// Moves the entry for `coarse` in the row of `point` into the region where it now belongs.
  void Connect(Candidate& point, const Candidate& coarse) {
    const int position = FindColumn(point, coarse.index);
    if (position == point.row_length || position < point.processed_end) return;
    AMG_pair& processed = point.row[point.processed_end++];
    std::swap(point.row[position], processed);
    if (point.coarse || !IsStrong(point, processed.value)) return;

    point.strong_coarse_sum += std::fabs(processed.value);
    --point.measure;
    std::swap(processed, point.row[point.strong_end++]);
    point.dependent = true;
    m_dependents.push_back(&point);
  }

  /// The points that a likely fine point depends on become more wanted as coarse points.
  void PromoteNeighbors(const Candidate& dependent, const Candidate& coarse) {
    for (const AMG_pair& pair : OffDiagonal(dependent)) {
      Candidate& neighbor = m_points[pair.column];
      if (pair.column == coarse.index || neighbor.dependent) continue;
      if (!IsStrong(dependent, pair.value)) continue;
      ++neighbor.measure;
      if (!std::exchange(neighbor.promoted, true)) m_promoted.push_back(&neighbor);
    }
  }

  const Candidates m_points;
  CandidateQueue m_queue;
  std::vector<Candidate*> m_dependents;  ///< Depend strongly on the point being chosen.
  std::vector<Candidate*> m_promoted;    ///< Have a higher measure since it was chosen.
};

}  // namespace
}  // namespace Zanth::Amg

void AMG__coarsen(AMG_s& solver, int level) {
  using namespace Zanth::Amg;
  const Points points = PointsOf(solver, level);
  std::vector<Candidate> candidates = StartSplitting(points);
  const std::vector<int> chosen = Splitting(candidates).Run();
  FinishSplitting(points, candidates);

  CreatePoints(solver, level + 1, static_cast<int>(chosen.size()));
  for (AMG_node_s& partner : PointsOf(solver, level + 1)) {
    partner.origin = &points[chosen[partner.index]];
    partner.origin->partner = &partner;
  }
}
