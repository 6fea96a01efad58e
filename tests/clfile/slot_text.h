// Putting a text into an edit file, as the CLSF of the part being machined.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "qelutils/clfile/edit_files.h"

namespace test {

/// Makes `lines` the CLSF of edit slot `slot` (1 unless given), numbered 10, 20, ...
inline void LoadSlot(const std::vector<std::string>& lines, int slot = 1) {
  const int state = kEditClsf;
  const std::string blank(kEditNameChars, ' ');
  int status = 0, opened = 0;
  ed01(&slot, blank.data(), &state, &status);
  EDIT_header_s header;
  double reals[2];
  ed04(&slot, &opened, &header, reals);
  for (const std::string& text : lines) {
    EDIT_line_s line{};
    line.length = static_cast<int>(std::min<std::size_t>(text.size(), kEditLineChars));
    std::memcpy(line.chars, text.data(), line.length);
    const double automatic = 0;
    ed28(&slot, &header, reals, &line, &automatic);
  }
  ed05(&slot, &header, reals, &status);
}

}  // namespace test
