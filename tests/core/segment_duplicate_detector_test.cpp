#include "qelutils/core/segment_duplicate_detector.h"

#include <gtest/gtest.h>

#include "support/errors.h"

namespace {

using Zanth::Math::SegmentDuplicateDetector;
using Segment = SegmentDuplicateDetector::Segment;

Segment GridEdge(std::uint64_t number) {
  const std::uint64_t column = number * 7 % 10, row = number / 10;
  const auto x = static_cast<double>(column);
  const auto y = static_cast<double>(row);
  return {{x, y, 0}, {x, y, number % 2 == 0 ? 1.0 : -1.0}, number};
}

TEST(SegmentDuplicateDetector, AReversedSegmentGivesBackTheStoredOne) {
  SegmentDuplicateDetector detector;
  Segment stored;
  for (std::uint64_t i = 0; i < 100; ++i) ASSERT_TRUE(detector.AddSegment(GridEdge(i), stored));
  for (std::uint64_t i = 0; i < 100; ++i) {
    const Segment reversed = {GridEdge(i).end, GridEdge(i).start, 999};
    ASSERT_FALSE(detector.AddSegment(reversed, stored));
    EXPECT_EQ(stored.start, GridEdge(i).start);

    Segment removed;
    ASSERT_TRUE(detector.RemoveSegment(reversed, removed));
    EXPECT_FALSE(detector.FindSegment(reversed, removed));
    EXPECT_EQ(removed.value, i);
  }
  EXPECT_TRUE(detector.IsEmpty());
}

TEST(SegmentDuplicateDetector, BothEndsMustLieWithinTheTolerance) {
  SegmentDuplicateDetector detector;
  Segment stored;
  const auto finds = [&](double start_shift, double end_shift) {
    return detector.FindSegment({{0, start_shift, 0}, {1, end_shift, 0}}, stored);
  };
  detector.AddSegment({{0, 0, 0}, {1, 0, 0}}, stored);
  EXPECT_TRUE(finds(5e-11, -5e-11));
  EXPECT_FALSE(finds(2e-10, 0));

  const test::LogCapture log;
  detector.SetTolerance(0.01);
  EXPECT_EQ(log.assertions(), "Attemp to change tolerance when the collection is not empty\n");
  EXPECT_NE(log.logFile().find("not empty [Math_SegmentDuplicateDetector:"), std::string::npos);
  EXPECT_FALSE(finds(0.005, 0));

  detector.RemoveAll();
  detector.SetTolerance(0.01);
  detector.AddSegment({{0, 0, 0}, {1, 0, 0}}, stored);
  EXPECT_TRUE(finds(0.005, -0.009));
  EXPECT_FALSE(finds(0.005, 0.02));
}

}  // namespace
