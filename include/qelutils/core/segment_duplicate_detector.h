// Tells whether a line segment has been seen before, in either direction.
//
//   Zanth::Math::SegmentDuplicateDetector edges(1e-6);
//   Zanth::Math::SegmentDuplicateDetector::Segment first;
//   if (!edges.AddSegment({from, to, face}, first)) JoinFaces(first.value, face);
//
// Adding, finding and removing take logarithmic time. Segments are ordered by their coordinates
// with a fixed slack of 1e-10, so under a larger tolerance a search can miss a duplicate when other
// segments sort between the two. A detector serves one thread.
#pragma once

#include <cstdint>
#include <set>

#include "korv/memory.h"
#include "qelmath/geometry.h"
#include "qelutils/export.h"

namespace Zanth::Math {

class QELUTILS_API SegmentDuplicateDetector : public Memory::Allocated {
 public:
  struct Segment {
    Point3 start = {};
    Point3 end = {};
    std::uint64_t value = 0;  ///< The caller's; copied and never compared.
  };

  static constexpr double kDefaultTolerance = 1e-10;

  SegmentDuplicateDetector();
  /// Segments are duplicates when both pairs of end points are at most `tolerance` apart.
  explicit SegmentDuplicateDetector(double tolerance);
  virtual ~SegmentDuplicateDetector();

  /// Stores the segment and answers true, unless it is a duplicate. Either way `stored` receives
  /// the one now held, with its end points in the order in which they were added.
  bool AddSegment(const Segment& segment, Segment& stored);
  /// These leave their second argument alone when they answer false.
  bool FindSegment(const Segment& segment, Segment& stored) const;
  bool RemoveSegment(const Segment& segment, Segment& removed);

  bool IsEmpty() const;
  void RemoveAll();

  /// Only for an empty detector; otherwise it is reported as an assertion and changes nothing.
  void SetTolerance(double tolerance);

 private:
  struct QELUTILS_PRIVATE Order {
    bool operator()(const Segment& a, const Segment& b) const;
    double tolerance;
  };
  using Segments = std::set<Segment, Order, Memory::SMAlloc<Segment>>;

  Segments::const_iterator Locate(const Segment& segment) const;

  double m_tolerance;
  Segments m_segments;
};

}  // namespace Zanth::Math
