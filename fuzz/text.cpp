// The text routines and the formatter on any bytes.
#include "korv/text.h"

#include <cstring>
#include <vector>

#include "fuzz.h"
#include "korv/code_sets.h"
#include "korv/l10n.h"
#include "korv/memory.h"
#include "korv/unicode.h"

namespace {

using namespace Zanth;
using fuzz::Require;

// Reduces a comparison to -1, 0 or 1, since two calls may agree in direction but differ in size.
int Sign(int value) { return (value > 0) - (value < 0); }

void CheckCharacters(const UString& text, std::size_t limit) {
  std::vector<char32_t> codes;
  std::string encoded;
  // TakeFirst shortens `rest` as it decodes. The codes are kept in order for the walk back below.
  for (std::string_view rest = text; !rest.empty();) {
    Unicode::Append(encoded, codes.emplace_back(Unicode::TakeFirst(rest)));
  }
  Require(encoded == text.view(), "decoding loses nothing");
  // Each step drops one code and the bytes of one character, so both run out together if the two
  // directions cut the text at the same places.
  for (std::string_view rest = text; !rest.empty(); codes.pop_back()) {
    Require(Unicode::Last(rest).code == codes.back(), "stepping back retraces the steps forward");
    rest.remove_suffix(Unicode::Last(rest).bytes);
  }
  // The limit counts characters and may lie beyond the end of the text; the two parts must still
  // add up to the whole.
  Require(text.substr_chars(0, limit) + text.substr_chars(limit) == text, "a cut loses nothing");
  Require(text.contains(text.trim()), "trimming only shortens");
}

void CheckComparisons(const UString& a, const UString& b) {
  for (const auto compare : {&UString::compare_i, &UString::collate, &UString::collate_i,
                             &UString::compare_alphanumeric}) {
    Require(Sign((a.*compare)(b)) == -Sign((b.*compare)(a)), "an order is antisymmetric");
  }
  Require(a.equal_i(b) == (a.to_upper() == b.to_upper()), "there is one case map");
  Require(a.equal_i(a.to_lower()) && a.hash_value_i() == a.to_upper().hash_value_i());
  // `b` can be empty, so both round trips must also hold for an empty separator.
  Require(UString::join(a.split(b), b) == a && a.replace_all(b, b) == a);
}

void CheckStrings(const char* text, std::size_t limit) {
  TEXT_rune_t rune = 0;
  // A count of zero bytes ends the loop, which may happen only at the terminator.
  const char* at = text;
  while (const int bytes = TEXT_to_rune(&rune, at)) at += bytes;
  Require(at == text + std::strlen(text), "runes end at the terminator");
  TEXT_atoi(nat110(text));

  // The extra byte is for the terminator, so a limit of 0 still leaves room for an empty copy.
  std::vector<char> buffer(limit + 1);
  for (const bool unterminated : {false, true}) {
    const char* copy = unterminated ? STR_strncpy(buffer.data(), text, buffer.size())
                                    : STR_copy(text, buffer.size(), buffer.data());
    Require(std::string_view(text).starts_with(copy), "a copy is a start of its source");
    // Asked only of valid text, since a copy of broken text may be broken without a bad cut.
    Require(!Unicode::IsValid(text) || Unicode::IsValid(copy), "a cut splits no character");
  }
}

void CheckCodeSet(const char* text, std::size_t limit, TEXT_cs_codeset_t codeset) {
  const Memory::SMPtr<char> encoded(TEXT_cs_convert_to_codeset(text, limit, codeset, nullptr));
  Require(std::strlen(encoded.get()) <= limit, "a conversion keeps its limit");
  // Decodes the original bytes, not the encoded ones, so the converter also meets sequences that
  // are malformed in the code set.
  const Memory::SMPtr<char> decoded(TEXT_cs_convert_to_utf8(text, codeset));
  Require(Unicode::IsValid(decoded.get()), "any bytes convert to valid UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::size_t limit = input.Byte();
  // The range runs one past TEXT_CODESET_BIG5, so the converters get that value as well.
  const auto codeset = static_cast<TEXT_cs_codeset_t>(input.Byte() % (TEXT_CODESET_BIG5 + 2));
  const UString a(input.Until('\n'));
  const UString b(input.Rest());
  CheckCharacters(a, limit);
  CheckComparisons(a, b);
  CheckStrings(a.c_str(), limit);
  CheckCodeSet(a.c_str(), limit, codeset);

  std::vector<char> buffer(limit);
  // A typed variable, so that the formatter gets a null string and not a bare null pointer
  // constant.
  const char* const no_text = nullptr;
  // The input itself is the format, so a conversion can meet an argument of another type, a null
  // string or no argument at all. With a limit of 0 the buffer has no room even for a terminator.
  STR_snprintf(buffer.data(), limit, a.c_str(), b, -7, 1e300, b.c_str(), limit, no_text, data,
               -0.5);
  return 0;
}
