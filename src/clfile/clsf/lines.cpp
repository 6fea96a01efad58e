/*
 * Handles single lines of edit files: tells NURBS statements from others, prints a line with its
 * number and marker on the listing device, and replaces one text by another. The functions share
 * no state and work on their arguments alone, reading each line through View, which keeps its
 * length within bounds.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "clsf/line_text.h"
#include "korv/legacy_text.h"
#include "korv/text.h"
#include "qelutils/clfile/clsf_lines.h"
#include "qelutils/vaziver/listing_device.h"

using Zanth::Clsf::SameIgnoringCase;
using Zanth::Clsf::View;

namespace {

constexpr int kListedChars = 162;
constexpr int kNumberColumns = 8;
constexpr int kMarkerColumn = 10;
constexpr int kTextColumn = 12;

}  // namespace

void ed220n(const EDIT_line_s* line, int* kind, int* position) {
  const std::string_view text = View(line);
  const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
  const std::string_view rest = text.substr(first);
  *kind = kNurbsOther;
  *position = static_cast<int>(first) + 1;
  // The words must be in capitals. "KNOT/0.5" answers position 6, the column after the slash.
  for (const std::string_view word : {"KNOT/", "CNTRL/", "NURBS/"}) {
    if (rest.starts_with(word)) {
      *kind = kNurbsStatement;
      *position += static_cast<int>(word.size());
      return;
    }
  }
  if (rest.starts_with("END-OF-PATH")) {
    *kind = kNurbsEndOfPath;
    *position += 11;
  }
}

void ed41(const int* marker, const EDIT_line_s* text, const double* number, const int* indent,
          int* status) {
  // Laid out at full width first, so that number, marker and text can be put at fixed columns: 1
  // to 8, 10, and 12 onwards. A number of zero or less leaves its columns blank.
  std::string line(kListedChars, ' ');
  if (*number > 0) {
    // Anything beyond an int is far wider than the columns: the largest int overflows them too.
    const double rounded = std::round(*number);
    const int whole = rounded < std::numeric_limits<int>::max() ? static_cast<int>(rounded)
                                                                : std::numeric_limits<int>::max();
    const int width = kNumberColumns, offset = 0;
    xlisr(&whole, &width, &offset, line.data());
  }
  if (*marker == 1) line[kMarkerColumn - 1] = '*';
  // An indent of 0 gives offset 11, which is column 12. The clamp keeps the offset inside the
  // line, and the text is cut to the room left after it.
  const int start = std::clamp(*indent + kTextColumn - 1, 0, kListedChars);
  const std::string_view shown = View(text).substr(0, kListedChars - start);
  line.replace(start, shown.size(), shown);
  line.resize(start + shown.size());
  const int length = static_cast<int>(line.size());
  int answer = 0;
  g512(reinterpret_cast<const int*>(line.c_str()), &length, &answer);
  *status = answer < 1 ? 0 : 1;
}

void ed48(const EDIT_line_s* text, const EDIT_line_s* find, const EDIT_line_s* replace,
          EDIT_line_s* result, int* changed) {
  const std::string_view source = View(text), wanted = View(find), by = View(replace);
  std::string out;
  *changed = 0;
  // The inserted text is not searched again, so replacing A by AA in "AB" ends with "AAB". Once
  // the result is full, the rest of the source is dropped.
  for (std::size_t at = 0; at < source.size() && out.size() < kEditLineChars;) {
    if (!wanted.empty() && SameIgnoringCase(source.substr(at, wanted.size()), wanted)) {
      out += by.substr(0, kEditLineChars - out.size());
      at += wanted.size();
      *changed = 1;
    } else {
      out += source[at++];
    }
  }
  // Written only when the whole text is built, so the result may be the same line as one of the
  // inputs. Characters beyond the new length keep their old content.
  result->length = static_cast<int>(out.size());
  std::memcpy(result->chars, out.data(), out.size());
}
