#include "qelutils/core/segment_duplicate_detector.h"

#include <cmath>

#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Math_SegmentDuplicateDetector";

namespace Zanth::Math {
namespace {

using Segment = SegmentDuplicateDetector::Segment;

constexpr double kSlack = 1e-10;

int Compare(double a, double b) { return b - kSlack > a ? -1 : a > b + kSlack ? 1 : 0; }

int Compare(const Point3& a, const Point3& b) {
  if (const int order = Compare(a.x, b.x)) return order;
  if (const int order = Compare(a.y, b.y)) return order;
  return Compare(a.z, b.z);
}

Segment Oriented(Segment segment) {
  if (Compare(segment.start, segment.end) > 0) std::swap(segment.start, segment.end);
  return segment;
}

bool Within(const Point3& a, const Point3& b, double tolerance) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance;
}

}  // namespace

// Defined here as well, so that the DLL exports it for programs that take its address.
constexpr double SegmentDuplicateDetector::kDefaultTolerance;

// Being a duplicate is not transitive, so this is no strict weak order. It is fit for the set's
// insert and lower_bound, which only walk down the tree, and for nothing else.
bool SegmentDuplicateDetector::Order::operator()(const Segment& a, const Segment& b) const {
  const Segment first = Oriented(a);
  const Segment second = Oriented(b);
  if (Within(first.start, second.start, tolerance) && Within(first.end, second.end, tolerance)) {
    return false;
  }
  const int by_start = Compare(first.start, second.start);
  return (by_start != 0 ? by_start : Compare(first.end, second.end)) < 0;
}

SegmentDuplicateDetector::SegmentDuplicateDetector()
    : SegmentDuplicateDetector(kDefaultTolerance) {}

SegmentDuplicateDetector::SegmentDuplicateDetector(double tolerance)
    : m_tolerance(tolerance), m_segments(Order{tolerance}) {}

SegmentDuplicateDetector::~SegmentDuplicateDetector() = default;

bool SegmentDuplicateDetector::AddSegment(const Segment& segment, Segment& stored) {
  const auto [place, inserted] = m_segments.insert(segment);
  stored = *place;
  return inserted;
}

bool SegmentDuplicateDetector::FindSegment(const Segment& segment, Segment& stored) const {
  const auto place = Locate(segment);
  if (place == m_segments.end()) return false;
  stored = *place;
  return true;
}

bool SegmentDuplicateDetector::RemoveSegment(const Segment& segment, Segment& removed) {
  const auto place = Locate(segment);
  if (place == m_segments.end()) return false;
  removed = *place;
  m_segments.erase(place);
  return true;
}

bool SegmentDuplicateDetector::IsEmpty() const { return m_segments.empty(); }

void SegmentDuplicateDetector::RemoveAll() { m_segments.clear(); }

void SegmentDuplicateDetector::SetTolerance(double tolerance) {
  if (!IsEmpty()) {
    ERROR_assertion_failed(kSourceName, __LINE__,
                           "Attemp to change tolerance when the collection is not empty");
    return;
  }
  m_tolerance = tolerance;
  m_segments = Segments(Order{m_tolerance});
}

auto SegmentDuplicateDetector::Locate(const Segment& segment) const -> Segments::const_iterator {
  const auto place = m_segments.lower_bound(segment);
  const bool found = place != m_segments.end() && !m_segments.key_comp()(segment, *place);
  return found ? place : m_segments.end();
}

}  // namespace Zanth::Math
