// Plane geometry of boundaries: the intersection of two elements, angles on arcs, the frame that
// relates a boundary's plane to the working frame, and small choices. Arguments pass by reference;
// angles are radians, counter-clockwise.
//
//   betrim.kind1 = betrim.kind2 = kBoundaryLine;   // with the elements and tolerance filled in
//   double t1 = 0, t2 = 0, point[3];
//   int status = 0;
//   const double guess1 = 0.5, guess2 = 0.5;
//   ba110(&guess1, &guess2, &t1, &t2, point, &status);  // status 0: on both elements
#pragma once

#include "qelutils/export.h"

/// An element of `betrim`: the parameter range (an arc's start and end angle), the first point
/// (an arc's centre), the second point (an arc's radius in the first of these reals). A line runs
/// from its first point (0) to its second (1); an arc counter-clockwise from start to end.
struct BoundaryElement {
  double range[2];
  double first[3];
  double second[3];
};

/// Kinds of the elements of `betrim`.
inline constexpr int kBoundaryLine = 3;
inline constexpr int kBoundaryArc = 5;

struct BETRIM_TAG {
  BoundaryElement element1;
  BoundaryElement element2;
  double matrix[12];  ///< From the working frame into the plane of the elements.
  double tolerance;
  int kind1;
  int kind2;
};

/// What relates a boundary's plane to the working frame, and the list that ba240 appends to.
struct bacomm_s {
  double matrix_a[12];  ///< Three axes and an origin.
  double s1;
  double s2;
  double sum;
  double half;
  double matrix_b[12];
  double matrix_c[12];  ///< Carries coordinates of A into B.
  double origin_difference[3];
  int restored;
  int restored_integer;
  int restored_pair[2];
  int direction;   ///< 1 or -1.
  int cursor[16];  ///< A cursor of qelutils/clfile/boundary_records.h.
  int parallel;
  int opposite;
};

extern QELUTILS_API BETRIM_TAG betrim;
extern QELUTILS_API bacomm_s bacomm;

/// Statuses of ba110.
enum IntersectionStatus : int {
  kOnBothElements = 0,
  kOffAnElement = 1,
  kNoIntersection = 2,
  kSameCircle = 4,
};

/// Intersects the two elements of `betrim`. Each guess (a line's parameter, an arc's angle)
/// chooses between two solutions; the parameters answer where the point lies on each element.
QELUTILS_API void ba110(const double* guess1, const double* guess2, double* parameter1,
                        double* parameter2, double* point, int* status);

/// Brings the angles of arcs into their range and checks that both values lie in the ranges of
/// their elements: 0, or 1 when one does not. A descriptor's integer 0 is its kind: 5 is an arc,
/// and so is 6 with integer 16 equal to 2.
QELUTILS_API void ba125(const int* descriptor1, const int* descriptor2, const double* element1,
                        const double* element2, double* value1, double* value2, int* status);

/// The pair in order when the value is at most its mid-value, else reversed.
QELUTILS_API void ba134(const double* value, const double* pair, double* ordered);
/// The end of the pair farther from the value (pair 0 on a tie), and the nearer (pair 1 on a tie).
QELUTILS_API void ba142(const double* pair, const double* value, double* out);
QELUTILS_API void ba143(const double* pair, const double* value, double* out);
/// When y - x is zero, the end farther from x (pair 1 on a tie); otherwise pair 0 when y - x is
/// not positive and x is not pair 0, else pair 1.
QELUTILS_API void ba144(const double* pair, const double* x, const double* y, double* out);

/// Fills in the derived fields of `bacomm` from A, B, s1 and s2.
QELUTILS_API void ba200();
/// Restores A, its integers and s1, s2 from the current work file.
QELUTILS_API void ba204();
/// 33 when `*a` is 0, else 0; plus 8 when `*b` is 1.
QELUTILS_API void ba220(const int* a, const int* b, int* code);
/// Compares the frame that h110 builds from the vector with `frame`: 1 same axes, 2 the same third
/// axis with another first, 3 and 4 the same with opposite third axes, 5 third axes that are
/// neither parallel nor opposite.
QELUTILS_API void ba230(const double* vector, const double* frame, int* status);
/// Appends an element, mapped through matrix C, to the list of `bacomm`'s cursor: the integers are
/// `*id` and the `*n` given; the first point is mapped, an arc (kind 12) keeps its radius
/// (negated for an opposite plane), and further reals are copied.
QELUTILS_API void ba240(const int* kind, const int* n, const int* m, const int* id,
                        const int* integers, const double* reals);
/// Sets the direction sign of `bacomm` from a range.
QELUTILS_API void ba501(const double* pair);
/// The centre of the circle of that radius through points (reals 0-1 and 3-4) nearer the
/// reference: status 1, or 3, with nothing answered, when the points are too far apart.
QELUTILS_API void ba526(const double* reference, const double* radius, const double* points,
                        double* centre, int* status);
/// The quadrant (1 to 4) of the box's centre seen from the point, and the one after it (sense 1 or
/// less) or before it; the neighbour is not wrapped, so it may be 0 or 5.
QELUTILS_API void ba602(const int* sense, const double* box, const double* point, int* quadrants);
