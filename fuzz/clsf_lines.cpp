// The routines that take one line stay within their widths: a replacement keeps at most 132
// characters and says whether it changed anything, positions after a major word lie on the line or
// just after it, kinds are among those named, and a called name fits its 131 characters. The input
// is the find text, the replacement and the line, separated by newlines.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz.h"
#include "korv/record_files.h"
#include "qelutils/clfile/clsf_lines.h"
#include "qelutils/clfile/clsf_writer.h"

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

  ed220(&text, &kind, &position);
  fuzz::Require(kind >= kLineToolPathOlder && kind <= kLineToolPathWithTool, "a line kind");
  fuzz::Require(position >= 1 && position <= text.length + 1, "a column after the word");

  static int names = 0;
  if (names == 0) wf120("FUZZNAMES", &names);
  char name[kClsfCallNameChars + 1];
  name[kClsfCallNameChars] = '\x7f';
  // Each mode reads a definition on its own, so each starts from an empty list of names.
  for (const int mode : {0, 1}) {
    int count = 0;
    ed42(&text, &names, &count, &mode, &kind, name);
    fuzz::Require(kind >= kGenToolPath && kind <= kGenFrame, "a generation kind");
    fuzz::Require(count >= 0 && count <= 1, "a line defines at most one name");
  }
  fuzz::Require(name[kClsfCallNameChars] == '\x7f', "the name stays in its field");
  return 0;
}
