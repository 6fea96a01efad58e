// Conversion between UTF-8 and the code sets of outside systems, such as a database whose fields
// are limited in bytes of its own encoding.
//
//   int status = 0;
//   SMPtr<char> latin(TEXT_cs_convert_to_codeset("Größe", 4, TEXT_CODESET_ISO8859_1, &status));
//   SMPtr<char> cut(TEXT_cs_convert_to_utf8(latin.get(), TEXT_CODESET_ISO8859_1));  // "Größ"
#pragma once

#include <cstddef>

#include "korv/export.h"

enum TEXT_cs_codeset_t : int {
  TEXT_CODESET_UNSET = -2,
  TEXT_CODESET_NOT_SUPPORT = -1,
  TEXT_CODESET_UTF8 = 0,
  TEXT_CODESET_ASCII,
  TEXT_CODESET_ISO8859_1,
  TEXT_CODESET_ISO8859_2,
  TEXT_CODESET_ISO8859_15,
  TEXT_CODESET_WINDOWS_1250,
  TEXT_CODESET_WINDOWS_1251,
  TEXT_CODESET_WINDOWS_1252,
  TEXT_CODESET_SHIFT_JIS,
  TEXT_CODESET_EUC_JP,
  TEXT_CODESET_EUC_KR,
  TEXT_CODESET_GBK,
  TEXT_CODESET_BIG5,
};

inline constexpr int TEXT_ERROR_UNKNOWN_CODESET = 1510001;
/// The text had an invalid byte, or a character that the code set lacks; "?" stands in for each.
inline constexpr int TEXT_ERROR_SUBSTITUTED = 1510010;
inline constexpr int TEXT_ERROR_TRUNCATED = 1510011;

/// The longest start of `utf8` that takes at most `max_bytes` in the code set, converted; the
/// caller frees it with SM_free. `status` (may be null) is 0 or the first of the codes above that
/// applies. An unknown code set gives an empty text.
KORV_API char* TEXT_cs_convert_to_codeset(const char* utf8, std::size_t max_bytes,
                                          TEXT_cs_codeset_t codeset, int* status);

/// `text` as UTF-8, with U+FFFD for what is invalid in its code set; the caller frees it with
/// SM_free. An unknown code set gives an empty text.
KORV_API char* TEXT_cs_convert_to_utf8(const char* text, TEXT_cs_codeset_t codeset);

/// The size that `utf8` has in the code set; either pointer may be null. Answers 0,
/// TEXT_ERROR_SUBSTITUTED with the stand-ins counted, or TEXT_ERROR_UNKNOWN_CODESET with sizes of
/// 0.
KORV_API int TEXT_length_for_locale(const char* utf8, TEXT_cs_codeset_t codeset, std::size_t* bytes,
                                    std::size_t* characters);
