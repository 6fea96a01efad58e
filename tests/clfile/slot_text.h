// Putting a text into an edit file, as the CLSF of the part being machined.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "qelutils/clfile/edit_files.h"

namespace test {

/// `text` as a counted line, cut to the longest that a line holds.
inline EDIT_line_s CountedLine(std::string_view text) {
  EDIT_line_s line{};
  line.length = static_cast<int>(std::min<std::size_t>(text.size(), kEditLineChars));
  std::memcpy(line.chars, text.data(), line.length);
  return line;
}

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
    const EDIT_line_s line = CountedLine(text);
    const double automatic = 0;
    ed28(&slot, &header, reals, &line, &automatic);
  }
  ed05(&slot, &header, reals, &status);
}

}  // namespace test
