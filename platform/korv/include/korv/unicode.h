// UTF-8 character by character: decoding, encoding, case and character classes.
//
//   for (std::string_view rest = name; !rest.empty();) {
//     if (!Unicode::IsLetterOrDigit(Unicode::TakeFirst(rest))) return false;
//   }
//
// A byte that is no part of a valid sequence is one character. It decodes to a code of its own
// that no valid text yields, and encodes back to the same byte, so nothing is lost on the way.
// Nothing depends on the process locale, and ASCII never leaves these inline functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "korv/export.h"

namespace Zanth::Unicode {

inline constexpr std::size_t kMaxCharBytes = 4;
inline constexpr char32_t kFirstNonAscii = 0x80;
/// An invalid byte decodes to this plus its value: a lone surrogate.
inline constexpr char32_t kBadByteBase = 0xDC00;

struct Char {
  char32_t code;
  unsigned bytes;  ///< 1 to 4.
};

namespace Detail {
KORV_API Char DecodeNonAscii(const char* at, std::size_t available);
KORV_API char32_t NonAsciiToUpper(char32_t code);
KORV_API char32_t NonAsciiToLower(char32_t code);
KORV_API bool IsNonAsciiLetter(char32_t code);
KORV_API bool IsNonAsciiDigit(char32_t code);
KORV_API bool IsNonAsciiSpace(char32_t code);
}  // namespace Detail

constexpr bool IsBadByte(char32_t code) {
  return code >= kBadByteBase + 0x80 && code <= kBadByteBase + 0xFF;
}
/// Whether `byte` can only continue a character that an earlier byte began.
constexpr bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
constexpr bool IsAsciiDigit(char32_t code) { return code >= '0' && code <= '9'; }
/// Blank, tab, line feed, vertical tab, form feed or carriage return.
constexpr bool IsAsciiSpace(char32_t code) { return code == ' ' || (code >= '\t' && code <= '\r'); }
constexpr bool IsAsciiUpper(char32_t code) { return code >= 'A' && code <= 'Z'; }
constexpr bool IsAsciiLower(char32_t code) { return code >= 'a' && code <= 'z'; }
constexpr bool IsAsciiLetter(char32_t code) { return IsAsciiUpper(code) || IsAsciiLower(code); }
/// The small letter of an ASCII capital, and the other way round; any other byte stays as it is.
constexpr char AsciiToLower(char byte) {
  return IsAsciiUpper(byte) ? static_cast<char>(byte + ('a' - 'A')) : byte;
}
constexpr char AsciiToUpper(char byte) {
  return IsAsciiLower(byte) ? static_cast<char>(byte - ('a' - 'A')) : byte;
}

/// The character at `at` in a terminated text; the terminator is the character 0. No byte past the
/// terminator is read.
inline Char Decode(const char* at) {
  const auto byte = static_cast<unsigned char>(*at);
  return byte < kFirstNonAscii ? Char{byte, 1} : Detail::DecodeNonAscii(at, kMaxCharBytes);
}

/// The first character of a text that is not empty.
inline Char First(std::string_view text) {
  const auto byte = static_cast<unsigned char>(text.front());
  return byte < kFirstNonAscii ? Char{byte, 1} : Detail::DecodeNonAscii(text.data(), text.size());
}

/// The last character of a text that is not empty: the same that decoding from its start ends on.
KORV_API Char Last(std::string_view text);

/// Removes the first character from a text that is not empty, and answers it.
inline char32_t TakeFirst(std::string_view& text) {
  const Char first = First(text);
  text.remove_prefix(first.bytes);
  return first.code;
}

KORV_API void Append(std::string& text, char32_t code);

KORV_API std::size_t CountChars(std::string_view text);
KORV_API bool IsValid(std::string_view text);
/// The longest start of `text` within both limits; it splits no character.
KORV_API std::string_view Head(std::string_view text, std::size_t max_bytes,
                               std::size_t max_chars = std::string_view::npos);
/// `text` without its end when that is the start of a longer character, as a cut through the
/// middle of a character leaves it; any other text stays whole.
KORV_API std::string_view WithoutUnfinishedChar(std::string_view text);

/// The one case map, character for character. Two characters differ only in case exactly when
/// ToUpper gives the same for both, and neither function leads out of such a family.
inline char32_t ToUpper(char32_t code) {
  if (code >= kFirstNonAscii) return Detail::NonAsciiToUpper(code);
  return IsAsciiLower(code) ? code - ('a' - 'A') : code;
}
inline char32_t ToLower(char32_t code) {
  if (code >= kFirstNonAscii) return Detail::NonAsciiToLower(code);
  return IsAsciiUpper(code) ? code + ('a' - 'A') : code;
}
/// What case-blind comparisons and hashes see of a character.
inline char32_t Fold(char32_t code) {
  return ToLower(code < kFirstNonAscii ? code : ToUpper(code));
}

/// Negative, zero or positive, by the codes of the folded characters.
KORV_API int CompareNoCase(std::string_view a, std::string_view b);

inline bool IsLetter(char32_t code) {
  return code < kFirstNonAscii ? IsAsciiLetter(code) : Detail::IsNonAsciiLetter(code);
}
/// A decimal digit of any script.
inline bool IsDigit(char32_t code) {
  return code < kFirstNonAscii ? IsAsciiDigit(code) : Detail::IsNonAsciiDigit(code);
}
inline bool IsLetterOrDigit(char32_t code) { return IsLetter(code) || IsDigit(code); }
inline bool IsSpace(char32_t code) {
  return code < kFirstNonAscii ? IsAsciiSpace(code) : Detail::IsNonAsciiSpace(code);
}
/// White space that parts words, as the C library's wide-character class has it in every locale:
/// IsSpace without the no-break spaces (U+00A0, U+2007, U+202F) and the next-line control U+0085.
inline bool IsWordSpace(char32_t code) {
  return IsSpace(code) && code != 0x85 && code != 0xA0 && code != 0x2007 && code != 0x202F;
}

}  // namespace Zanth::Unicode
