/*
 * Searches CLSF lines and takes their numeric fields apart, answering through pointers. Positions
 * in a line count from 1. ed252 reads one field and moves the position past its separator, which
 * lets ed228 and ed232 read a run of fields by calling it repeatedly. A status of 0 means a good
 * field, and both callers stop at the first bad one.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "clsf/line_text.h"
#include "korv/legacy_text.h"
#include "korv/text.h"
#include "qelmath/frames.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/tool_paths.h"

using Zanth::Clsf::SameIgnoringCase;
using Zanth::Clsf::View;

namespace {

constexpr int kFieldChars = 10;
constexpr int kHighestClearedBit = 16;
constexpr int kMostValues = 6;

}  // namespace

void ed46(const EDIT_line_s* text, const EDIT_line_s* pattern, int* found) {
  // An empty pattern needs its own test: in an empty text the search answers the end, which would
  // otherwise read as not found.
  const std::string_view in = View(text), wanted = View(pattern);
  *found = std::search(in.begin(), in.end(), wanted.begin(), wanted.end(),
                       [](char a, char b) { return SameIgnoringCase(a, b); }) != in.end() ||
                   wanted.empty()
               ? 1
               : 0;
}

void ed230(std::int32_t* word, const int* bit, const int* count, const int* start) {
  // The range is cleared before the one bit is set, so earlier choices in it do not remain. A
  // start of 3 and a count of 4 clear bits 3 to 6; nothing above bit 16 is cleared.
  const int last = std::min(*start + *count - 1, kHighestClearedBit);
  for (int b = std::max(*start, 0); b <= last; ++b) mbtcl(word, &b);
  const int one = 1, set = 1;
  mbtin(word, bit, &one, &set);
}

// The words must be in capitals. For two blanks and then "FROM/1" the position is 8, the column of
// the 1.
void ed231(const EDIT_line_s* text, int* kind, int* position) {
  const std::string_view line = View(text);
  const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
  const std::string_view rest = line.substr(first);
  *kind = kMoveOther;
  *position = static_cast<int>(first) + 1;
  if (rest.starts_with("FROM/")) {
    *kind = kMoveFrom;
    *position += 5;
  } else if (rest.starts_with("GODLTA/")) {
    *kind = kMoveGodlta;
    *position += 7;
  }
}

void ed252(int* position, const EDIT_line_s* text, double* value, int* status) {
  const std::string_view line = View(text);
  const std::size_t from = std::min<std::size_t>(std::max(*position - 1, 0), line.size());
  // A comma or an exclamation mark ends the field. Reading "1.5,2" from position 1 leaves position
  // 5, at the 2; the next call leaves 6, one past the line, which ends the loop in ed232.
  const std::size_t end = std::min(line.find_first_of(",!", from), line.size());
  std::string_view field = line.substr(from, end - from);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  *value = 0;
  *status = 1;
  // An empty field, or one longer than ten characters after trimming, keeps value 0 and status 1,
  // while the position still moves on.
  if (!field.empty() && field.size() <= kFieldChars) {
    const int n = static_cast<int>(field.size());
    xlsr1(field.data(), &n, value, status);
  }
  *position = static_cast<int>(end) + (end < line.size() ? 2 : 1);
}

void ed228(int* position, const EDIT_line_s* text, double* origin, double* axes, int* status) {
  double values[9];
  for (double& value : values) {
    ed252(position, text, &value, status);
    if (*status != 0) return;
  }
  // Origin and axes are written after all nine fields are read, so a bad field leaves the caller's
  // values untouched.
  std::copy(values, values + 3, origin);
  std::copy(values + 3, values + 9, axes);
  double z[3];
  *status = vcru3(values + 3, values + 6, z) ? 0 : 2;
  std::copy(z, z + 3, axes + 6);
}

void ed232(const EDIT_line_s* text, const int* position, double* values, int* found, int* count) {
  int at = *position, status = 0;
  *count = 0;
  *found = 1;
  // Works on a copy of the position, so the caller's stays put. A comma at the end of the line
  // adds no field, but an empty field between two commas fails the whole line.
  while (at <= std::clamp(text->length, 0, kEditLineChars) && *count < kMostValues) {
    ed252(&at, text, &values[*count], &status);
    if (status != 0) {
      *found = 0;
      return;
    }
    ++*count;
  }
  if (*count == 0) *found = 0;
}

void ed234(const int* slot, const int* address, int* kind, EDIT_line_s* text, double* number,
           int* statement, int* position) {
  ed17(slot, address, kind, text, number);
  *statement = kLineOther;
  *position = 1;
  if (*kind == kEditText) ed220(text, statement, position);
}
