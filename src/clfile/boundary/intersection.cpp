/*
 * Intersects two boundary elements, each a line or an arc, near a pair of guesses. The caller
 * first fills betrim with the kinds, elements, matrix and tolerance; ba110 then picks the solver
 * for the pair and brings the point back from the shifted frame where arcs are involved. Lines
 * answer with a parameter from 0 at the start to 1 at the end, arcs with an angle in their own
 * range. Where the curves do not cross, the solvers still look for ends that touch within the
 * tolerance.
 */
#include <cmath>
#include <utility>

#include "boundary/angles.h"
#include "qelmath/acom.h"
#include "qelmath/frames.h"
#include "qelmath/planar.h"
#include "qelmath/tolerance.h"
#include "qelutils/clfile/boundary_geometry.h"

// Input to ba110 and also the source of the tolerance used throughout the helpers, so it must stay
// unchanged during a call.
BETRIM_TAG betrim;

namespace {

using Zanth::Boundary::IntoArcRange;

// data() hands the fields to the math routines as an array, so x, y and z must remain three
// doubles in this order with nothing between them.
struct Point {
  double x = 0, y = 0, z = 0;
  const double* data() const { return &x; }
  double* data() { return &x; }
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Measured in the plane; a difference in z does not count.
bool Coincide(Point a, Point b) {
  return h806(std::hypot(a.x - b.x, a.y - b.y), 0, betrim.tolerance) == 1;
}

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Line {
  Point start, end;
};

// A line of `betrim`, mapped into the plane of the elements.
Line MappedLine(const BoundaryElement& element) {
  Line line;
  h100(element.first, betrim.matrix, line.start.data());
  h100(element.second, betrim.matrix, line.end.data());
  line.start.z = line.end.z = 0;
  return line;
}

// The sign of the stored radius is dropped, because the crossing points do not depend on the sense
// of the arc.
struct Arc {
  Point centre;
  double radius;
  double start, end;

  explicit Arc(const BoundaryElement& element)
      : centre{element.first[0], element.first[1], element.first[2]},
        radius(std::abs(element.second[0])),
        start(element.range[0]),
        end(element.range[1]) {}

  Point At(double angle) const {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z};
  }
  double AngleOf(Point point) const { return h053(centre.data(), point.data()); }
  double Into(double angle) const { return IntoArcRange(angle, start, end); }
  // Besides the angle range, a point that coincides with either end counts as held. That test is a
  // distance, so it also accepts angles slightly outside the range, whatever the radius.
  bool Holds(double angle) const {
    const double ranged = Into(angle);
    const Point at = At(ranged);
    return (ranged >= start && ranged <= end) || Coincide(at, At(start)) || Coincide(at, At(end));
  }
  // The end nearer the point at the guess angle; the start on a tie.
  double NearerEnd(double guess) const {
    const Point at = At(guess);
    return Distance(At(end), at) < Distance(At(start), at) ? end : start;
  }
};

struct Answer {
  double parameter1 = 0, parameter2 = 0;
  Point point;
  int status = kNoIntersection;
};

// Solves a.start + t1 * d1 = b.start + t2 * d2. For (0, 0)-(4, 0) and (2, -1)-(2, 3), det is -16,
// t1 is 0.5 and t2 is 0.25, which gives the point (2, 0).
Answer LineLine(const Line& a, const Line& b) {
  Answer answer;
  const Point d1 = a.end - a.start, d2 = b.end - b.start;
  const double det = d2.x * d1.y - d2.y * d1.x;
  // Only a determinant that differs from zero may be divided by; otherwise the lines are parallel
  // or one has no length.
  if (h805(det, 0) == 0) {
    const Point between = b.start - a.start;
    const double t1 = (between.y * d2.x - between.x * d2.y) / det;
    const double t2 = (between.y * d1.x - between.x * d1.y) / det;
    const double tol = betrim.tolerance;
    // Here the tolerance widens the parameter range, so it is a fraction of the line and not a
    // distance.
    const auto inside = [tol](double t) { return t >= -tol && t <= 1 + tol; };
    return {t1,
            t2,
            {a.start.x + t1 * d1.x, a.start.y + t1 * d1.y, 0},
            inside(t1) && inside(t2) ? kOnBothElements : kOffAnElement};
  }
  // Parallel lines meet only where they share an end.
  const std::pair<double, Point> ends_a[2] = {{0, a.start}, {1, a.end}};
  const std::pair<double, Point> ends_b[2] = {{0, b.start}, {1, b.end}};
  // The first matching pair wins, so two identical lines meet at their starts with parameters 0
  // and 0. Lines that overlap without a common end keep the default, kNoIntersection.
  for (const auto& [ta, pa] : ends_a) {
    for (const auto& [tb, pb] : ends_b) {
      if (Coincide(pa, pb)) return {ta, tb, {pb.x, pb.y, 0}, kOnBothElements};
    }
  }
  return answer;
}

// The line's parameter answers in `parameter1`, the arc's angle in `parameter2`.
Answer LineArc(const Line& line, double line_guess, const Arc& arc, double arc_guess) {
  Point s1, s2;
  const auto count = h605(line.start.data(), line.end.data(), arc.centre.data(), arc.radius,
                          betrim.tolerance, s1.data(), s2.data());
  const auto on_both = [&](Point point, double t, double angle) {
    const bool on_line =
        Coincide(point, line.start) || Coincide(point, line.end) || (t >= 0 && t <= 1);
    return on_line && arc.Holds(angle);
  };
  const auto solution = [&](Point s) {
    Answer answer{h616(line.start.data(), line.end.data(), s.data()), arc.AngleOf(s), s, 0};
    answer.status =
        on_both(s, answer.parameter1, answer.parameter2) ? kOnBothElements : kOffAnElement;
    return answer;
  };
  Answer answer;
  // No crossing: the guess picks an end of each element, the line's start for a guess of 0.5 or
  // less. They count as an intersection only if these two ends coincide; otherwise they are
  // returned with kNoIntersection.
  if (count < Zanth::Math::kOneSolution) {
    const bool far_end = line_guess > 0.5;
    const Point line_end = far_end ? line.end : line.start;
    answer.parameter1 = far_end ? 1 : 0;
    answer.parameter2 = arc.NearerEnd(arc_guess);
    answer.point = arc.At(answer.parameter2);
    answer.status = Coincide(line_end, answer.point) ? kOnBothElements : kNoIntersection;
  } else if (count == Zanth::Math::kOneSolution) {
    answer = solution(s1);
  } else {
    Answer first = solution(s1), second = solution(s2);
    // Sorted by distance to the line's guess: with 0.2 and solutions at 0.25 and 0.75, the one at
    // 0.25 ends up in `second`.
    if (std::abs(first.parameter1 - line_guess) < std::abs(second.parameter1 - line_guess)) {
      std::swap(first, second);
    }
    // `second` is now the one nearer the guess.
    answer = second.status == kOnBothElements || first.status != kOnBothElements ? second : first;
  }
  // AngleOf knows nothing of the arc's range, so the angle is fitted last: on an arc from 5 to 7,
  // an angle of 0.5 becomes about 6.783.
  answer.parameter2 = arc.Into(answer.parameter2);
  return answer;
}

// With two crossings only guess_b has a say; guess_a matters just when no crossing or common end
// is found.
Answer ArcArc(const Arc& a, double guess_a, const Arc& b, double guess_b) {
  Point s1, s2;
  const auto count = h610(a.centre.data(), a.radius, b.centre.data(), b.radius, betrim.tolerance,
                          s1.data(), s2.data());
  const auto at = [&](Point s) {
    Answer answer{a.AngleOf(s), b.AngleOf(s), s, kOffAnElement};
    if (a.Holds(answer.parameter1) && b.Holds(answer.parameter2)) answer.status = kOnBothElements;
    return answer;
  };
  Answer answer;
  if (count == Zanth::Math::kOneSolution) {
    answer = at(s1);
  } else if (count == Zanth::Math::kTwoSolutions) {
    // The second arc's guess chooses the solution.
    const Point guessed = b.At(guess_b);
    const Point chosen = Distance(s2, guessed) < Distance(s1, guessed) ? s2 : s1;
    answer = at(chosen);
    if (answer.status != kOnBothElements) {
      // The sum of both points less the chosen one is the other. It replaces the choice only when
      // it lies on both arcs, so otherwise the solution near the guess is kept.
      const Answer other = at(s1 + s2 - chosen);
      if (other.status == kOnBothElements) answer = other;
    }
  } else {
    const double ends_a[2] = {a.start, a.end};
    const double ends_b[2] = {b.start, b.end};
    for (const double ea : ends_a) {
      for (const double eb : ends_b) {
        // The status test keeps the first match, since the loops run on. Arcs of the same circle
        // with a common end therefore answer kOnBothElements, not kSameCircle.
        if (answer.status != kOnBothElements && Coincide(a.At(ea), b.At(eb))) {
          answer = {ea, eb, b.At(eb), kOnBothElements};
        }
      }
    }
    // Without a common end, the ends nearest the guesses are returned as a fallback; the point is
    // the one on the second arc.
    if (answer.status != kOnBothElements) {
      answer.status = count == Zanth::Math::kSameCircle ? kSameCircle : kNoIntersection;
      answer.parameter1 = a.NearerEnd(guess_a);
      answer.parameter2 = b.NearerEnd(guess_b);
      answer.point = b.At(answer.parameter2);
    }
  }
  answer.parameter1 = a.Into(answer.parameter1);
  answer.parameter2 = b.Into(answer.parameter2);
  return answer;
}

}  // namespace

// A kind other than kBoundaryLine is taken as an arc. The guesses are parameters on lines and
// angles on arcs, and two lines do not use them.
void ba110(const double* guess1, const double* guess2, double* parameter1, double* parameter2,
           double* point, int* status) {
  const bool line1 = betrim.kind1 == kBoundaryLine, line2 = betrim.kind2 == kBoundaryLine;
  Answer answer;
  if (line1 && line2) {
    answer = LineLine(MappedLine(betrim.element1), MappedLine(betrim.element2));
  } else {
    if (line1) {
      answer = LineArc(MappedLine(betrim.element1), *guess1, Arc(betrim.element2), *guess2);
    } else if (line2) {
      // LineArc wants the line first, so the elements and guesses go in reversed and the
      // parameters are swapped back, to match the caller's order.
      answer = LineArc(MappedLine(betrim.element2), *guess2, Arc(betrim.element1), *guess1);
      std::swap(answer.parameter1, answer.parameter2);
    } else {
      answer = ArcArc(Arc(betrim.element1), *guess1, Arc(betrim.element2), *guess2);
    }
    // Arcs are given in the shifted working frame.
    if (answer.status == kOnBothElements || answer.status == kOffAnElement) {
      // The shift is mapped by the same matrix before it is subtracted. Fallback points, with
      // kNoIntersection or kSameCircle, are left in the shifted frame, and two lines never come
      // here.
      const auto shift = Zanth::Part::IAcomParameterAccess::GetAcomParameterAccess()->GetShift();
      Point mapped;
      h102(shift.data(), betrim.matrix, mapped.data());
      answer.point = answer.point - mapped;
    }
  }
  *parameter1 = answer.parameter1;
  *parameter2 = answer.parameter2;
  point[0] = answer.point.x;
  point[1] = answer.point.y;
  point[2] = answer.point.z;
  *status = answer.status;
}
