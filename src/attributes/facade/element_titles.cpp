#include "qelutils/attributes/element_titles.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "korv/environment.h"
#include "korv/numbers.h"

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

// The unsigned decimal number at the front of `text`, after any white space, kept in 64 bits and
// saturated so that an overlong one stays above every index. A minus sign gives what an unsigned
// read would: a number far above every index, unless it is zero.
struct Number {
  std::uint64_t value = 0;
  std::size_t consumed = 0;
};

Number ReadNumber(std::string_view text) {
  const Numbers::Integer read = Numbers::ReadInteger(text);
  const bool wraps = read.negative && read.magnitude != 0;
  return {wraps ? kSaturated : std::min<std::uint64_t>(read.magnitude, kSaturated), read.consumed};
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
  // As "[%u]" reads it: "[3" and "[3]x" decode, since only the number after the bracket converts.
  const std::string_view number = rest.substr(1);
  unsigned int value = 0;
  if (Numbers::ScanUnsigned(number, &value)) return StoreIndex(value, index);
  // A number beyond every unsigned int is above every index as well.
  if (Numbers::ReadInteger(number).consumed != 0) *index = 0;
  return false;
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
