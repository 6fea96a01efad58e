// The sample grid of a smoothed vector field.
#pragma once

#include <optional>

#include "qelmath/geometry.h"
#include "qelutils/core/smvecf.h"

namespace Zanth::Smvecf {

inline constexpr double kGridStep = 0.02;

/// Vectors up to this length have no direction.
inline constexpr double kLengthTolerance = 1e-7;

inline bool HasDirection(const Math::Vector3& v) { return Length(v) > kLengthTolerance; }

/// One parameter direction. The v direction of a one-dimensional field has one sample, and no ends.
class Axis {
 public:
  Axis() = default;
  Axis(int kind, int dimension)
      : m_count(kind == SMVECF_CLOSED ? kIntervals : kIntervals + 1),
        m_closed(kind == SMVECF_CLOSED),
        m_endsExcluded(kind == SMVECF_EDGES_EXCLUDED && dimension == 2) {}

  int count() const { return m_count; }
  int Wrap(int index) const { return m_closed ? (index + m_count) % m_count : index; }
  bool IsEnd(int index) const {
    return m_count > 1 && !m_closed && (index == 0 || index == m_count - 1);
  }
  bool IsValid(int index) const {
    return index >= 0 && index < m_count && !(m_endsExcluded && IsEnd(index));
  }

 private:
  static constexpr int kIntervals = 50;

  int m_count = 1;
  bool m_closed = false;
  bool m_endsExcluded = false;
};

/// Samples are numbered along each row and back along the next, so that even and odd serial
/// numbers form a checkerboard.
class Grid {
 public:
  explicit Grid(const SMVECF_domain_topology_s& topology)
      : m_u(topology.u_kind, topology.dimension),
        m_v(topology.dimension == 2 ? Axis(topology.v_kind, 2) : Axis()) {}

  int columns() const { return m_u.count(); }
  int rows() const { return m_v.count(); }

  /// The serial number of the valid sample at a place, which wraps in a closed direction.
  std::optional<int> Find(int column, int row) const {
    column = m_u.Wrap(column);
    row = m_v.Wrap(row);
    if (!m_u.IsValid(column) || !m_v.IsValid(row)) return std::nullopt;
    return row * columns() + Mirrored(column, row);
  }

  bool IsValid(int serial) const { return m_u.IsValid(Column(serial)) && m_v.IsValid(Row(serial)); }
  bool IsBoundary(int serial) const {
    return IsValid(serial) && (m_u.IsEnd(Column(serial)) || m_v.IsEnd(Row(serial)));
  }
  Math::Point2 Parameters(int serial) const {
    return {Column(serial) * kGridStep, Row(serial) * kGridStep};
  }

  /// Visits the valid samples to the right, above, to the left and below. An excluded sample has
  /// no neighbours.
  template <class Visit>
  void ForEachNeighbor(int serial, Visit visit) const {
    if (!IsValid(serial)) return;
    const int c = Column(serial);
    const int r = Row(serial);
    for (const auto neighbor : {Find(c + 1, r), Find(c, r + 1), Find(c - 1, r), Find(c, r - 1)}) {
      if (neighbor) visit(*neighbor);
    }
  }

 private:
  int Mirrored(int column, int row) const { return row % 2 == 0 ? column : columns() - 1 - column; }
  int Row(int serial) const { return serial / columns(); }
  int Column(int serial) const { return Mirrored(serial % columns(), Row(serial)); }

  Axis m_u;
  Axis m_v;
};

}  // namespace Zanth::Smvecf
