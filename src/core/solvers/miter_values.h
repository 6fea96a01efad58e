// What the sources of the root iterator share.
#pragma once

#include <algorithm>

namespace Zanth::Miter {

/// Copies between two vectors of iterates. An aux vector may be absent at either end.
inline void CopyValues(const double* from, int count, double* to) {
  if (from != nullptr && to != nullptr && from != to) std::copy_n(from, count, to);
}

}  // namespace Zanth::Miter
