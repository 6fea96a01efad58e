/*
 * Checks the geometry routines against results worked out by hand: mapping through frames,
 * building frames, and intersecting or joining figures in the plane. A frame is twelve doubles,
 * three axes followed by an origin, and Near compares element by element within 1e-12. Several
 * calls pass one array as both input and output, which also checks that a routine doesn't
 * overwrite input it still needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "qelmath/acom.h"
#include "qelmath/frames.h"
#include "qelmath/planar.h"
#include "qelmath/work_frame.h"

namespace {

using namespace Zanth::Math;
using std::numbers::pi;
using Pair = std::array<double, 2>;
using Triple = std::array<double, 3>;
using Frame = std::array<double, 12>;

constexpr Frame kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
// Takes (1, 2, 3) to 1*(0, 1, 0) + 2*(-1, 0, 0) + 3*(0, 0, 1) + (10, 20, 30) = (8, 21, 33).
constexpr Frame kQuarterTurn = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30};
// The axes are neither of unit length nor perpendicular, so an inverse that merely transposes them
// fails here.
constexpr Frame kSkew = {2, 0, 0, 1, 3, 0, 0.5, -1, 4, -1, -2, -3};

auto Near(const std::vector<double>& expected) {
  return testing::Pointwise(testing::DoubleNear(1e-12), expected);
}

TEST(MathsFrames, MapsInPlaceAndBack) {
  Triple v = {1, 2, 3};
  h956(v.data(), kQuarterTurn.data(), v.data());
  EXPECT_THAT(v, Near({8, 21, 33}));

  v = {1, 2, 3};
  // The origin stays out of this mapping: 1*(2, 0, 0) + 2*(1, 3, 0) + 3*(0.5, -1, 4) = (5.5, 3,
  // 12).
  h100(v.data(), kSkew.data(), v.data());
  EXPECT_THAT(v, Near({5.5, 3, 12}));
  h105(v.data(), kSkew.data(), v.data());
  EXPECT_THAT(v, Near({1, 2, 3}));
}

TEST(MathsFrames, CombinedFrameNamesTheSamePointInTheOtherFrame) {
  Frame combined = kSkew;
  // Going through the combined frame and then kSkew must end where kQuarterTurn alone takes the
  // point, so the order of the two h102 calls matters.
  h150(combined.data(), kQuarterTurn.data(), combined.data());
  Triple point = {1, 2, 3};
  h102(point.data(), combined.data(), point.data());
  h102(point.data(), kSkew.data(), point.data());
  EXPECT_THAT(point, Near({8, 21, 33}));
}

TEST(MathsFrames, FrameFromAVectorIsRightHandedAlongIt) {
  // The vector's direction becomes the third axis: (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
  // A zero vector has no direction and yields the identity. Origins left out of a row are zero.
  const struct {
    Triple vector;
    Frame expected;
  } cases[] = {
      {{0, 0, 5}, kIdentity},
      {{0, 0, 0}, kIdentity},
      {{0, 0, -1}, {1, 0, 0, 0, -1, 0, 0, 0, -1}},
      {{2, 0, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
      {{3, 0, 4}, {0.8, 0, -0.6, 0, 1, 0, 0.6, 0, 0.8}},
  };
  for (const auto& c : cases) {
    Frame frame;
    h110(c.vector.data(), frame.data());
    EXPECT_THAT(frame, Near({c.expected.begin(), c.expected.end()}));
  }
}

TEST(MathsFrames, UnitCrossProductFailsOnlyOnParallelAxes) {
  // The cross product of x and y is only 1e-12 long, yet must count as a direction; opposite axes
  // count as parallel.
  const Triple x = {1e-6, 0, 0}, y = {1e-6, 1e-6, 0}, minus_x = {-3, 0, 0};
  Triple z;
  EXPECT_TRUE(vcru3(x.data(), y.data(), z.data()));
  EXPECT_THAT(z, Near({0, 0, 1}));
  EXPECT_FALSE(vcru3(x.data(), minus_x.data(), z.data()));
  // The input is what the failed vcru3 left in z, so the earlier (0, 0, 1) must not survive a
  // failure.
  EXPECT_FALSE(vunt3(z.data(), z.data()));
}

TEST(MathsFrames, WorkCoordinatesFollowTheHostsFrame) {
  Triple v = {8, 21, 33};
  // This has to run before SetFrame, since it expects coordinates to pass through unchanged.
  mappaw(v.data(), v.data());
  EXPECT_EQ(v, (Triple{8, 21, 33}));

  Zanth::Part::IAcomParameterAccess::GetAcomParameterAccess()->SetFrame(kQuarterTurn);
  mappaw(v.data(), v.data());
  EXPECT_THAT(v, Near({1, 2, 3}));
  // Unlike mappaw, this ignores the origin: the dot products of (1, 2, 3) with the frame's axes
  // are 2, -1 and 3.
  map11(v.data(), v.data());
  EXPECT_THAT(v, Near({2, -1, 3}));
}

TEST(MathsPlanar, AnglesStayInTheirRanges) {
  const Pair center = {1, 0};
  EXPECT_DOUBLE_EQ(h053(center.data(), Pair{1, -2}.data()), 1.5 * pi);
  EXPECT_DOUBLE_EQ(h053(center.data(), Pair{0, -0.0}.data()), pi);
  // Adding a full turn to an angle of -1e-30 would round to 2 pi, outside the half-open range, so
  // 0 is expected.
  EXPECT_EQ(h053(center.data(), Pair{2, -1e-30}.data()), 0);
  EXPECT_DOUBLE_EQ(h055(-1.5), -pi / 2);
  EXPECT_EQ(F2C_dmod(-7, 3), -1);
}

TEST(MathsPlanar, LineMeetsCircle) {
  const Pair center = {1, 1};
  // The line is unbounded: the first row's points lie outside the circle, yet y = 4 cuts it at x =
  // 1 ± 4. At distance 5.0001 the tolerance makes it a tangent, touching at the foot on the line.
  const struct {
    Pair start, end;
    IntersectionCount count;
    std::vector<double> first, second;
  } cases[] = {
      {{20, 4}, {19, 4}, kTwoSolutions, {5, 4, 0}, {-3, 4, 0}},
      {{0, 6.0001}, {9, 6.0001}, kOneSolution, {1, 6.0001, 0}, {1, 6.0001, 0}},
      {{0, 6.01}, {9, 6.01}, kNoSolution, {0, 0, 0}, {0, 0, 0}},
      {{2, 2}, {2, 2}, kNoSolution, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Triple first{}, second{};
    EXPECT_EQ(
        h605(c.start.data(), c.end.data(), center.data(), 5, 1e-3, first.data(), second.data()),
        c.count);
    EXPECT_THAT(first, Near(c.first));
    EXPECT_THAT(second, Near(c.second));
  }
  // The result is a position along the line, 0 at the center and 1 at (3, 1): x = 4 lies at (4 -
  // 1) / 2 = 1.5.
  EXPECT_EQ(h616(center.data(), Pair{3, 1}.data(), Pair{4, 9}.data()), 1.5);
}

TEST(MathsPlanar, CircleMeetsCircle) {
  const Pair center = {1, 1};
  // A negative radius counts by its size: centers 7 apart touch at 5 + 2. Circles also touch from
  // inside, when the distance equals the difference of the radii, whichever is larger.
  const struct {
    Pair other_center;
    double other_radius;
    IntersectionCount count;
    std::vector<double> first, second;
  } cases[] = {
      {{5, 1}, 3, kTwoSolutions, {5, 4, 0}, {5, -2, 0}},
      {{1, 8}, -2, kOneSolution, {1, 6, 0}, {1, 6, 0}},
      {{3, 1}, 3, kOneSolution, {6, 1, 0}, {6, 1, 0}},
      {{3, 1}, 7, kOneSolution, {-4, 1, 0}, {-4, 1, 0}},
      {{1, 1}, 5.0001, kSameCircle, {0, 0, 0}, {0, 0, 0}},
      {{1, 1}, 4, kNoSolution, {0, 0, 0}, {0, 0, 0}},
      {{2, 1}, 1, kNoSolution, {0, 0, 0}, {0, 0, 0}},
      {{9, 1}, 1, kNoSolution, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Triple first{}, second{};
    EXPECT_EQ(h610(center.data(), 5, c.other_center.data(), c.other_radius, 1e-3, first.data(),
                   second.data()),
              c.count);
    EXPECT_THAT(first, Near(c.first));
    EXPECT_THAT(second, Near(c.second));
  }
}

TEST(MathsPlanar, ArcTurnsByTheSignOfItsRadius) {
  const Pair start = {0, 0};
  // Holds start, center, signed radius and end. For a chord of 8 and radius 5 the center is
  // sqrt(25 - 16) = 3 off the chord, to its left when the radius is positive. Radius 3 is shorter
  // than half the chord.
  std::array<double, 7> arc;
  EXPECT_EQ(h525(start.data(), Triple{8, 0, 5}.data(), arc.data()), kArcBuilt);
  EXPECT_THAT(arc, Near({0, 0, 4, 3, 5, 8, 0}));
  EXPECT_EQ(h525(start.data(), Triple{8, 0, -5}.data(), arc.data()), kArcBuilt);
  EXPECT_THAT(arc, Near({0, 0, 4, -3, -5, 8, 0}));
  EXPECT_EQ(h525(start.data(), Triple{8, 0, 3}.data(), arc.data()), kNoSuchArc);
}

TEST(MathsPlanar, PicksTheNearerPoint) {
  const Pair left = {-1, 0}, right = {1, 0};
  EXPECT_EQ(h303(Pair{-0.1, 5}.data(), left.data(), right.data()), kFirstNearer);
  EXPECT_EQ(h303(Pair{0.1, 5}.data(), left.data(), right.data()), kSecondNearer);
  EXPECT_EQ(h303(Pair{0, 5}.data(), left.data(), right.data()), kEquallyNear);
}

}  // namespace
