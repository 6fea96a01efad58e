// Text in the procedural layer: the text record TEXT_s, and routines on terminated UTF-8 strings.
//
//   const Zanth::TextPtr title(TEXT_init_string("Größe"));
//   char field[8];
//   STR_strncpy(field, TEXT_ask_chars(title.get()), sizeof field);
//
// Locale text is UTF-8 too. A null text or string reads as an empty one, an invalid byte is one
// character, a cut never splits a character, and nothing depends on the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "korv/export.h"
#include "korv/format.h"
#include "korv/ustring.h"

/// A new text record, which the caller frees with TEXT_free. It never changes.
KORV_API TEXT_s* TEXT_init_string(const char* utf8);
KORV_API TEXT_s* TEXT_init_string(std::string_view utf8);
/// Null gives null.
KORV_API TEXT_s* TEXT_copy(const TEXT_s* text);
KORV_API void TEXT_free(const TEXT_s* text);

/// The record's characters, valid while it lives.
KORV_API const char* TEXT_ask_chars(const TEXT_s* text);
/// A copy of the record's characters, which the caller frees with SM_free.
KORV_API char* TEXT_to_locale(const TEXT_s* text);
/// A copy of at most `max_bytes` of `utf8`, which the caller frees with SM_free.
KORV_API char* TEXT_truncate(const char* utf8, std::size_t max_bytes);

/// A character as a 16-bit code.
using TEXT_rune_t = std::uint16_t;
inline constexpr TEXT_rune_t TEXT_BAD_RUNE = 0xDFFF;   ///< An invalid byte; no character has it.
inline constexpr TEXT_rune_t TEXT_WIDE_RUNE = 0xFFFD;  ///< Any character beyond 16 bits.

/// Decodes the character at `at` and answers its bytes: at least 1, but 0 at the terminator.
KORV_API int TEXT_to_rune(TEXT_rune_t* rune, const char* at);

/// The case map and the character classes of korv/unicode.h.
KORV_API TEXT_rune_t TEXT_unicode_to_upper(TEXT_rune_t rune);
KORV_API TEXT_rune_t TEXT_unicode_to_lower(TEXT_rune_t rune);
KORV_API bool TEXT_isalpha(char32_t code);
KORV_API bool TEXT_isalnum(char32_t code);

/// The decimal integer that follows any white space, clamped to the range of int; 0 without one.
KORV_API int TEXT_atoi(std::string_view text);
KORV_API int TEXT_atoi(const char* text);

/// Negative, zero or positive: by bytes, and without regard to case.
KORV_API int STR_compare(const char* a, const char* b);
KORV_API int STR_compare_i(const char* a, const char* b);
KORV_API char STR_ascii_toupper(char byte);

/// True when the text has more than `max_bytes` bytes or more than `max_chars` characters; neither
/// limit counts a terminator.
KORV_API bool STR_exceeds_limits(const char* text, std::size_t max_bytes, std::size_t max_chars);

/// Each copies as much as fits a buffer of `size` bytes, terminates it unless `size` is 0, and
/// answers `target`.
KORV_API char* STR_copy(const char* source, std::size_t size, char* target);
KORV_API char* STR_copy_nchars(const char* source, std::size_t size, std::size_t max_chars,
                               char* target);
/// Reads at most `size` - 1 bytes, so `source` need not be terminated. That cannot tell a
/// character that the limit cuts from a broken one: both are left out.
KORV_API char* STR_strncpy(char* target, const char* source, std::size_t size);

/// Formats as korv/format.h does and copies as STR_copy does. Answers the bytes stored, without
/// the terminator.
KORV_API int STR_vsnprintf(char* target, std::size_t size, const char* format,
                           Zanth::FormatArgs args);
template <class... Args>
int STR_snprintf(char* target, std::size_t size, const char* format, const Args&... args) {
  const std::initializer_list<Zanth::FormatArg> list = {Zanth::FormatArg(args)...};
  return STR_vsnprintf(target, size, format, Zanth::FormatArgs(list.begin(), list.size()));
}

namespace Zanth {

struct TextDeleter {
  void operator()(const TEXT_s* text) const { TEXT_free(text); }
};
using TextPtr = std::unique_ptr<TEXT_s, TextDeleter>;

/// Names cross between the two layers unchanged. `name` need not be terminated when its length is
/// given; the caller frees the answer of TemporaryNameString with SM_free.
inline UString TemporaryNameUString(const char* name) { return name; }
inline UString TemporaryNameUString(const char* name, std::size_t bytes) { return {name, bytes}; }
KORV_API char* TemporaryNameString(const UString& name);

/// Removes the first line from a text that is not empty and answers it, without its line feed and
/// one carriage return before that. A line feed at the very end leaves no empty line after it.
KORV_API std::string_view TakeLine(std::string_view& text);

}  // namespace Zanth
