#include "korv/ustring.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "korv/unicode.h"

namespace Zanth {
namespace {

template <char32_t (*Map)(char32_t)>
std::string MapCharacters(std::string_view text) {
  // The case maps keep ASCII within ASCII, and most texts are nothing else.
  if (std::ranges::all_of(text,
                          [](unsigned char byte) { return byte < Unicode::kFirstNonAscii; })) {
    std::string mapped(text);
    for (char& byte : mapped) byte = static_cast<char>(Map(static_cast<unsigned char>(byte)));
    return mapped;
  }
  std::string mapped;
  mapped.reserve(text.size());
  while (!text.empty()) {
    const char32_t code = Map(Unicode::TakeFirst(text));
    if (code < Unicode::kFirstNonAscii) {
      mapped += static_cast<char>(code);
    } else {
      Unicode::Append(mapped, code);
    }
  }
  return mapped;
}

// The order of no particular language. Null when ICU has no data for it.
const UCollator* OpenCollator(bool digits_as_numbers) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("", &status);
  if (digits_as_numbers) ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
  return collator;
}

// Texts that collate alike are ordered by their bytes, so that a sorted container keeps both.
int Collate(const UCollator* collator, std::string_view a, std::string_view b) {
  if (collator != nullptr && !a.empty() && !b.empty()) {
    const auto size = [](std::string_view text) {
      return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    };
    UErrorCode status = U_ZERO_ERROR;
    const int order = ucol_strcollUTF8(collator, a.data(), size(a), b.data(), size(b), &status);
    if (order != 0) return order;
  }
  return a.compare(b);
}

const UCollator* PlainCollator() {
  static const UCollator* const collator = OpenCollator(false);
  return collator;
}

}  // namespace

// Defined here as well, so that the DLL exports it for programs that take its address.
constexpr std::size_t UString::npos;

std::size_t UString::length_in_chars() const { return Unicode::CountChars(m_text); }

UString UString::substr(std::size_t position, std::size_t length) const {
  return position < size() ? m_text.substr(position, length) : std::string();
}

UString UString::substr_chars(std::size_t first_char, std::size_t chars) const {
  const std::string_view rest = view().substr(Unicode::Head(m_text, npos, first_char).size());
  return UString(Unicode::Head(rest, npos, chars));
}

UString UString::truncate(std::size_t max_bytes) const {
  return UString(Unicode::Head(m_text, max_bytes));
}

UString UString::trim() const {
  std::string_view text = m_text;
  while (!text.empty() && Unicode::IsSpace(Unicode::First(text).code)) Unicode::TakeFirst(text);
  while (!text.empty()) {
    const Unicode::Char last = Unicode::Last(text);
    if (!Unicode::IsSpace(last.code)) break;
    text.remove_suffix(last.bytes);
  }
  return UString(text);
}

UString UString::replace_all(std::string_view from, std::string_view to) const {
  if (from.empty()) return *this;
  std::string result;
  std::size_t start = 0;
  for (std::size_t found; (found = find(from, start)) != npos; start = found + from.size()) {
    result.append(m_text, start, found - start).append(to);
  }
  result.append(m_text, start);
  return result;
}

std::vector<UString> UString::split(std::string_view separator) const {
  std::vector<UString> pieces;
  if (empty()) return pieces;
  std::size_t start = 0;
  for (std::size_t found; !separator.empty() && (found = find(separator, start)) != npos;) {
    pieces.emplace_back(view().substr(start, found - start));
    start = found + separator.size();
  }
  pieces.emplace_back(view().substr(start));
  return pieces;
}

UString UString::join(const std::vector<UString>& pieces, std::string_view separator) {
  UString joined;
  for (const UString& piece : pieces) {
    if (&piece != &pieces.front()) joined += separator;
    joined += piece;
  }
  return joined;
}

UString UString::to_upper() const { return MapCharacters<Unicode::ToUpper>(m_text); }
UString UString::to_lower() const { return MapCharacters<Unicode::ToLower>(m_text); }

int UString::compare_i(std::string_view other) const {
  return Unicode::CompareNoCase(m_text, other);
}

int UString::collate(std::string_view other) const {
  return Collate(PlainCollator(), m_text, other);
}

int UString::collate_i(std::string_view other) const {
  return Collate(PlainCollator(), MapCharacters<Unicode::Fold>(m_text),
                 MapCharacters<Unicode::Fold>(other));
}

int UString::compare_alphanumeric(std::string_view other) const {
  static const UCollator* const collator = OpenCollator(true);
  return Collate(collator, m_text, other);
}

std::size_t UString::hash_value(std::string_view text) { return TextHash(text); }

std::size_t UString::hash_value_i() const {
  std::uint64_t hash = Detail::kTextHashSeed;
  for (std::string_view rest = m_text; !rest.empty();) {
    hash = (hash ^ Unicode::Fold(Unicode::TakeFirst(rest))) * Detail::kTextHashPrime;
  }
  return hash;
}

std::ostream& operator<<(std::ostream& stream, const UString& text) {
  return stream << text.view();
}

}  // namespace Zanth
