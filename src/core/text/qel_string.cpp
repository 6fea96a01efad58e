/*
 * Converts between C strings and text with its length in a leading int, compares strings with
 * numbers in them by value, and pads, strips or filters text. The blank functions edit the
 * caller's buffer in place and allocate nothing, so room for any growth must already be there.
 */
#include "qelutils/core/qel_string.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>

#include "korv/text.h"
#include "korv/unicode.h"
#include "packed_text.h"
#include "qelutils/clfile/wildcard.h"

using Zanth::Unicode::IsAsciiDigit;

namespace {

constexpr int kPackedTextLimit = 3469;
constexpr int kStarAndQuestionMark = 1;  // The wildcard rule of l1021a.

// Moves past a run of digits and answers it without leading zeros.
std::string_view TakeNumber(const char*& text) {
  while (*text == '0') ++text;
  const char* const start = text;
  while (IsAsciiDigit(*text)) ++text;
  return {start, text};
}

// The difference of two numbers of any length; one that does not fit keeps its sign.
int Difference(std::string_view a, std::string_view b) {
  constexpr std::size_t kDigitsThatFit = std::numeric_limits<std::int64_t>::digits10;
  if (a == b) return 0;
  // Leading zeros are already gone, so more digits mean a larger number, and equal lengths compare
  // as text. With at most 18 digits each, the subtraction below cannot overflow 64 bits.
  if (a.size() > kDigitsThatFit || b.size() > kDigitsThatFit) {
    return std::pair(a.size(), a) < std::pair(b.size(), b) ? INT_MIN : INT_MAX;
  }
  const auto value = [](std::string_view digits) {
    std::int64_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
  };
  return static_cast<int>(std::clamp<std::int64_t>(value(a) - value(b), INT_MIN, INT_MAX));
}

int Length(const char* text) {
  return text != nullptr ? static_cast<int>(strnlen(text, INT_MAX)) : 0;
}

}  // namespace

void QEL_STRING_c_to_qel(int* target, const char* source) {
  // An empty or null source gets length 0 but one blank as its text, so the target needs room for
  // the int and at least two bytes.
  target[0] = Length(source);
  std::strcpy(reinterpret_cast<char*>(target + 1), target[0] > 0 ? source : " ");
}

void CStringToQELString(const char* source, int* target) { QEL_STRING_c_to_qel(target, source); }

void QEL_STRING_qel_to_c(char* target, int* source, int length) {
  if (target == nullptr) return;
  // A length outside 0 to 3468 becomes 0 instead of being cut to the limit: 3469 is passed on as a
  // size of 1.
  if (length < 0 || length >= kPackedTextLimit) length = 0;
  STR_strncpy(target, reinterpret_cast<const char*>(source), static_cast<std::size_t>(length) + 1);
}

// Digit runs that meet compare by value: "a10" against "a9" gives 1, and "a007" equals "a7". Other
// bytes compare as signed, so those from 128 up sort before ASCII.
int QEL_STRING_compare_num(char* first_text, char* second_text) {
  const char* first = first_text;
  const char* second = second_text;
  while (*first != '\0') {
    // Unsigned here, so that the shorter text comes first whatever byte follows it in the other.
    if (*second == '\0') return static_cast<unsigned char>(*first);
    const int difference =
        IsAsciiDigit(*first) && IsAsciiDigit(*second)
            ? Difference(TakeNumber(first), TakeNumber(second))
            : static_cast<signed char>(*first++) - static_cast<signed char>(*second++);
    if (difference != 0) return difference;
  }
  return *second != '\0' ? -1 : 0;
}

void QEL_STRING_pad_blanks(char* text, int length) {
  const int used = Length(text);
  // A text of this length or more stays whole. Otherwise the buffer must hold length + 1 bytes:
  // "ab" with 5 gains three blanks and a terminator at index 5.
  if (used >= length) return;
  std::fill(text + used, text + length, ' ');
  text[length] = '\0';
}

void QEL_STRING_remove_blanks(char* text) {
  *std::remove(text, text + std::strlen(text), ' ') = '\0';
}

void QEL_STRING_remove_end_blanks(char* text) {
  text[Zanth::WithoutTrailingBlanks(text).size()] = '\0';
}

void QEL_STRING_remove_lead_blanks(char* text) {
  const char* const rest = text + std::strspn(text, " ");
  // The two ranges overlap, which memmove allows; the extra byte is the terminator.
  std::memmove(text, rest, std::strlen(rest) + 1);
}

bool QEL_STRING_standard_filter(char* pattern, char* name) {
  int pattern_length = Length(pattern);
  int name_length = Length(name);
  int matched = 0;
  l1021a(reinterpret_cast<int*>(pattern), &pattern_length, reinterpret_cast<int*>(name),
         &name_length, &kStarAndQuestionMark, &matched);
  return matched == 1;
}
