// Values in menu texts: a counted text of lines separated by line ends, each with a value area
// between "--" and "**", such as "Depth -- 12.5000 **". Field n is the area of line n (from 1);
// field 0 the area that begins at the first "-" of the text. The marks are sought within 40
// characters. Writing blank-fills the area and never moves the marks. A field that is not found,
// or a value that does not fit, sets `*overflow` to 1; otherwise it is 0.
#pragma once

#include "korv/counted_string.h"
#include "qelutils/export.h"

/// A real with `*decimals` decimals, right-justified in the first `*width` characters of the area
/// (m060 left-justified). A value that is 0 at those decimals is "None" when the width is at least
/// 4; one too wide fills the width with "+".
QELUTILS_API void m050(C_MSG_PTR* text, const int* field, const double* value, const int* decimals,
                       const int* width, int* overflow);
QELUTILS_API void m060(C_MSG_PTR* text, const int* field, const double* value, const int* decimals,
                       const int* width, int* overflow);
/// An integer, likewise (m062 left-justified).
QELUTILS_API void m051(C_MSG_PTR* text, const int* field, const int* value, const int* width,
                       int* overflow);
QELUTILS_API void m062(C_MSG_PTR* text, const int* field, const int* value, const int* width,
                       int* overflow);
/// A terminated text, from the area's start.
QELUTILS_API void m052(C_MSG_PTR* text, const int* field, const char* value, int* overflow);
/// Copies the area of one field into that of another.
QELUTILS_API void m055(const C_MSG_PTR* from, const int* from_field, C_MSG_PTR* to,
                       const int* to_field, int* overflow);
/// The area's text, terminated, in `value` (room for 41 bytes) with its length; m063 without its
/// leading and trailing blanks.
QELUTILS_API void m057(const C_MSG_PTR* text, const int* field, char* value, int* length,
                       int* overflow);
QELUTILS_API void m063(const C_MSG_PTR* text, const int* field, char* value, int* length,
                       int* overflow);
/// A real (m066) or an integer (m067) written by an xledit format (korv/legacy_text.h) of one
/// conversion, from the area's start.
QELUTILS_API void m066(C_MSG_PTR* text, const int* field, const char* format, const double* value,
                       int* overflow);
QELUTILS_API void m067(C_MSG_PTR* text, const int* field, const char* format, const int* value,
                       int* overflow);
