// The one text form of a list of texts, in which list options keep their values: each item in
// double quotes, a quote or backslash inside one escaped with a backslash, items joined by commas.
//
//   const char* items[] = {"hole", "say \"hi\"", ""};
//   char* encoded = YOXT_encode_string_list(3, items);  // "hole","say \"hi\"",""
//   int count = 0;
//   char** decoded = nullptr;
//   YOXT_decode_string_list(encoded, &count, &decoded);  // the same three items
//   YOXT_free_string_list(count, decoded);
//   SM_free(encoded);
//
// Any items round-trip, empty ones too; an empty list is the empty text. Texts are UTF-8 and
// passed through unchanged. Any thread may call these.
#pragma once

#include "yoxt/export.h"

/// A new text, which the caller frees with SM_free. A null item is an empty one.
YOXT_API char* YOXT_encode_string_list(int count, const char* const* texts);
/// Whether `encoded` is a list in that form, in which a backslash escapes only a quote or a
/// backslash. If so, `*texts` is a new array of `*count` new texts;
/// otherwise `*count` is 0 and `*texts` null. Free them with YOXT_free_string_list.
YOXT_API bool YOXT_decode_string_list(const char* encoded, int* count, char*** texts);
YOXT_API void YOXT_free_string_list(int count, char** texts);
/// A new copy of `text` without any double quote or backslash, which the caller frees with
/// SM_free; null gives null. This is how a list reads as one text.
YOXT_API char* YOXT__remove_quotes_and_backslash(const char* text);
