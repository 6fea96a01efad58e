#include "qelutils/attributes/element_titles.h"

#include <cstdint>
#include <optional>
#include <string>

#include "korv/environment.h"
#include "korv/unicode.h"

namespace Zanth::Attr {
namespace {

constexpr std::uint64_t kMaxIndex = 2147483647;
constexpr std::uint64_t kSaturated = UINT64_MAX / 32;
constexpr unsigned int kLetterBase = 26;

bool g_legacy = true;

const char* Separator(ArrayIndexFormat format) {
  switch (format) {
    case ArrayIndexBrackets:
      return "[";
    case ArrayIndexColon:
      return ":";
    default:
      return "_";
  }
}

std::string Letters(unsigned int number) {
  std::string letters;
  do {
    letters.insert(letters.begin(), static_cast<char>('a' + number % kLetterBase));
    number /= kLetterBase;
  } while (number != 0);
  return letters;
}

// The decimal number at the front of `text`, as far as it goes, kept in 64 bits and saturated so
// that an overlong one stays above every index. A minus sign gives what an unsigned read would:
// a number far above every index, unless it is zero.
struct Number {
  std::uint64_t value = 0;
  std::size_t consumed = 0;
};

Number ReadNumber(std::string_view text) {
  Number number;
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t digits = at;
  while (at < text.size() && Unicode::IsAsciiDigit(text[at])) {
    number.value = std::min(number.value * 10 + static_cast<unsigned>(text[at] - '0'), kSaturated);
    ++at;
  }
  if (at == digits) return {};
  number.consumed = at;
  if (negative && number.value != 0) number.value = kSaturated;
  return number;
}

bool StoreIndex(std::uint64_t value, unsigned int* index) {
  if (value > kMaxIndex) {
    *index = 0;
    return false;
  }
  *index = static_cast<unsigned int>(value);
  return true;
}

bool DecodeBrackets(std::string_view rest, unsigned int* index) {
  // "[3" and "[3]x" decode: only the number after the bracket has to be there.
  const Number number = ReadNumber(rest.substr(1));
  return number.consumed != 0 && StoreIndex(number.value, index);
}

bool DecodeDecimal(std::string_view rest, bool addOne, unsigned int* index) {
  const Number number = ReadNumber(rest);
  const std::uint64_t value = number.value + (addOne ? 1 : 0);
  if (value > kMaxIndex) return StoreIndex(value, index);
  *index = static_cast<unsigned int>(value);
  return number.consumed != 0 && number.consumed == rest.size();
}

bool DecodeLetters(std::string_view rest, bool legacy, unsigned int* index) {
  for (char letter : rest) {
    if (letter < 'a' || letter > 'z') return false;
  }
  std::uint64_t value = 0;
  for (char letter : rest) {
    value = value * kLetterBase + static_cast<unsigned>(letter - 'a');
    if (value > kMaxIndex) return StoreIndex(value, index);
  }
  return StoreIndex(value + (legacy ? 1 : 0), index);
}

}  // namespace

UString EncodeArrayElementTitle(const UString& title, ArrayIndexFormat format, unsigned int index) {
  const bool legacy = UseLegacyNumbering();
  UString suffix;
  if (format == ArrayIndexBrackets) {
    suffix = UStringFormatter("[%u]", index);
  } else if (format == ArrayIndexColon) {
    suffix = UStringFormatter(":%u", index);
  } else if (!(legacy && index == 0)) {
    const unsigned int written = legacy ? index - 1 : index;
    suffix = format == ArrayIndexNumber ? UStringFormatter("_%u", written)
                                        : UString("_" + Letters(written));
  }
  UString element = title;
  element += suffix.view();
  return element;
}

bool DecodeArrayElementTitle(const UString& text, ArrayIndexFormat format, bool legacy,
                             UString* base, unsigned int* index) {
  if (format < ArrayIndexBrackets || format > ArrayIndexLetters) return false;
  const std::size_t at = text.rfind(Separator(format));
  if (at == UString::npos || at == 0) return false;
  *base = text.substr(0, at);
  const std::string_view rest = text.view().substr(at + 1);
  switch (format) {
    case ArrayIndexBrackets:
      return DecodeBrackets(text.view().substr(at), index);
    case ArrayIndexColon:
      return DecodeDecimal(rest, false, index);
    case ArrayIndexNumber:
      return DecodeDecimal(rest, legacy, index);
    default:
      return DecodeLetters(rest, legacy, index);
  }
}

bool DecodeArrayElementTitle(const UString& text, ArrayIndexFormat format, UString* base,
                             unsigned int* index) {
  return DecodeArrayElementTitle(text, format, UseLegacyNumbering(), base, index);
}

bool DecodeArrayElementTitle(const UString& text, bool legacy, UString* base,
                             ArrayIndexFormat* format, unsigned int* index) {
  for (ArrayIndexFormat each :
       {ArrayIndexBrackets, ArrayIndexColon, ArrayIndexNumber, ArrayIndexLetters}) {
    *format = each;
    if (DecodeArrayElementTitle(text, each, legacy, base, index)) return true;
  }
  return false;
}

bool DecodeArrayElementTitle(const UString& text, UString* base, ArrayIndexFormat* format,
                             unsigned int* index) {
  return DecodeArrayElementTitle(text, UseLegacyNumbering(), base, format, index);
}

bool UseLegacyNumbering() {
  static const System::EnvironmentVariable numbering("RIZED_VYRN8_ATTRIBUTE_ARRAY_NUMBERING");
  if (numbering.IsEnabled()) g_legacy = false;
  return g_legacy;
}

void SetUseLegacyNumbering(bool legacy) { g_legacy = legacy; }

UString GetFullTitle(const Desc& desc, const Attr& value) {
  return desc.IsArray() ? EncodeArrayElementTitle(desc.GetTitle(), desc.GetArrayIndexFormat(),
                                                  value.GetIndex())
                        : desc.GetTitle();
}

}  // namespace Zanth::Attr
