/*
 * Checks names by stripping the permitted characters from the front and then requiring that
 * nothing but blanks remains. One check lets any first character pass; the other demands a letter,
 * or a digit where that is allowed, and can report the length of the name. um0351 offers the
 * latter to callers that hold the name as packed text in integers.
 */
#include "korv/text.h"
#include "korv/unicode.h"
#include "packed_text.h"
#include "qelutils/core/qel_string.h"

using namespace Zanth;

namespace {

// Removes the leading letters, digits and characters of `punctuation`; answers how many they were.
std::size_t TakeNameCharacters(std::string_view& text, std::u32string_view punctuation) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) {
    const auto [code, bytes] = Unicode::First(text);
    if (!TEXT_isalnum(code) && punctuation.find(code) == punctuation.npos) break;
    text.remove_prefix(bytes);
  }
  return count;
}

bool IsAllBlanks(std::string_view text) { return WithoutTrailingBlanks(text).empty(); }

}  // namespace

bool QEL_STRING_contain_illegal_char(const UString& name) {
  if (name.empty()) return false;
  std::string_view rest = name;
  // The first character is skipped unchecked, so "#ab" is accepted while "a#b" is not.
  Unicode::TakeFirst(rest);
  TakeNameCharacters(rest, U"-_.~");
  return !IsAllBlanks(rest);
}

bool QEL_STRING_contain_illegal_char(const char* name) {
  return QEL_STRING_contain_illegal_char(TemporaryNameUString(name));
}

bool CheckString(const UString& name, bool digit_start_allowed, std::size_t* length) {
  const auto may_start = digit_start_allowed ? TEXT_isalnum : TEXT_isalpha;
  const bool starts_well = name.empty() || may_start(Unicode::First(name).code);
  std::string_view rest = name;
  const std::size_t passed = TakeNameCharacters(rest, U"-_.");
  // The length stops short only where the permitted run ends at a space: "ab  " gives 2, as does
  // the invalid "ab c", but "ab#" gives all 3.
  if (length != nullptr) {
    *length = starts_well && rest.starts_with(' ') ? passed : name.length_in_chars();
  }
  return starts_well && IsAllBlanks(rest);
}

void um0351(int* name, int* name_length, int* digit_start, int* valid_length, int* valid) {
  const std::string_view field = PackedText(name, *name_length);
  // Without a zero byte find gives npos, and the minimum then takes the whole field.
  const UString text = TemporaryNameUString(field.data(), std::min(field.find('\0'), field.size()));
  std::size_t characters = 0;
  *valid = CheckString(text, *digit_start == 1, &characters) ? 1 : 0;
  *valid_length = static_cast<int>(text.substr_chars(0, characters).size());
}
