// Routines on single lines of cutter-location source files, as edit files hold them
// (qelutils/clfile/edit_files.h). Columns count from 1.
#pragma once

#include "qelutils/clfile/edit_files.h"
#include "qelutils/export.h"

/// Kinds of ed220n.
enum CLSF_nurbs_kind_e : int { kNurbsOther = 0, kNurbsStatement = 1, kNurbsEndOfPath = 2 };

/// Whether the line, after leading blanks, is a NURBS statement ("KNOT/", "CNTRL/", "NURBS/") or
/// "END-OF-PATH"; `*position` answers the column after the statement's word and slash.
QELUTILS_API void ed220n(const EDIT_line_s* line, int* kind, int* position);

/// Lists one line: its number (when above 0, whole) in columns 1 to 8, "*" in column 10 when
/// `*marker` is 1, and the text from column `*indent` + 12, the whole at most 162 characters.
/// `*status` is 0 when the listing device took the line, else 1.
QELUTILS_API void ed41(const int* marker, const EDIT_line_s* text, const double* number,
                       const int* indent, int* status);

/// Replaces every occurrence of `find` (in any case) by `replace`; the result keeps at most 132
/// characters, shortening the replacement that does not fit. `*changed` is 1 when anything was
/// replaced; an empty `find` replaces nothing.
QELUTILS_API void ed48(const EDIT_line_s* text, const EDIT_line_s* find, const EDIT_line_s* replace,
                       EDIT_line_s* result, int* changed);
