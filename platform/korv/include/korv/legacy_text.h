// Text, number and bit routines of the older generation, on fixed-width texts that have no
// terminator. Arguments pass by reference; lengths and offsets count bytes.
//
//   char line[40];
//   std::memset(line, ' ', sizeof line);
//   const double point[3] = {1, 2.5, -3};
//   int n = 3, decimals = 4, width = 10, limit = 40, position = 5, status = 0;
//   std::memcpy(line, "GOTO/", 5);
//   xlsfs(point, &n, &decimals, &width, &limit, &position, line, &status);
//   // line starts "GOTO/1.0000,2.5000,-3.0000", position is 26, status 0
#pragma once

#include <cstdint>

#include "korv/counted_string.h"
#include "korv/export.h"

/// Statuses of xlsfs, xlfs2 and xlrsr.
inline constexpr int kNumberFits = 0;
inline constexpr int kNumberShortened = 1;  ///< Decimals were dropped, or the field holds "*".
inline constexpr int kNumberPastLimit = 3;  ///< The line has no room; outranks kNumberShortened.

/// Appends `*n` characters of `source` to `target` at `*length`, which grows by `*n`.
KORV_API void mcat(const int* n, const char* source, char* target, int* length);

/// 0 when `*n` characters of `a` from `*a_position` and of `b` from `*b_position` agree regardless
/// of case, otherwise 1. Positions count from 1.
KORV_API int cmbytu(const int* n, const char* a, const int* a_position, const char* b,
                    const int* b_position);

/// The code (0 to 255) of the character at `*offset`, counted from 0; xlsau upper-cases it.
KORV_API void xlsa(const char* text, const int* offset, int* code);
KORV_API void xlsau(const char* text, const int* offset, int* code);
/// Stores the character with that code at `*offset`.
KORV_API void xlas(char* text, const int* offset, const int* code);

/// Copies `*n` characters; offsets count from 0. The ranges may overlap, as in movi and movf.
KORV_API void movch(const int* n, const char* source, const int* source_offset, char* target,
                    const int* target_offset);
KORV_API void movi(const int* n, const std::int32_t* source, std::int32_t* target);
KORV_API void movf(const int* n, const double* source, double* target);

/// Bit fields of a 32-bit word; bit 0 is the lowest. The field of `*width` bits from `*position`.
KORV_API int mbtex(const std::int32_t* word, const int* position, const int* width);
/// Stores the low `*width` bits of `*value` in that field and leaves the other bits.
KORV_API void mbtin(std::int32_t* word, const int* position, const int* width, const int* value);
/// 1 when the bit is set, else 0.
KORV_API int mbtts(const std::int32_t* word, const int* bit);
KORV_API void mbtcl(std::int32_t* word, const int* bit);

/// Appends `*n` reals to `line`, which holds `*position` characters, with commas between them, and
/// moves the position. Each is in fixed notation with `*decimals` decimals and trailing zeros, no
/// padding and no "-" on a zero. One wider than `*width` loses decimals but never whole digits;
/// one that still does not fit, or is not finite, fills the width with "*". A value that would
/// take the line past `*limit` characters is not written, nor are those after it.
KORV_API void xlsfs(const double* values, const int* n, const int* decimals, const int* width,
                    const int* limit, int* position, char* line, int* status);
/// The real that the `*n` characters of `text` spell in fixed notation ("-12.5", "+.5", "3."),
/// blanks ignored; `*status` is 0, or 1 (with `*value` 0) when they spell none.
KORV_API void xlsr1(const char* text, const int* n, double* value, int* status);

/// One real, as xlsfs writes it, without a comma.
KORV_API void xlfs2(const double* value, const int* decimals, const int* width, const int* limit,
                    int* position, char* line, int* status);

/// An integer right-justified in blanks in the `*width` characters from `*offset` (from 0); one
/// that does not fit fills them with "*".
KORV_API void xlisr(const int* value, const int* width, const int* offset, char* line);
/// The same, in the first `*width` characters of `text`.
KORV_API void xlic(const int* value, const int* width, char* text);
/// A real written as xlsfs does, right-justified in blanks in the `*width` characters from
/// `*position` (from 0), which does not move. `*length` answers the characters of the number and
/// `*kept` its decimals.
KORV_API void xlrsr(const double* value, const int* decimals, const int* width, const int* position,
                    char* line, int* length, int* kept, int* status);

/// A real with `*decimals` decimals in the `*width` characters of `text`: xlrst right-justified,
/// xlrsl left-justified, in blanks. `*length` answers the characters of the number, 0 when it did
/// not fit, which leaves the field blank.
KORV_API void xlrst(const double* value, const int* decimals, const int* width, char* text,
                    int* length);
KORV_API void xlrsl(const double* value, const int* decimals, const int* width, char* text,
                    int* length);
/// The same for an integer.
KORV_API void xlis(const int* value, const int* width, char* text, int* length);
KORV_API void xlisl(const int* value, const int* width, char* text, int* length);

/// Writes `line`, of `*width` characters, from `format`; the line's width and position lead the
/// values, which are one pointer argument a conversion:
/// "%j" and "%I" an int, "%F" a double in fixed notation (".0" writes no point; 6 decimals when
/// none are given), "%c" a terminated text, "%C" a counted one (C_MSG_PTR), "%A" a packed text of
/// the precision's (else the width's) characters, "%Y" the date and "%T" the time of a compact
/// time (two ints, korv/clock.h; null for now), and "%%" a percent sign. A width right-justifies in
/// blanks ("-" left-justifies), and a number too wide fills it with "*"; a precision cuts texts.
/// "%nX" goes to column n, and "%Z" at the start continues the line from `*position`, which
/// otherwise begins blank at 0. `*position` answers the columns written; nothing is written past
/// the width. Not printf: the format never reads an argument of another type than its conversion
/// says.
KORV_API void xledit(char* line, const char* format, const int* width, int* position, ...);

/// The text of a counted message as a terminated string, which the caller frees with SM_free.
/// Answers 0, or 1 without a message (`*text` is then null).
KORV_API int CMSG_convert_cmsg_to_c(const C_MSG_PTR* message, char** text);
