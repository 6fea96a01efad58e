/*
 * Checks the plane geometry used on boundaries: where lines and arcs meet, angles brought into
 * range, tie-breaking choices, circles through two points and comparison of frames. Much of it
 * works through global state: Intersect loads betrim before calling ba110, ba501 answers in
 * bacomm.direction, and ba200 and ba204 fill fields of bacomm. The last two tests go through
 * files, a record file for an appended element and a work file for a saved frame.
 */
#include "qelutils/clfile/boundary_geometry.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "korv/record_files.h"
#include "qelmath/frames.h"
#include "qelutils/clfile/boundary_records.h"

namespace {

using std::numbers::pi;
using testing::DoubleNear;
using testing::ElementsAre;

// Three axes of three numbers each, then the origin; as the matrix between the elements it changes
// nothing.
constexpr double kIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// A line's parameter runs from 0 at the first point to 1 at the second, whatever its length.
BoundaryElement Line(double x1, double y1, double x2, double y2) {
  return {{0, 1}, {x1, y1, 0}, {x2, y2, 0}};
}
// An arc's parameter is its angle in radians. The centre takes the place of the first point and
// the radius the x of the second.
BoundaryElement Arc(double x, double y, double radius, double start, double end) {
  return {{start, end}, {x, y, 0}, {radius, 0, 0}};
}

struct Met {
  double parameter1, parameter2;
  double x, y;
  int status;
};

Met Intersect(const BoundaryElement& a, int kind_a, const BoundaryElement& b, int kind_b,
              double guess1 = 0.5, double guess2 = 0.5) {
  // ba110 has no arguments for the elements, so betrim must be filled before the call. Setting all
  // these fields each time keeps one case from leaking into the next.
  betrim.element1 = a;
  betrim.element2 = b;
  betrim.kind1 = kind_a;
  betrim.kind2 = kind_b;
  std::copy_n(kIdentity, 12, betrim.matrix);
  betrim.tolerance = 1e-7;
  Met met{};
  double point[3];
  ba110(&guess1, &guess2, &met.parameter1, &met.parameter2, point, &met.status);
  met.x = point[0];
  met.y = point[1];
  return met;
}

// The point lies on the element: on a line between its ends, on an arc at its angle.
bool Holds(const BoundaryElement& element, int kind, const Met& met, double parameter) {
  if (kind == kBoundaryLine) {
    const double x = element.first[0] + parameter * (element.second[0] - element.first[0]);
    const double y = element.first[1] + parameter * (element.second[1] - element.first[1]);
    return std::hypot(x - met.x, y - met.y) < 1e-9 && parameter >= -1e-9 && parameter <= 1 + 1e-9;
  }
  // The raw angle is held against the range with no turn added, so pi / 3 fails on an arc from 1.5
  // pi to 2.5 pi even when its point is right.
  const double r = element.second[0];
  const double x = element.first[0] + r * std::cos(parameter);
  const double y = element.first[1] + r * std::sin(parameter);
  return std::hypot(x - met.x, y - met.y) < 1e-9 && parameter >= element.range[0] - 1e-9 &&
         parameter <= element.range[1] + 1e-9;
}

TEST(BoundaryGeometry, LinesMeetWithinTheirParameters) {
  const Met cross = Intersect(Line(0, 0, 2, 0), kBoundaryLine, Line(1, -1, 1, 1), kBoundaryLine);
  EXPECT_EQ(cross.status, kOnBothElements);
  EXPECT_THAT((std::vector{cross.parameter1, cross.parameter2, cross.x, cross.y}),
              ElementsAre(0.5, 0.5, 1, 0));
  // The lines would meet at x = 2, twice the length of the first, and that parameter is still
  // reported along with the off-element status.
  const Met beyond = Intersect(Line(0, 0, 1, 0), kBoundaryLine, Line(2, -1, 2, 1), kBoundaryLine);
  EXPECT_EQ(beyond.status, kOffAnElement);
  EXPECT_EQ(beyond.parameter1, 2);
  // A common end counts as lying on both: parameter 1 of the first line, 0 of the second.
  const Met shared = Intersect(Line(0, 0, 1, 0), kBoundaryLine, Line(1, 0, 3, 0), kBoundaryLine);
  EXPECT_EQ(shared.status, kOnBothElements);
  EXPECT_THAT((std::vector{shared.parameter1, shared.parameter2, shared.x}), ElementsAre(1, 0, 1));
  EXPECT_EQ(Intersect(Line(0, 0, 1, 0), kBoundaryLine, Line(0, 1, 1, 1), kBoundaryLine).status,
            kNoIntersection);
}

TEST(BoundaryGeometry, PointsOnBothElementsLieOnThem) {
  // The right half of the unit circle, passing angle 2 pi. Its upper point at x = 0.5 must be
  // given as 7 pi / 3.
  const BoundaryElement across_zero = Arc(0, 0, 1, 1.5 * pi, 2.5 * pi);
  // The line y = 0.5 meets the unit circle at x = -0.866 and 0.866, parameters 0.28 and 0.72, and
  // the guesses 0.1 and 0.9 lie next to one each. The two full circles meet at 2 pi / 3 and 4 pi /
  // 3 on the second, close to the guesses 2 and 4. Both tangent cases touch at (0, 1).
  const struct {
    BoundaryElement a;
    int kind_a;
    BoundaryElement b;
    int kind_b;
    double guess1, guess2;
  } cases[] = {
      {Line(-2, 0.5, 2, 0.5), kBoundaryLine, Arc(0, 0, 1, 0, pi), kBoundaryArc, 0.9, 0},
      {Line(-2, 0.5, 2, 0.5), kBoundaryLine, Arc(0, 0, 1, 0, pi), kBoundaryArc, 0.1, 0},
      {Line(-2, 1, 2, 1), kBoundaryLine, Arc(0, 0, 1, 0, pi), kBoundaryArc, 0.5, 0},  // tangent
      {Line(0.5, -2, 0.5, 2), kBoundaryLine, across_zero, kBoundaryArc, 0.1, 0},
      {Line(0.5, -2, 0.5, 2), kBoundaryLine, across_zero, kBoundaryArc, 0.9, 0},
      {across_zero, kBoundaryArc, Line(0.5, 2, 0.5, -2), kBoundaryLine, 0, 0.9},
      {Arc(0, 0, 1, 0, 2 * pi), kBoundaryArc, Arc(1, 0, 1, 0, 2 * pi), kBoundaryArc, 0, 2},
      {Arc(0, 0, 1, 0, 2 * pi), kBoundaryArc, Arc(1, 0, 1, 0, 2 * pi), kBoundaryArc, 0, 4},
      {across_zero, kBoundaryArc, Arc(1, 0, 1, 0.5 * pi, 1.5 * pi), kBoundaryArc, 0, pi},
      {Arc(0, 0, 1, 0, pi), kBoundaryArc, Arc(0, 2, 1, pi, 2 * pi), kBoundaryArc, 0, 0},  // tangent
  };
  for (const auto& c : cases) {
    const Met met = Intersect(c.a, c.kind_a, c.b, c.kind_b, c.guess1, c.guess2);
    ASSERT_EQ(met.status, kOnBothElements) << met.x << ", " << met.y;
    EXPECT_TRUE(Holds(c.a, c.kind_a, met, met.parameter1)) << met.x << ", " << met.y;
    EXPECT_TRUE(Holds(c.b, c.kind_b, met, met.parameter2)) << met.x << ", " << met.y;
  }
  // The guesses choose between the two solutions.
  const BoundaryElement line = Line(-2, 0.5, 2, 0.5);
  EXPECT_GT(Intersect(line, kBoundaryLine, Arc(0, 0, 1, 0, pi), kBoundaryArc, 0.9, 0).x, 0);
  EXPECT_LT(Intersect(line, kBoundaryLine, Arc(0, 0, 1, 0, pi), kBoundaryArc, 0.1, 0).x, 0);
}

TEST(BoundaryGeometry, ArcsOffTheirRangesOrOnOneCircleSaySo) {
  // The line meets the circle only where the arc is not.
  EXPECT_EQ(
      Intersect(Line(-2, -0.5, 2, -0.5), kBoundaryLine, Arc(0, 0, 1, 0, pi), kBoundaryArc).status,
      kOffAnElement);
  // Arcs of one circle have no single crossing. Angles 0 to 1 and 2 to 3 leave a gap, so the
  // status names the shared circle; ranges that touch at angle 1, as below, give that end as the
  // point.
  EXPECT_EQ(Intersect(Arc(0, 0, 1, 0, 1), kBoundaryArc, Arc(0, 0, 1, 2, 3), kBoundaryArc).status,
            kSameCircle);
  const Met joined = Intersect(Arc(0, 0, 1, 0, 1), kBoundaryArc, Arc(0, 0, 1, 1, 3), kBoundaryArc);
  EXPECT_EQ(joined.status, kOnBothElements);
  EXPECT_THAT((std::vector{joined.parameter1, joined.parameter2}), ElementsAre(1, 1));
  EXPECT_EQ(Intersect(Line(-2, 3, 2, 3), kBoundaryLine, Arc(0, 0, 1, 0, pi), kBoundaryArc).status,
            kNoIntersection);
}

TEST(BoundaryGeometry, AnglesAreBroughtIntoTheRangesOfArcs) {
  // Word 0 of a descriptor holds the kind. Kind 6 with 2 in word 16 is shifted by whole turns like
  // kind 5, as the 0.1 case shows.
  const int arc[17] = {5}, line[17] = {3};
  int spline[17] = {6};
  spline[16] = 2;
  const double quarter[2] = {0, pi / 2};
  const double across_zero[2] = {1.5 * pi, 2.5 * pi};
  const double unit[2] = {0, 1};
  // -pi / 2 plus a turn is 3 pi / 2, still past the end at pi / 2, so no shift helps and the value
  // stays as it was.
  const struct {
    const int* descriptor;
    const double* element;
    double value, ranged;
    int status;
  } cases[] = {
      {arc, quarter, -pi / 2, -pi / 2, 1},  // before the start, and left there
      {arc, quarter, 2 * pi + 0.25, 0.25, 0},
      {spline, across_zero, 0.1, 0.1 + 2 * pi, 0},
      {arc, across_zero, 2 * pi, 2 * pi, 0},
      {line, unit, 1.0005, 1.0005, 0},  // within the tolerance of the end
      {line, unit, 1.01, 1.01, 1},
  };
  for (const auto& c : cases) {
    double value = c.value, other = 0.5;
    int status = -1;
    // The second value, 0.5 on a unit line, lies on its element, so the status here tells of the
    // first value alone.
    ba125(c.descriptor, line, c.element, unit, &value, &other, &status);
    EXPECT_NEAR(value, c.ranged, 1e-12) << c.value;
    EXPECT_EQ(status, c.status) << c.value;
    // The second value is brought into its arc's range, whether the first lies on its element
    // or not; either value off its element gives 1.
    double second = 2 * pi + 0.25;
    // ba125 writes the ranged value back through this pointer, so the input must be set again.
    value = c.value;
    ba125(c.descriptor, arc, c.element, quarter, &value, &second, &status);
    EXPECT_NEAR(second, 0.25, 1e-12) << c.value;
    EXPECT_EQ(status, c.status) << c.value;
    second = pi;
    ba125(c.descriptor, arc, c.element, quarter, &value, &second, &status);
    EXPECT_EQ(status, 1) << c.value;
  }
}

TEST(BoundaryGeometry, SmallChoicesBreakTiesTheirOwnWay) {
  const double pair[2] = {1, 3};
  double out[2] = {};
  // low is 2, the exact middle of 1 and 3 and so a tie, just as middle is; high is nearer to 3.
  const double low = 2, high = 2.5, middle = 2, x = 1, y_same = 1, y_less = 0;
  ba134(&low, pair, out);
  EXPECT_THAT(out, ElementsAre(1, 3));
  ba134(&high, pair, out);
  EXPECT_THAT(out, ElementsAre(3, 1));
  double one = 0;
  // On a tie ba142 takes the first of the pair and ba143 the second.
  ba142(pair, &middle, &one);
  EXPECT_EQ(one, 1);
  ba143(pair, &middle, &one);
  EXPECT_EQ(one, 3);
  ba143(pair, &low, &one);
  EXPECT_EQ(one, 3);
  // With x equal to pair[0], ba144 gives pair[1] whether y equals x or lies below it; with x at 2
  // and y at 0 it gives pair[0].
  ba144(pair, &x, &y_same, &one);
  EXPECT_EQ(one, 3);
  ba144(pair, &x, &y_less, &one);  // x is pair 0
  EXPECT_EQ(one, 3);
  const double other_x = 2;
  ba144(pair, &other_x, &y_less, &one);
  EXPECT_EQ(one, 1);

  int code = 0;
  const int zero = 0, five = 5, yes = 1;
  ba220(&zero, &yes, &code);
  EXPECT_EQ(code, 41);
  ba220(&five, &yes, &code);
  EXPECT_EQ(code, 8);

  // The first number follows the point: 1 for the low corner, 3 for the point past the high one.
  // The second is one more for direction 1 and one less for direction 2.
  const double box[4] = {0, 0, 2, 2}, corner[2] = {0, 0}, beyond[2] = {3, 3};
  int quadrants[2] = {};
  const int forward = 1, backward = 2;
  ba602(&forward, box, corner, quadrants);
  EXPECT_THAT(quadrants, ElementsAre(1, 2));
  ba602(&backward, box, corner, quadrants);
  EXPECT_THAT(quadrants, ElementsAre(1, 0));
  ba602(&backward, box, beyond, quadrants);
  EXPECT_THAT(quadrants, ElementsAre(3, 2));

  const double down[2] = {3, 1};
  ba501(down);
  EXPECT_EQ(bacomm.direction, -1);
  ba501(pair);
  EXPECT_EQ(bacomm.direction, 1);
}

TEST(BoundaryGeometry, CirclesThroughTwoPoints) {
  // The points are 2 apart. Radius 1 puts the centre halfway between them, radius 2 puts it sqrt(4
  // - 1) off their line on the side of the given point, and 0.5 cannot reach both, hence status 3.
  // The centre's z of 7 comes from the given point, since both ends have z = 0.
  const double points[6] = {0, 0, 0, 2, 0, 0};
  const double above[3] = {1, 5, 7}, below[3] = {1, -5, 7};
  double centre[3] = {};
  int status = 0;
  const double one = 1, half = 0.5, two = 2;
  ba526(above, &one, points, centre, &status);
  EXPECT_EQ(status, 1);
  EXPECT_THAT(centre, ElementsAre(1, DoubleNear(0, 1e-12), 7));
  ba526(above, &two, points, centre, &status);
  EXPECT_THAT(centre, ElementsAre(1, DoubleNear(std::sqrt(3), 1e-12), 7));
  ba526(below, &two, points, centre, &status);
  EXPECT_THAT(centre, ElementsAre(1, DoubleNear(-std::sqrt(3), 1e-12), 7));
  ba526(above, &half, points, centre, &status);
  EXPECT_EQ(status, 3);
}

TEST(BoundaryGeometry, FramesCompareByTheirAxes) {
  const double z[3] = {0, 0, 1};
  double frame[12];
  h110(z, frame);
  // ba230 gets only the axis z, so the cases are built from the axes h110 makes for it. In turn
  // they are the same frame, a quarter turn about z, half turns about the first and second axes,
  // and a frame whose third axis is not parallel to z.
  const struct {
    std::array<double, 12> frame;
    int status;
  } cases[] = {
      {{frame[0], frame[1], frame[2], frame[3], frame[4], frame[5], 0, 0, 1}, 1},
      {{frame[3], frame[4], frame[5], -frame[0], -frame[1], -frame[2], 0, 0, 1}, 2},
      {{frame[0], frame[1], frame[2], -frame[3], -frame[4], -frame[5], 0, 0, -1}, 3},
      {{-frame[0], -frame[1], -frame[2], frame[3], frame[4], frame[5], 0, 0, -1}, 4},
      {{0, 0, 1, 0, 1, 0, -1, 0, 0}, 5},
  };
  for (const auto& c : cases) {
    int status = 0;
    ba230(z, c.frame.data(), &status);
    EXPECT_EQ(status, c.status);
  }
}

TEST(BoundaryGeometry, ElementsAreAppendedInTheFrameOfTheBoundary) {
  // A turned upside down, and B shifted: points of A reach B mirrored and moved.
  const double a[12] = {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0};
  const double b[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0};
  // ba200 takes its input from bacomm: half lies midway between s1 and s2, and the origin
  // difference is A less B, 0 - 10.
  std::copy_n(a, 12, bacomm.matrix_a);
  std::copy_n(b, 12, bacomm.matrix_b);
  bacomm.s1 = 1;
  bacomm.s2 = 2;
  ba200();
  EXPECT_EQ(bacomm.parallel, 1);
  EXPECT_EQ(bacomm.opposite, 1);
  EXPECT_EQ(bacomm.half, 1.5);
  EXPECT_THAT(bacomm.origin_difference, ElementsAre(-10, 0, 0));

  int status = 0;
  fm01v(3, 21, kRecordFileCreate, &status);
  const int unit = 3, none = 0;
  ba900(&unit, &none, nullptr, bacomm.cursor);
  const int arc = 12, one = 1, four = 4, id = 77, flags[1] = {5};
  const double reals[4] = {2, 3, 0.5, 9};
  // The element is stored as B sees it: x is 2 - 10 = -8, y turns over to -3, and the radius
  // becomes -0.5 because a mirrored arc runs the other way. The fourth real passes unchanged. The
  // id goes ahead of the flags, so one flag makes two integers.
  ba240(&arc, &one, &four, &id, flags, reals);
  int list[16] = {}, kind = 0, integers[2] = {};
  double stored[4] = {};
  double head[1];
  // Words 14 and 15 of the cursor hold the address where the list starts, which ba800 reads from.
  // ba802 then steps to the appended element and ba805 fetches its data.
  fm05(&unit, bacomm.cursor + 14);
  ba800(&unit, list, head);
  ba802(list, &kind);
  ba805(list, integers, stored);
  EXPECT_EQ(kind, arc);
  EXPECT_THAT(integers, ElementsAre(77, 5));
  EXPECT_THAT(stored, ElementsAre(-8, -3, -0.5, 9));
}

TEST(BoundaryGeometry, TheFrameIsRestoredFromTheCurrentWorkFile) {
  int handle = 0;
  wf120("FRAME", &handle);
  const double matrix[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const int pair[3] = {4, 5, 6};
  const double s[2] = {0.25, 0.75};
  // Lengths are in bytes: 12 doubles are 96, 3 ints are 12 and 2 doubles are 16. ba204 takes no
  // arguments and expects the three pieces in this order, with s2 ahead of s1 in the last.
  const int twelve_reals = 96, three_ints = 12, two_reals = 16;
  wf221(&handle, &twelve_reals, reinterpret_cast<const char*>(matrix));
  wf221(&handle, &three_ints, reinterpret_cast<const char*>(pair));
  wf221(&handle, &two_reals, reinterpret_cast<const char*>(s));
  wf243(&handle);
  ba204();
  EXPECT_THAT(bacomm.matrix_a, testing::ElementsAreArray(matrix));
  EXPECT_THAT(bacomm.restored_pair, ElementsAre(4, 5));
  EXPECT_EQ(bacomm.restored_integer, 6);
  EXPECT_EQ(bacomm.restored, 1);
  EXPECT_EQ(bacomm.s2, 0.25);
  EXPECT_EQ(bacomm.s1, 0.75);
}

}  // namespace
