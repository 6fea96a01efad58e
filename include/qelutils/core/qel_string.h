// Small text helpers of the procedural layer: counted strings, blanks, names and number text.
//
// A blank is the space character only. Lengths count bytes, but for that of CheckString. No
// buffer's size is checked: each must be as large as its function says.
#pragma once

#include <cstddef>

#include "korv/ustring.h"
#include "qelutils/export.h"

/// Makes a counted string: the length in `target[0]`, then the bytes and a terminator. An empty
/// source has length 0 and a text of one blank.
QELUTILS_API void QEL_STRING_c_to_qel(int* target, const char* source);
QELUTILS_API void CStringToQELString(const char* source, int* target);

/// Copies at most `length` bytes of a packed text (what follows the length of a counted string)
/// into `length` + 1 bytes and terminates them. A null source, or a length of 3469 or more, gives
/// an empty text; a null target is ignored.
QELUTILS_API void QEL_STRING_qel_to_c(char* target, int* source, int length);

/// Negative, zero or positive, by signed bytes, but with runs of digits compared as numbers:
/// "item9" comes before "item10".
QELUTILS_API int QEL_STRING_compare_num(char* first, char* second);

/// Appends blanks up to `length`; `text` has room for `length` + 1 bytes.
QELUTILS_API void QEL_STRING_pad_blanks(char* text, int length);
QELUTILS_API void QEL_STRING_remove_blanks(char* text);
QELUTILS_API void QEL_STRING_remove_end_blanks(char* text);
QELUTILS_API void QEL_STRING_remove_lead_blanks(char* text);

/// Whether `name` matches `pattern`, in which "*" is any run of characters and "?" any one.
/// Trailing blanks of both are ignored.
QELUTILS_API bool QEL_STRING_standard_filter(char* pattern, char* name);

/// Whether, past its first character, the name holds anything but letters, digits, "-", "_", ".",
/// "~" and trailing blanks.
QELUTILS_API bool QEL_STRING_contain_illegal_char(const Zanth::UString& name);
QELUTILS_API bool QEL_STRING_contain_illegal_char(const char* name);

/// Whether the name is empty, or is a letter (or a digit, if allowed) followed by letters, digits,
/// "-", "_", "." and trailing blanks. `length` (may be null) receives the number of characters
/// before the first blank, or of the whole name when the check met no blank.
QELUTILS_API bool CheckString(const Zanth::UString& name, bool digit_start_allowed,
                              std::size_t* length);

/// CheckString for a packed text. A digit may come first when `*digit_start` is 1. `*valid` becomes
/// 1 or 0, and `*valid_length` counts bytes.
QELUTILS_API void um0351(int* name, int* name_length, int* digit_start, int* valid_length,
                         int* valid);

/// Writes `*value` as in "-1.23450E+03" into `*width` bytes of a packed text, without a terminator.
/// The width is first brought into 7 to 21 and written back. Digits are cut off, not rounded. Up to
/// 1e-30 is zero; 1e100 or more, infinity and NaN are all nines.
QELUTILS_API void xlres(const double* value, int* width, int* text);
