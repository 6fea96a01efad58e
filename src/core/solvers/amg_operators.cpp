// The linear operators of the multigrid solver: relaxation, the transfers between two levels, and
// the coarse matrix that they imply.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "pool_blocks.h"
#include "solvers/amg_levels.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "amg";

using namespace Zanth::Amg;

namespace {

constexpr double kSmallestCorrection = 1e-19;
constexpr double kSmallestCoarseColumnSum = 1e-10;

/// The most pairs, diagonal included, in a row of a coarse level.
constexpr std::size_t kMostCoarseRowPairs = 100;

/// The sum of the products of `pairs` with `x`, whose values lie `stride` apart.
double Product(Pairs pairs, const double* x, int stride) {
  double sum = 0.0;
  for (const AMG_pair& pair : pairs) sum += pair.value * x[pair.column * stride];
  return sum;
}

void AddScaled(double factor, const double* from, int count, double* to) {
  for (int k = 0; k < count; ++k) to[k] += factor * from[k];
}

/// What share of a coarse neighbour's correction a fine point takes; `entry` is in the fine row.
double InterpolationWeight(const AMG_node_s& fine, double entry) {
  return -entry * fine.row_sum / (fine.strong_coarse_sum * Diagonal(fine));
}

/// What share of its residual a fine point passes on; `entry` is in the coarse neighbour's row.
double RestrictionWeight(const AMG_node_s& fine, double entry) {
  const double weight = -(entry / Diagonal(fine));
  if (!(fine.coarse_column_sum > kSmallestCoarseColumnSum)) return weight;
  return weight * (fine.column_sum / fine.coarse_column_sum);
}

/// Rows with no more terms than this are summed term by term, whatever their length.
constexpr std::size_t kFewTerms = 1000;

/// Sums up the rows of a coarse level, one at a time. Columns keep the order they first appear in.
/// A row that fits its limit is summed as the product of restriction, matrix and interpolation,
/// term by term. So is a longer one of few terms; one of many, from the finer rows times the
/// interpolation, each made once, which is the same product added in another order and costs far
/// less when rows are long.
class CoarseRowBuilder {
 public:
  /// `interpolation` holds the shares of the finer level's points, point after point.
  CoarseRowBuilder(Points finer, std::size_t column_count, const Share* interpolation)
      : m_finer(finer),
        m_positions(column_count, kAbsent),
        m_product_starts(finer.size(), kAbsent),
        m_product_lengths(finer.size()) {
    m_interpolation_starts.reserve(finer.size() + 1);
    const Share* share = interpolation;
    for (std::size_t point = 0; point <= finer.size(); ++point) {
      m_interpolation_starts.push_back(share);
      if (point == finer.size()) break;
      while (share->point != Share::kEnd) ++share;
      ++share;
    }
  }

  /// The row of the coarse point `index`, which stands for `origin`, held to kMostCoarseRowPairs
  /// pairs; valid until the next call.
  Pairs Build(int index, const AMG_node_s& origin) {
    if (TermsAtMost(origin, kFewTerms)) {
      SumTermByTerm(index, origin);
    } else {
      // The products hold the columns of the full row, so their sum tells whether it fits.
      SumProducts(index, origin);
      if (m_row.size() <= kMostCoarseRowPairs) SumTermByTerm(index, origin);
    }
    ForgetPositions();
    LumpSmallestEntries();
    return m_row;
  }

 private:
  static constexpr int kAbsent = -1;

  void SumTermByTerm(int index, const AMG_node_s& origin) {
    ForgetPositions();
    m_row.clear();
    Add(index, 0.0);
    AddFinerRow(origin, 1.0);
    for (const AMG_pair& pair : Row(origin).subspan(origin.processed_end)) {
      const AMG_node_s& neighbor = m_finer[pair.column];
      AddFinerRow(neighbor, RestrictionWeight(neighbor, pair.value));
    }
  }

  void SumProducts(int index, const AMG_node_s& origin) {
    m_row.clear();
    Add(index, 0.0);
    AddProduct(origin.index, 1.0);
    for (const AMG_pair& pair : Row(origin).subspan(origin.processed_end)) {
      AddProduct(pair.column, RestrictionWeight(m_finer[pair.column], pair.value));
    }
  }

  void ForgetPositions() {
    for (const AMG_pair& pair : m_row) m_positions[pair.column] = kAbsent;
  }

  std::size_t ShareCount(int point) const {
    return static_cast<std::size_t>(m_interpolation_starts[point + 1] -
                                    m_interpolation_starts[point]) -
           1;
  }

  /// Whether the row of `origin`'s partner sums at most `most` terms.
  bool TermsAtMost(const AMG_node_s& origin, std::size_t most) const {
    std::size_t terms = 0;
    const auto count = [&](const AMG_node_s& point) {
      for (const AMG_pair& pair : Row(point)) terms += ShareCount(pair.column);
    };
    count(origin);
    for (const AMG_pair& pair : Row(origin).subspan(origin.processed_end)) {
      count(m_finer[pair.column]);
      if (terms > most) return false;
    }
    return terms <= most;
  }

  /// The row of a point of the finer level times the interpolation, columns in the order that
  /// they first appear; made the first time it is asked for.
  Pairs Product(int point) {
    if (m_product_starts[point] == kAbsent) {
      const std::size_t start = m_products.size();
      m_product_starts[point] = static_cast<long>(start);
      if (m_product_positions.empty()) m_product_positions.assign(m_positions.size(), kAbsent);
      for (const AMG_pair& pair : Row(m_finer[point])) {
        for (const Share* share = m_interpolation_starts[pair.column]; share->point != Share::kEnd;
             ++share) {
          int& position = m_product_positions[share->point];
          if (position == kAbsent) {
            position = static_cast<int>(m_products.size() - start);
            m_products.push_back({0.0, share->point});
          }
          m_products[start + position].value += share->weight * pair.value;
        }
      }
      for (std::size_t i = start; i < m_products.size(); ++i) {
        m_product_positions[m_products[i].column] = kAbsent;
      }
      m_product_lengths[point] = static_cast<int>(m_products.size() - start);
    }
    return Pairs(m_products).subspan(m_product_starts[point], m_product_lengths[point]);
  }

  void AddProduct(int point, double weight) {
    for (const AMG_pair& pair : Product(point)) Add(pair.column, weight * pair.value);
  }

  /// Adds a row of the finer level, each of its points written in terms of the coarse ones: a
  /// coarse point by its partner with weight 1, a fine one by its interpolation.
  void AddFinerRow(const AMG_node_s& source, double weight) {
    for (const AMG_pair& pair : Row(source)) {
      for (const Share* share = m_interpolation_starts[pair.column]; share->point != Share::kEnd;
           ++share) {
        Add(share->point, share->weight * weight * pair.value);
      }
    }
  }

  void Add(int column, double value) {
    int& position = m_positions[column];
    if (position == kAbsent) {
      position = static_cast<int>(m_row.size());
      m_row.push_back({0.0, column});
    }
    m_row[position].value += value;
  }

  /// Keeps a row that is too long to its largest off-diagonal entries, in their order, and adds the
  /// others to its diagonal. The row's sum stays, so a constant is mapped as before; without the
  /// limit, the rows of a three-dimensional system grow level by level until each holds most of
  /// its level, and a coarse row, which sums its neighbours' rows, then costs the square of it.
  void LumpSmallestEntries() {
    constexpr std::size_t kLength = kMostCoarseRowPairs;
    if (m_row.size() <= kLength) return;
    m_order.resize(m_row.size() - 1);
    std::iota(m_order.begin(), m_order.end(), 1);
    // Equal sizes go by position, so that the rows never depend on how the sort breaks ties.
    const auto larger = [&](int a, int b) {
      const double size_a = std::fabs(m_row[a].value), size_b = std::fabs(m_row[b].value);
      return size_a != size_b ? size_a > size_b : a < b;
    };
    std::nth_element(m_order.begin(), m_order.begin() + (kLength - 1), m_order.end(), larger);
    for (auto dropped = m_order.begin() + (kLength - 1); dropped != m_order.end(); ++dropped) {
      m_row[*dropped].column = kAbsent;
    }
    for (const AMG_pair& pair : m_row) {
      if (pair.column == kAbsent) m_row[0].value += pair.value;
    }
    std::erase_if(m_row, [](const AMG_pair& pair) { return pair.column == kAbsent; });
  }

  const Points m_finer;
  std::vector<int> m_order;
  std::vector<const Share*> m_interpolation_starts;  ///< Where each finer point's shares begin.
  std::vector<int> m_positions;                      ///< Where each column stands in m_row.
  std::vector<AMG_pair> m_row;
  // The products of finer rows with the interpolation, one after the other, and where each lies.
  std::vector<AMG_pair> m_products;
  std::vector<long> m_product_starts;
  std::vector<int> m_product_lengths;
  std::vector<int> m_product_positions;  ///< Where each column stands in the product being made.
};

Pairs RowAt(const RowRef* rows, int point) { return Pairs(rows[point].pairs, rows[point].length); }

/// The correction of a value `x` towards `quotient`; exact zero when it is too small to apply.
double Correction(double quotient, double x) {
  const double correction = quotient - x;
  return std::fabs(correction) < kSmallestCorrection ? 0.0 : correction;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

/// A sweep for one right-hand side; answers the sum of the squared corrections. Each point's update
/// waits for its predecessor's, so the value just written is taken from a register rather than
/// read back. Mostly the new value is the quotient itself, the correction having been exact; then
/// the next point goes on with the quotient while the correction is still being added, and a
/// predicted branch makes up for the rare other case.
double SweepOne(const RowRef* rows, int count, double* x, const double* b) {
  double squares = 0.0, previous = 0.0;
  for (int i = 0; i < count; ++i) {
    const Pairs row = RowAt(rows, i);
    double sum = 0.0, diagonal = 0.0;
    if (!row.empty()) {
      diagonal = row[0].value;
      for (const AMG_pair& pair : row.subspan(1)) {
        sum += pair.value * (pair.column == i - 1 ? previous : x[pair.column]);
      }
    }
    const double quotient = (b[i] - sum) / diagonal;
    const double correction = Correction(quotient, x[i]);
    if (correction != 0.0) x[i] += correction;
    previous = SameBits(x[i], quotient) ? quotient : x[i];
    squares += correction * correction;
  }
  return squares;
}

double SweepMany(const RowRef* rows, int count, int m, double* x, const double* b) {
  double squares = 0.0;
  for (int i = 0; i < count; ++i) {
    const Pairs row = RowAt(rows, i);
    const double diagonal = row.empty() ? 0.0 : row[0].value;
    const Pairs off_diagonal = row.empty() ? row : row.subspan(1);
    double largest = 0.0;
    for (int k = 0; k < m; ++k) {
      const double correction =
          Correction((b[i * m + k] - Product(off_diagonal, x + k, m)) / diagonal, x[i * m + k]);
      const double size = std::fabs(correction);
      if (size == 0.0) continue;
      x[i * m + k] += correction;
      if (size > largest || std::isnan(size)) largest = size;
    }
    squares += largest * largest;
  }
  return squares;
}

}  // namespace

double AMG__relax(AMG_s& solver, int level) {
  const int count = solver.counts[level];
  if (count == 0) return 0.0;
  const int m = solver.right_hand_side_count;
  const RowRef* rows = SolverOf(solver).rows[level];
  const AMG_node_s& first = solver.levels[level][0];
  const double squares = m == 1 ? SweepOne(rows, count, first.x, first.b)
                                : SweepMany(rows, count, m, first.x, first.b);
  return std::sqrt(squares / static_cast<double>(count));
}

namespace {

/// The rows of a level are built out of order in blocks of this many pairs, or of one row when it
/// is longer.
constexpr std::size_t kBlockPairs = 1 << 16;

/// Keeps rows in blocks that never move, for as long as it lives.
class RowBuffer {
 public:
  Pairs Keep(Pairs row) {
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < row.size()) {
      m_blocks.emplace_back().reserve(std::max(row.size(), kBlockPairs));
    }
    std::vector<AMG_pair>& block = m_blocks.back();
    const std::size_t start = block.size();
    block.insert(block.end(), row.begin(), row.end());
    return Pairs(block).subspan(start);
  }

 private:
  std::vector<std::vector<AMG_pair>> m_blocks;
};

}  // namespace

void AMG__build_coarse_matrix(AMG_s& solver, int level) {
  const Points coarse = PointsOf(solver, level + 1);
  CoarseRowBuilder builder(PointsOf(solver, level), coarse.size(),
                           SolverOf(solver).interpolation[level]);
  RowRef*& rows = SolverOf(solver).rows[level + 1];
  rows = Zanth::Pool::Allocate<RowRef>(kSourceName, solver.pool, static_cast<int>(coarse.size()));
  // The coarse points stand in the order of their choice, which wanders over the finer level; in
  // the order of the finer points that they stand for, each row reads what the last one read. The
  // sweeps read the rows in the order of the coarse points, so they are stored in that order, all
  // in one block of the pool that is as large as they are.
  RowBuffer built;
  std::vector<Pairs> built_rows(coarse.size());
  std::size_t total = 0;
  for (const AMG_node_s& origin : PointsOf(solver, level)) {
    if (origin.partner == nullptr) continue;
    const int index = PartnerIndex(origin, coarse);
    built_rows[index] = built.Keep(builder.Build(index, origin));
    total += built_rows[index].size();
  }
  AMG_pair* stored = total == 0 ? nullptr
                                : Zanth::Pool::Allocate<AMG_pair>(kSourceName, solver.pool,
                                                                  static_cast<int>(total));
  for (AMG_node_s& point : coarse) {
    const Pairs row = built_rows[point.index];
    std::ranges::copy(row, stored);
    SetRow(coarse, point, Pairs(stored, row.size()));
    stored += row.size();
    rows[point.index] = {point.row, point.row_length};
  }
}

namespace {

/// Writes the shares of a level's points, point after point, into a block of the pool.
class ShareList {
 public:
  ShareList(CMEM_pool_s* pool, std::size_t count)
      : m_shares(Zanth::Pool::Allocate<Share>(kSourceName, pool, static_cast<int>(count))),
        m_next(m_shares) {}

  void Add(double weight, int point) { *m_next++ = {weight, point}; }
  void EndPoint() { *m_next++ = {0.0, Share::kEnd}; }
  Share* shares() const { return m_shares; }

 private:
  Share* m_shares;
  Share* m_next;
};

bool IsCoarse(const AMG_node_s& point) { return point.partner != nullptr; }

/// How many shares the restriction and the interpolation of a level's points take.
std::pair<std::size_t, std::size_t> CountShares(Points points) {
  std::size_t restriction = 0, interpolation = 0;
  for (const AMG_node_s& point : points) {
    if (IsCoarse(point)) {
      ++restriction;
      ++interpolation;
    } else {
      restriction += std::ranges::count_if(
          OffDiagonal(point), [&](const AMG_pair& pair) { return IsCoarse(points[pair.column]); });
    }
    interpolation += StrongCoarseConnections(point).size();
    ++restriction;
    ++interpolation;
  }
  return {restriction, interpolation};
}

/// Adds the values of the next level's points, `coarse`, weighted by each share, to `to`; answers
/// where the next point's shares begin.
const Share* AddShares(const Share* share, const double* coarse, int count, double* to) {
  for (; share->point != Share::kEnd; ++share) {
    AddScaled(share->weight, coarse + share->point * count, count, to);
  }
  return share + 1;
}

/// Adds `from`, weighted by each share, to the values of the next level's points, `coarse`;
/// answers where the next point's shares begin.
const Share* SpreadShares(const Share* share, const double* from, int count, double* coarse) {
  for (; share->point != Share::kEnd; ++share) {
    AddScaled(share->weight, from, count, coarse + share->point * count);
  }
  return share + 1;
}

// The same two for one right-hand side.
const Share* AddShares(const Share* share, const double* coarse, double* to) {
  for (; share->point != Share::kEnd; ++share) *to += share->weight * coarse[share->point];
  return share + 1;
}

const Share* SpreadShares(const Share* share, double from, double* coarse) {
  for (; share->point != Share::kEnd; ++share) coarse[share->point] += share->weight * from;
  return share + 1;
}

}  // namespace

void AMG__make_transfers(AMG_s& solver, int level) {
  const Points points = PointsOf(solver, level);
  const Points coarse = PointsOf(solver, level + 1);
  const auto [restriction_count, interpolation_count] = CountShares(points);
  ShareList restriction(solver.pool, restriction_count);
  ShareList interpolation(solver.pool, interpolation_count);
  for (const AMG_node_s& point : points) {
    if (IsCoarse(point)) {
      restriction.Add(1.0, PartnerIndex(point, coarse));
      interpolation.Add(1.0, PartnerIndex(point, coarse));
    } else {
      for (const AMG_pair& pair : OffDiagonal(point)) {
        const AMG_node_s& neighbor = points[pair.column];
        if (!IsCoarse(neighbor)) continue;
        restriction.Add(RestrictionWeight(point, Entry(neighbor, point.index)),
                        PartnerIndex(neighbor, coarse));
      }
    }
    for (const AMG_pair& strong : StrongCoarseConnections(point)) {
      interpolation.Add(InterpolationWeight(point, strong.value),
                        PartnerIndex(points[strong.column], coarse));
    }
    restriction.EndPoint();
    interpolation.EndPoint();
  }
  Solver& kept = SolverOf(solver);
  kept.restriction[level] = restriction.shares();
  kept.interpolation[level] = interpolation.shares();
}

void AMG__restrict(AMG_s& solver, int level) {
  const int count = solver.counts[level], m = solver.right_hand_side_count;
  const int coarse_count = solver.counts[level + 1];
  if (coarse_count > 0) {
    const AMG_node_s& coarse = solver.levels[level + 1][0];
    std::fill_n(coarse.b, coarse_count * m, 0.0);
    std::fill_n(coarse.x, coarse_count * m, 0.0);
  }
  if (count == 0) return;

  const RowRef* rows = SolverOf(solver).rows[level];
  const AMG_node_s& first = solver.levels[level][0];
  const Share* shares = SolverOf(solver).restriction[level];
  double* const coarse_b = coarse_count > 0 ? solver.levels[level + 1][0].b : nullptr;
  if (m == 1) {
    for (int i = 0; i < count; ++i) {
      first.r[i] = first.b[i] - Product(RowAt(rows, i), first.x, 1);
      shares = SpreadShares(shares, first.r[i], coarse_b);
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    double* const r = first.r + i * m;
    for (int k = 0; k < m; ++k) r[k] = first.b[i * m + k] - Product(RowAt(rows, i), first.x + k, m);
    shares = SpreadShares(shares, r, m, coarse_b);
  }
}

void AMG__prolongate(AMG_s& solver, int level) {
  const int count = solver.counts[level], m = solver.right_hand_side_count;
  if (count == 0) return;
  double* const x = solver.levels[level][0].x;
  const double* const coarse_x =
      solver.counts[level + 1] > 0 ? solver.levels[level + 1][0].x : nullptr;
  const Share* shares = SolverOf(solver).interpolation[level];
  for (int i = 0; i < count; ++i) {
    shares =
        m == 1 ? AddShares(shares, coarse_x, x + i) : AddShares(shares, coarse_x, m, x + i * m);
  }
}
