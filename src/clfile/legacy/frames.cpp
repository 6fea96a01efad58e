#include <algorithm>

#include "qelmath/frames.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/shared_blocks.h"

namespace {

// Computes into locals first, since the output may be an input.
void Dots(const double* v, const double* rows, double* out) {
  const double x = v[0], y = v[1], z = v[2];
  double result[3];
  for (int i = 0; i < 3; ++i)
    result[i] = x * rows[3 * i] + y * rows[3 * i + 1] + z * rows[3 * i + 2];
  std::copy_n(result, 3, out);
}

void Sums(const double* v, const double* rows, double* out) {
  const double x = v[0], y = v[1], z = v[2];
  double result[3];
  for (int i = 0; i < 3; ++i) result[i] = x * rows[i] + y * rows[3 + i] + z * rows[6 + i];
  std::copy_n(result, 3, out);
}

void PointInto(const FrameBlock& frame, const double* p, double* out) {
  Dots(p, frame.rows, out);
  for (int i = 0; i < 3; ++i) out[i] += frame.origin[i];
}

void PointFrom(const FrameBlock& frame, const double* p, double* out) {
  const double shifted[3] = {p[0] - frame.origin[0], p[1] - frame.origin[1],
                             p[2] - frame.origin[2]};
  Sums(shifted, frame.rows, out);
}

}  // namespace

void m513(const double* origin, const double* rotation, const double* vector, double* out) {
  const double base[3] = {origin[0], origin[1], origin[2]};
  h100(vector, rotation, out);
  for (int i = 0; i < 3; ++i) out[i] += base[i];
}

void mapvac(const double* v, const double* matrix, double* out) { Dots(v, matrix, out); }
void mapvca(const double* v, const double* matrix, double* out) { Sums(v, matrix, out); }
void mapvla(const double* v, double* out) { Dots(v, lathcs.frame.rows, out); }
void mapvma(const double* v, double* out) { Dots(v, globat.rows, out); }
void mapval(const double* v, double* out) { Sums(v, lathcs.frame.rows, out); }
void mapvam(const double* v, double* out) { Sums(v, globat.rows, out); }
void mappla(const double* p, double* out) { PointInto(lathcs.frame, p, out); }
void mappma(const double* p, double* out) { PointInto(globat, p, out); }
void mappal(const double* p, double* out) { PointFrom(lathcs.frame, p, out); }
void mappam(const double* p, double* out) { PointFrom(globat, p, out); }

void ml099(const double* origin, const double* rows) {
  std::copy_n(origin, 3, lathcs.frame.origin);
  if (lathcs.y_flag == 0) {
    std::copy_n(rows, 9, lathcs.frame.rows);
  } else if (lathcs.y_flag == 1) {
    // The Y axis of such a tool is the lathe's first axis turned back.
    double turned[9];
    for (int i = 0; i < 3; ++i) {
      turned[3 * i] = rows[3 * i + 1];
      turned[3 * i + 1] = -rows[3 * i];
      turned[3 * i + 2] = rows[3 * i + 2];
    }
    std::copy_n(turned, 9, lathcs.frame.rows);
  }
}
