// Reading the fixed-width, blank-padded texts of the numbered routines.
#pragma once

#include <algorithm>
#include <string_view>

namespace Zanth {

/// The first `length` bytes of a packed text, which need not be terminated. A null text and a
/// negative length are empty.
inline std::string_view PackedText(const void* text, int length) {
  if (text == nullptr) return "";
  return {static_cast<const char*>(text), static_cast<std::size_t>(std::max(length, 0))};
}

inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace Zanth
