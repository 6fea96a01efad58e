// Titles of array elements: the array's title with the element's index appended in one of four
// notations, as listings, user input and other systems name single elements.
//
//   EncodeArrayElementTitle("Size", ArrayIndexBrackets, 3);  // "Size[3]"
//   EncodeArrayElementTitle("Size", ArrayIndexLetters, 3);   // "Size_c" under legacy numbering
//   UString base;
//   unsigned index;
//   DecodeArrayElementTitle("Size_ba", ArrayIndexLetters, false, &base, &index);  // 26
//
// Letters are plain base 26 (a is 0, ba is 26). Legacy numbering, on until switched off or until
// RIZED_VYRN8_ATTRIBUTE_ARRAY_NUMBERING is enabled, writes index - 1 in the two underscore
// notations and leaves element 0 bare. Indexes above 2,147,483,647 never decode.
#pragma once

#include "korv/attr/description.h"
#include "qelutils/export.h"

namespace Zanth::Attr {

QELUTILS_API UString EncodeArrayElementTitle(const UString& title, ArrayIndexFormat format,
                                             unsigned int index);

/// Fills the base title once the notation's separator is found (not as the first character), and
/// the index on success.
QELUTILS_API bool DecodeArrayElementTitle(const UString& text, ArrayIndexFormat format, bool legacy,
                                          UString* base, unsigned int* index);
QELUTILS_API bool DecodeArrayElementTitle(const UString& text, ArrayIndexFormat format,
                                          UString* base, unsigned int* index);
/// Tries the notations in their order, writing each to `format` before it tries it; after a total
/// failure `format` is the last notation.
QELUTILS_API bool DecodeArrayElementTitle(const UString& text, bool legacy, UString* base,
                                          ArrayIndexFormat* format, unsigned int* index);
QELUTILS_API bool DecodeArrayElementTitle(const UString& text, UString* base,
                                          ArrayIndexFormat* format, unsigned int* index);

/// The process-wide flag; an enabled RIZED_VYRN8_ATTRIBUTE_ARRAY_NUMBERING turns it off at
/// every call.
QELUTILS_API bool UseLegacyNumbering();
QELUTILS_API void SetUseLegacyNumbering(bool legacy);

/// The element's title for an array description; else the description's title.
QELUTILS_API UString GetFullTitle(const Desc& desc, const Attr& value);

}  // namespace Zanth::Attr
