// Choosing the coarse points of a level: greedily, the one that most others depend on first.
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

bool IsStrong(const AMG_node_s& point, double entry) {
  return point.row_length > 1 &&
         std::fabs(entry) > kStrengthFactor * point.row_sum / point.row_length;
}

bool IsSettled(const AMG_node_s& point) {
  return point.strong_coarse_sum / point.row_sum >= kSettledShare;
}

/// Makes every point a fine one, whose measure is how many neighbours depend strongly on it.
void StartSplitting(Points points) {
  for (AMG_node_s& point : points) {
    point.strong_coarse_sum = point.coarse_column_sum = 0.0;
    point.partner = nullptr;
    point.processed_end = point.strong_end = 1;
    point.measure = 0;
    for (const AMG_pair& pair : OffDiagonal(point)) {
      const AMG_node_s& neighbor = points[pair.column];
      if (&neighbor != &point && IsStrong(neighbor, Entry(neighbor, point.index))) ++point.measure;
    }
  }
}

class Splitting {
 public:
  explicit Splitting(Points points) : m_points(points), m_queue(points), m_marks(points.size()) {}

  /// The coarse points in the order of their choice.
  std::vector<AMG_node_s*> Run() {
    std::vector<AMG_node_s*> chosen;
    while (AMG_node_s* point = m_queue.TakeFirst()) {
      if (point->row_length <= 1 || IsSettled(*point)) continue;
      Choose(*point);
      chosen.push_back(point);
    }
    return chosen;
  }

 private:
  struct Marks {
    bool coarse = false;
    bool dependent = false;  ///< In m_dependents.
    bool promoted = false;   ///< In m_promoted.
  };

  void Choose(AMG_node_s& coarse) {
    m_marks[coarse.index].coarse = true;
    coarse.strong_end = 1;
    for (int position = 1; position < coarse.row_length; ++position) {
      const AMG_pair pair = coarse.row[position];
      if (pair.column == coarse.index) continue;
      AMG_node_s& neighbor = m_points[pair.column];
      if (position >= coarse.processed_end) neighbor.coarse_column_sum += std::fabs(pair.value);
      Connect(neighbor, coarse);
    }

    for (AMG_node_s* dependent : m_dependents) {
      PromoteNeighbors(*dependent, coarse);
      IsSettled(*dependent) ? m_queue.Remove(*dependent) : m_queue.Rekey(*dependent);
    }
    for (AMG_node_s* point : m_promoted) m_queue.Rekey(*point);

    for (const AMG_node_s* point : m_dependents) m_marks[point->index].dependent = false;
    for (const AMG_node_s* point : m_promoted) m_marks[point->index].promoted = false;
    m_dependents.clear();
    m_promoted.clear();
  }

  /// Moves the entry for `coarse` in the row of `point` into the region where it now belongs.
  void Connect(AMG_node_s& point, const AMG_node_s& coarse) {
    const int position = FindColumn(point, coarse.index);
    if (position == point.row_length || position < point.processed_end) return;
    AMG_pair& processed = point.row[point.processed_end++];
    std::swap(point.row[position], processed);
    if (m_marks[point.index].coarse || !IsStrong(point, processed.value)) return;

    point.strong_coarse_sum += std::fabs(processed.value);
    --point.measure;
    std::swap(processed, point.row[point.strong_end++]);
    m_marks[point.index].dependent = true;
    m_dependents.push_back(&point);
  }

  /// The points that a likely fine point depends on become more wanted as coarse points.
  void PromoteNeighbors(const AMG_node_s& dependent, const AMG_node_s& coarse) {
    for (const AMG_pair& pair : OffDiagonal(dependent)) {
      Marks& marks = m_marks[pair.column];
      if (pair.column == coarse.index || marks.dependent) continue;
      if (!IsStrong(dependent, pair.value)) continue;
      ++m_points[pair.column].measure;
      if (!std::exchange(marks.promoted, true)) m_promoted.push_back(&m_points[pair.column]);
    }
  }

  const Points m_points;
  CandidateQueue m_queue;
  std::vector<Marks> m_marks;
  std::vector<AMG_node_s*> m_dependents;  ///< Depend strongly on the point being chosen.
  std::vector<AMG_node_s*> m_promoted;    ///< Have a higher measure since it was chosen.
};

}  // namespace
}  // namespace Zanth::Amg

void AMG__coarsen(AMG_s& solver, int level) {
  using namespace Zanth::Amg;
  const Points points = PointsOf(solver, level);
  StartSplitting(points);
  const std::vector<AMG_node_s*> chosen = Splitting(points).Run();

  CreatePoints(solver, level + 1, static_cast<int>(chosen.size()));
  for (AMG_node_s& partner : PointsOf(solver, level + 1)) {
    partner.origin = chosen[partner.index];
    partner.origin->partner = &partner;
  }
}
