// The text of an edit file's line, and comparisons that ignore the case of ASCII letters, as the
// words of CL statements do.
#pragma once

#include <algorithm>
#include <string_view>

#include "korv/text.h"
#include "qelutils/clfile/edit_files.h"

namespace Zanth::Clsf {

/// The characters of `line`, cut to its length.
inline std::string_view View(const EDIT_line_s* line) {
  return {line->chars, static_cast<std::size_t>(std::clamp(line->length, 0, kEditLineChars))};
}

/// `text` without the blanks before and after it.
inline std::string_view WithoutBlanks(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline bool SameIgnoringCase(char a, char b) {
  return STR_ascii_toupper(a) == STR_ascii_toupper(b);
}

/// Whether `text` begins with `word`.
inline bool StartsIgnoringCase(std::string_view text, std::string_view word) {
  return text.size() >= word.size() &&
         std::equal(word.begin(), word.end(), text.begin(),
                    [](char a, char b) { return SameIgnoringCase(a, b); });
}

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsIgnoringCase(a, b);
}

}  // namespace Zanth::Clsf
