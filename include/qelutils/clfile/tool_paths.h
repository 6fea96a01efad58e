// Tool paths in the CLSF of an edit file (qelutils/clfile/edit_files.h): each runs from a
// "TOOL PATH/" line to its "END-OF-PATH", and may hold others. These routines find, read, blank,
// delete, copy and move them. All take the slot, the header and the two reals of the open edit
// file first, and move its current line as each says.
//
//   ed305(&slot, &header, reals, &status);   // the next "TOOL PATH/" line becomes current
//   ed310(&slot, &header, reals);            // blank it: "PAINT/OFF" before, "PAINT/ON" after
//
// Lines are classified as ed220 does (qelutils/clfile/clsf_writer.h). Columns count from 1.
#pragma once

#include <cstdint>

#include "qelutils/clfile/edit_files.h"
#include "qelutils/export.h"

// Fields of single lines.

/// `*found` is 1 when `text` holds `pattern`, compared in any case; an empty pattern is found.
QELUTILS_API void ed46(const EDIT_line_s* text, const EDIT_line_s* pattern, int* found);

/// Clears `*count` bits of `*word` from bit `*start` on, never past bit 16, and then sets `*bit`.
QELUTILS_API void ed230(std::int32_t* word, const int* bit, const int* count, const int* start);

/// The kinds of ed231.
enum CLSF_move_word_e : int { kMoveFrom = 1, kMoveGodlta = 2, kMoveOther = 3 };
/// Whether the line, after leading blanks, is "FROM/" or "GODLTA/"; `*position` is the column
/// after the slash.
QELUTILS_API void ed231(const EDIT_line_s* text, int* kind, int* position);

/// Reads one real from column `*position` up to the next comma or the end, and moves the
/// position past the comma. `*status` is 0, or 1 for a field that is empty, longer than 10
/// characters or no number.
QELUTILS_API void ed252(int* position, const EDIT_line_s* text, double* value, int* status);

/// Reads the nine numbers of an "MSYS/" line from column `*position`: the origin, then the X and Y
/// axes. `axes` answers X, Y and Z = X x Y. `*status` is 0, that of ed252 for a bad field, or 2
/// when X and Y are parallel.
QELUTILS_API void ed228(int* position, const EDIT_line_s* text, double* origin, double* axes,
                        int* status);

/// Reads up to six reals from column `*position` to the end of the line. `*count` answers how many;
/// `*found` is 1 when every field was a number.
QELUTILS_API void ed232(const EDIT_line_s* text, const int* position, double* values, int* found,
                        int* count);

/// The line at the address, with its kind as a record (`*kind`) and as a statement (ed220).
QELUTILS_API void ed234(const int* slot, const int* address, int* kind, EDIT_line_s* text,
                        double* number, int* statement, int* position);

// Walking and changing tool paths.

/// Deletes the lines from `first` to `last`: the lines around them are linked to each other, and
/// the one before `first` becomes current. When either is no text line, "BAD POINTER--ED35" is
/// reported and the operation stopped (s002), and nothing changes.
QELUTILS_API void ed35(const int* slot, EDIT_header_s* header, double* reals, const int* first,
                       const int* last);

/// Makes the next "TOOL PATH/" line current: `*status` 0, or 1 at the end of the file.
QELUTILS_API void ed305(const int* slot, EDIT_header_s* header, double* reals, int* status);
/// Makes the "END-OF-PATH" of the current tool path current, counting the paths inside it:
/// `*status` 0, or 1 at the end of the file with the current line kept. ed306a also answers the
/// deepest nesting met, 0 when no path lies inside.
QELUTILS_API void ed306(const int* slot, EDIT_header_s* header, double* reals, int* status);
QELUTILS_API void ed306a(const int* slot, EDIT_header_s* header, double* reals, int* status,
                         int* depth);

/// Blanks the tool path whose "TOOL PATH/" line is current, with "PAINT/OFF" before it and
/// "PAINT/ON" after its "END-OF-PATH", unless they are there; the line stays current.
QELUTILS_API void ed310(const int* slot, EDIT_header_s* header, double* reals);
/// Unblanks it: deletes the "PAINT/OFF" before it and then the "PAINT/ON" after its "END-OF-PATH",
/// each found over the motions and other lines between. A "PAINT/" line of the other state, or a
/// "TOOL PATH/", "END-OF-PATH" or "TLDATA/" line met first, ends the walk; without the "PAINT/OFF"
/// nothing changes. The line stays current.
QELUTILS_API void ed320(const int* slot, EDIT_header_s* header, double* reals);
/// Deletes it with its "END-OF-PATH", and the "PAINT/" lines that blank it; nothing without an
/// "END-OF-PATH". The line before it becomes current.
QELUTILS_API void ed330(const int* slot, EDIT_header_s* header, double* reals);

/// The next free automatic tool-path number: for every path named "P" and a number n, below
/// 32767 and at least `*number`, `*number` becomes n + 1.
QELUTILS_API void ed512(const int* slot, EDIT_header_s* header, double* reals, int* number);

/// From the line at `address` on, the most decimals in the first value of the first 50 "GOTO/"
/// lines after a tool path has begun (a path named "ORPHAN..." begins none). `*status` 1; 3 when
/// no "GOTO/" line counted; 2 when such a value is no number or a record is damaged.
QELUTILS_API void edecpl(const int* slot, EDIT_header_s* header, double* reals, const int* address,
                         int* decimals, int* status);

// Reading and finding tool paths.

inline constexpr int kToolPathNameChars = 40;

/// Reads the fields of the line at `address` (followed into the next lines where it ends in "$")
/// as its kind of ed220 wants: "GOTO/" up to 6 values (1 with 3, 2 with 6), "CIRCLE/" 11 (1),
/// "PAINT/" (1 ON, 2 OFF), "FEDRAT/" the feed rate (1), "MSYS/" 9 values (1); "TOOL PATH/" the
/// name (40 characters, blank-filled, with its length; 1 when the name ends the statement, or for
/// the form with ",TOOL," when a comma follows it) or, for the older form, its tool into the
/// reader's `edit.tool` (1 when all of it was read); every other kind 1. `*result` is 0 when a
/// field was wrong.
QELUTILS_API void ed221(const int* slot, const int* address, const int* kind, double* values,
                        char* name, int* name_length, int* result);

/// Finds from the first line the tool path of that name (`*name_length` characters; the older
/// form compares the first 10 with its last field) and makes its "TOOL PATH/" line current. It
/// answers the tool (19 integers and 12 values) of the older form, else of the "TLDATA/" right
/// after it, else of the last one before it; the origin and frame (X, Y, Z) of the last "MSYS/"
/// before it (0 and the identity when none); and as `*status` the "PAINT/" state before it (1
/// shown, 2 blanked), or 3 when there is no such path. With `*marker` 1 ed304 then marks its first
/// point.
QELUTILS_API void ed301(const int* slot, EDIT_header_s* header, double* reals, const char* name,
                        const int* name_length, const int* marker, int* status, int* tool,
                        double* tool_values, double* origin, double* frame);
/// The same for the tool path that holds the line numbered `*number`.
QELUTILS_API void ed302(const int* slot, EDIT_header_s* header, double* reals, const double* number,
                        int* status, int* tool, double* tool_values, double* origin, double* frame);
/// Makes the line at the address current and reads on to the first "GOTO/": "MSYS/" lines set the
/// origin and frame, "PAINT/" lines the state (1 ON, 2 OFF); a shown point is marked (gt502).
QELUTILS_API void ed304(const int* slot, EDIT_header_s* header, double* reals, int* state,
                        const int* address, const double* number, double* frame, double* origin);

/// The modes of ed450.
enum CLSF_find_mode_e : int {
  kFindPath = 1,
  kFindText = 2,
  kFindNearest = 3,
  kFindTextInPath = 4,
  kFindNearestInPath = 5,
  kFindCurrent = 6,
};

/// Makes a line current by `*mode`; the name and text are counted lines. With `*direction` -1 the
/// line before the one found becomes current, numbered as the found one minus the increment.
/// `*status` 1 found, 2 the text not found, 3 the name not found; the current line then stays.
/// The nearest motion goes by the sum of the coordinate differences in the work frame.
QELUTILS_API void ed450(const int* slot, EDIT_header_s* header, double* reals, const int* direction,
                        const int* mode, const EDIT_line_s* name, const EDIT_line_s* text,
                        const double* point, int* status);

/// The modes of ed461 and ed453.
enum CLSF_range_mode_e : int {
  kRangeByCount = 1,
  kRangeToEndOfPath = 2,
  kRangeNearest = 3,        ///< ed461: the nearest motion.
  kRangeWithText = 3,       ///< ed453: the next line holding the text.
  kRangeNearestMotion = 4,  ///< ed453: the nearest motion.
};

/// The end of the range that begins after the current line: mode 2 the "END-OF-PATH" of the
/// current tool path, 3 the nearest motion, otherwise the line numbered (count - 1) x increment +
/// the current number. `*status` 1, or 4 when there is none; the current line stays.
QELUTILS_API void ed461(const int* slot, EDIT_header_s* header, double* reals, const int* mode,
                        const int* count, const double* point, int* status, int* end,
                        double* end_number);

/// Deletes the lines from the one after the current line to an end found by mode: 2 the
/// "END-OF-PATH" of the current path, 3 the next line holding the counted text that
/// `count_or_text` points to, 4 the nearest motion, otherwise the line of the count as for ed461.
/// An end that is not found, or lies before the range, deletes nothing. `*status` 1 done, 4 not.
QELUTILS_API void ed453(const int* slot, EDIT_header_s* header, double* reals, const int* mode,
                        const int* count_or_text, const double* point, int* status);

/// Copies (`operation[0]` 2) or moves the lines from the one after the current line to the end
/// that ed461 finds, after the line that ed450 makes current (`operation[1]` is its direction),
/// numbered 1 apart from that line's number. An end or destination not found, or a destination
/// inside the range before its last line, changes nothing. `*status` 1 done, else that of the
/// search that failed.
QELUTILS_API void ed454(const int* slot, EDIT_header_s* header, double* reals, const int* end_mode,
                        const int* destination_mode, const int* operation, const int* count,
                        const double* end_point, const EDIT_line_s* destination_name,
                        const EDIT_line_s* destination_text, const double* destination_point,
                        int* status);
