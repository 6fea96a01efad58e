// The steps of the multigrid solver. Each takes the number of the finer level that it works on.
#pragma once

#include <cmath>
#include <span>

#include "qelutils/core/amg.h"

/// One Gauss-Seidel sweep. Answers the root mean square of the points' largest corrections.
double AMG__relax(AMG_s& solver, int level);

/// Splits the level into coarse and fine points, and makes the points of the next level.
void AMG__coarsen(AMG_s& solver, int level);

/// Gives the next level its rows: restriction times matrix times interpolation.
void AMG__build_coarse_matrix(AMG_s& solver, int level);

/// Works out, once the level is coarsened, what each point passes to the next level and takes
/// from it, so that the cycles only add up.
void AMG__make_transfers(AMG_s& solver, int level);

/// Makes the level's residual the right-hand side of the next, whose solution starts at zero.
void AMG__restrict(AMG_s& solver, int level);

/// Adds the next level's solution to this one's.
void AMG__prolongate(AMG_s& solver, int level);

namespace Zanth::Amg {

/// A weighted part of the values of one point of the next level: its b or its x.
struct Share {
  static constexpr int kEnd = -1;

  double weight;
  int point;  ///< On the next level; kEnd marks the end of a point's shares.
};

/// Where the row of a point lies. The sweeps find the rows of a level in an array of these, in the
/// order of the points, rather than in the points' records.
struct RowRef {
  AMG_pair* pairs;
  int length;
};

/// The solver's record with what it keeps beside it; AMG_create makes one of these.
struct Solver {
  AMG_s record;
  RowRef* rows[AMG_MAX_LEVELS];
  /// Per level, point after point, in the order of their rows: where each point's residual goes,
  /// and what makes up each point's correction. A point's shares end with a null.
  Share* restriction[AMG_MAX_LEVELS];
  Share* interpolation[AMG_MAX_LEVELS];
};

inline Solver& SolverOf(AMG_s& record) { return *reinterpret_cast<Solver*>(&record); }

using Points = std::span<AMG_node_s>;
using Pairs = std::span<AMG_pair>;

inline Points PointsOf(const AMG_s& solver, int level) {
  return Points(solver.levels[level], solver.counts[level]);
}

// These read the row of a point's record or of anything else that has its row and length.

template <class Point>
Pairs Row(const Point& point) {
  return Pairs(point.row, point.row_length);
}

template <class Point>
double Diagonal(const Point& point) {
  return point.row_length > 0 ? point.row[0].value : 0.0;
}

template <class Point>
Pairs OffDiagonal(const Point& point) {
  return point.row_length > 0 ? Row(point).subspan(1) : Pairs();
}

inline Pairs StrongCoarseConnections(const AMG_node_s& point) {
  return Pairs(point.row + 1, point.strong_end - 1);
}

/// The position of `column` in the point's row; the row's length when it is absent.
template <class Point>
int FindColumn(const Point& point, int column) {
  int position = 0;
  while (position < point.row_length && point.row[position].column != column) ++position;
  return position;
}

template <class Point>
double Entry(const Point& point, int column) {
  const int position = FindColumn(point, column);
  return position < point.row_length ? point.row[position].value : 0.0;
}

/// The index of the partner of `point` among the points of the next level, `coarse`, found
/// without a visit to the partner.
inline int PartnerIndex(const AMG_node_s& point, Points coarse) {
  return static_cast<int>(point.partner - coarse.data());
}

/// Gives `point` its row and adds that to the sums of the level's `points`.
inline void SetRow(Points points, AMG_node_s& point, Pairs row) {
  point.row = row.data();
  point.row_length = static_cast<int>(row.size());
  point.row_sum = 0.0;
  for (const AMG_pair& pair : OffDiagonal(point)) {
    point.row_sum += std::fabs(pair.value);
    points[pair.column].column_sum += std::fabs(pair.value);
  }
}

/// Makes the `count` points of a level, without rows. Their x, b and r each lie in one array, point
/// after point, so a column finds its values without a visit to its point.
void CreatePoints(AMG_s& solver, int level, int count);

}  // namespace Zanth::Amg
