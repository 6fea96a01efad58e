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
/// Unblanks it: deletes the "PAINT/OFF" before it and the "PAINT/ON" after it.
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
