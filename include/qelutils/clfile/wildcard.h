// Wildcard matching of the names in fixed-width fields.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"

/// Sets `*matched` to 1 when the name matches the pattern, else to 0. Both are packed texts with
/// lengths in bytes, and their trailing blanks are ignored. With a positive `*rule`, "*" is any run
/// of characters and "?" any one; otherwise "+" is any run and "*" any one. A pattern with more
/// than 25 runs matches nothing.
QELUTILS_API void l1021a(int* pattern, int* pattern_length, int* name, int* name_length,
                         const int* rule, int* matched);

/// The same on text records, with `match_rule` 1 for "*" and "?", 0 for "+" and "*", and no limit
/// on the runs. Another rule is reported as a failed assertion and matches nothing.
QELUTILS_API void l1021a_text(const TEXT_s* pattern, const TEXT_s* name, int match_rule,
                              int* matched);
