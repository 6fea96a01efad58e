// The routines that take one line stay within their widths: a replacement keeps at most 132
// characters and says whether it changed anything, and a NURBS position lies on the line or just
// after it. The input is the find text, the replacement and the line, separated by newlines.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz.h"
#include "qelutils/clfile/clsf_lines.h"

namespace {

EDIT_line_s Line(std::string_view text) {
  EDIT_line_s line{};
  line.length = static_cast<int>(std::min<std::size_t>(text.size(), kEditLineChars));
  std::memcpy(line.chars, text.data(), line.length);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const EDIT_line_s find = Line(input.Until('\n'));
  const EDIT_line_s replace = Line(input.Until('\n'));
  const EDIT_line_s text = Line(input.Rest());
  EDIT_line_s result{};
  int changed = -1;
  ed48(&text, &find, &replace, &result, &changed);
  fuzz::Require(result.length >= 0 && result.length <= kEditLineChars, "the result fits");
  fuzz::Require(changed == 1 || (result.length == text.length &&
                                 std::memcmp(result.chars, text.chars, text.length) == 0),
                "an unchanged text stays as it was");
  int kind = -1, position = -1;
  ed220n(&text, &kind, &position);
  fuzz::Require(kind >= kNurbsOther && kind <= kNurbsEndOfPath, "a kind");
  fuzz::Require(position >= 1 && position <= text.length + 1, "a column of the line");
  return 0;
}
