// The errors of the CL-generation list that are recorded and not listed yet.
#pragma once

#include <vector>

#include "qelutils/clfile/shared_blocks.h"

namespace test {

/// Their codes, in the order recorded.
inline std::vector<int> PendingErrorCodes() {
  std::vector<int> codes;
  for (int i = 0; i < edit.error_count; ++i) codes.push_back(edit.errors[i].code);
  return codes;
}

}  // namespace test
