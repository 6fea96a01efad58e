// Splitting a text into lines and joining them again, for dialogs with multi-line fields.
//
//   TEXT_s** lines = nullptr;
//   const int count = DLOG_split_string_into_lines_iti(text, &lines);
//   ...
//   DLOG_free_multi_line_text_iti(lines);
//
// An array of lines is a block of persistent storage with a null entry after the last line. The
// caller owns it and every line in it.
#pragma once

#include <vector>

#include "korv/memory.h"
#include "korv/text.h"
#include "qelutils/export.h"

/// Splits at each "\n" and answers the number of lines, each a block of persistent storage.
/// Carriage returns are kept, and a final newline starts no further line.
QELUTILS_API int DLOG_split_string_into_lines(char* text, char*** lines);

/// Splits at each "\n" or "\r\n" and answers the number of lines. What follows the last newline is
/// always a line, without its trailing blanks and tabs.
QELUTILS_API int DLOG_split_string_into_lines_iti(const TEXT_s* text, TEXT_s*** lines);

/// Joins with "\n" into a new block of persistent storage.
QELUTILS_API void DLOG_combine_lines_into_string(char* const* lines, int count, char** text);

/// Joins with "\n" into a new text that replaces, and frees, the one in `*text` (may be null).
/// No lines, or one empty line, give ";".
QELUTILS_API void DLOG_combine_lines_into_string_iti(TEXT_s** lines, int count, TEXT_s** text);
QELUTILS_API void DLOG_combine_lines_into_string_iti(
    const std::vector<Zanth::UString, Zanth::Memory::SMAlloc<Zanth::UString>>& lines,
    Zanth::UString* text);

/// Frees the texts up to the first null entry, then the array. Null is ignored.
QELUTILS_API void DLOG_free_multi_line_text_iti(TEXT_s** lines);
