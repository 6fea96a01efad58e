// The debug display of one search for a root.
#pragma once

#include "qelutils/core/miter.h"

namespace Zanth::Miter {

class DebugDisplay {
 public:
  explicit DebugDisplay(const MITER_s& iterator);

  /// Hands `iterate` to the display and notify callbacks, if the debug settings ask for it.
  void Show(MITER_data_s& iterate);

 private:
  const MITER_s& m_iterator;
  int m_color = 0;
};

}  // namespace Zanth::Miter
