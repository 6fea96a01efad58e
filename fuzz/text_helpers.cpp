// Line splitting, the blank and name helpers, wildcards and number text on any bytes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fuzz.h"
#include "qelutils/clfile/wildcard.h"
#include "qelutils/core/dlog_lines.h"
#include "qelutils/core/qel_string.h"

namespace {

using fuzz::Require;

// Exactly the bytes, without a terminator, so that the sanitizer sees a read past them.
struct Field {
  explicit Field(std::string_view text)
      : bytes(text.begin(), text.end()), length(static_cast<int>(text.size())) {}
  /// The bytes in the legacy form, characters packed in integers.
  int* Packed() { return reinterpret_cast<int*>(bytes.data()); }
  std::vector<char> bytes;
  int length;
};

// Taken by value, since the splitter wants writable characters.
void CheckLines(std::string text) {
  char** lines = nullptr;
  const int count = DLOG_split_string_into_lines(text.data(), &lines);
  char* joined = nullptr;
  DLOG_combine_lines_into_string(lines, count, &joined);
  // Joining leaves out a final newline: "a\nb\n" comes back as "a\nb", so one is added before
  // comparing.
  Require(joined + std::string(text.ends_with('\n') ? "\n" : "") == text,
          "joining undoes splitting");
  // The array has one entry more than the count, and it is freed with the others before the array
  // itself.
  std::for_each_n(lines, count + 1, SM_free);
  SM_free(lines);
  SM_free(joined);

  TEXT_s* record = TEXT_init_string(text);
  TEXT_s** records = nullptr;
  const int record_count = DLOG_split_string_into_lines_iti(record, &records);
  // Unlike above, a final newline counts here: "a\nb\n" has two newlines and gives three records.
  Require(record_count == std::ranges::count(text, '\n') + 1, "each newline starts a line");
  DLOG_combine_lines_into_string_iti(records, record_count, &record);
  DLOG_free_multi_line_text_iti(records);
  TEXT_free(record);
}

void CheckStrings(std::string a, std::string b) {
  const int order = QEL_STRING_compare_num(a.data(), b.data());
  const int reverse = QEL_STRING_compare_num(b.data(), a.data());
  Require((order < 0) == (reverse > 0) && (order > 0) == (reverse < 0),
          "the order is antisymmetric");
  // This holds one way only: a name may be refused for other reasons than an illegal character.
  Require(!CheckString(a, true, nullptr) || !QEL_STRING_contain_illegal_char(a.c_str()),
          "a valid name has no illegal character");
  for (const auto edit :
       {QEL_STRING_remove_blanks, QEL_STRING_remove_end_blanks, QEL_STRING_remove_lead_blanks}) {
    // Each routine edits its own fresh copy, so none sees the result of the one before.
    edit(std::string(a).data());
  }
}

void CheckFields(Field pattern, Field name, int rule) {
  // Neither answer is -1, so a routine that leaves its output unset fails the check.
  int matched = -1;
  l1021a(pattern.Packed(), &pattern.length, name.Packed(), &name.length, &rule, &matched);
  Require(matched == 0 || matched == 1);
  l1021a(name.Packed(), &name.length, name.Packed(), &name.length, &rule, &matched);
  // Names with more than 25 of the rule's wildcard, '*' for 1 and '+' for 0, need not match
  // themselves. "a*b" under rule 1 has one and must.
  Require(matched == 1 || std::ranges::count(name.bytes, rule > 0 ? '*' : '+') > 25,
          "a name matches itself");

  int length = -1;
  int valid = -1;
  um0351(name.Packed(), &name.length, &rule, &length, &valid);
  Require(length >= 0 && length <= name.length, "the valid length lies in the field");
  std::vector<char> copy(name.bytes.size() + 1);
  QEL_STRING_qel_to_c(copy.data(), name.Packed(), name.length);
}

void CheckNumberText(double value, int width) {
  // The buffer has exactly the clamped size while the routine gets the width as it is. For a width
  // of 3 it may write 7 characters, and one more would be seen by the sanitizer.
  std::vector<char> text(static_cast<std::size_t>(std::clamp(width, 7, 21)));
  xlres(&value, &width, reinterpret_cast<int*>(text.data()));
  // Stands before the range test, so text for zero, huge or NaN values must be readable as a
  // number too; otherwise stod throws.
  const double read = std::stod(std::string(text.begin(), text.end()));
  // Written as a negation so that NaN, for which both comparisons are false, returns here too.
  if (!(std::fabs(value) > 1e-30 && std::fabs(value) < 9e99)) return;
  // The tolerance shrinks tenfold with each column: a width of 12 allows about 1e-5. The added
  // 1e-13 leaves room for rounding at large widths.
  Require(std::fabs(read / value - 1) <= std::pow(10.0, 7 - width) + 1e-13, "the text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  double value = 0;
  // An input shorter than a double leaves the remaining bytes zero. Any bit pattern can arise,
  // infinities and NaN included.
  input.Bytes(sizeof value).copy(reinterpret_cast<char*>(&value), sizeof value);
  const int width = input.Byte() % 24;
  // Ends at the first zero byte, so the C string routines see all of it; the second text may hold
  // zero bytes.
  const std::string first(input.Until('\0'));
  const std::string second(input.Rest());
  CheckNumberText(value, width);
  CheckLines(first);
  CheckStrings(first, second);
  CheckFields(Field(first), Field(second), width % 2);
  return 0;
}
