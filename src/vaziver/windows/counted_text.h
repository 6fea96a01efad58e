// Reading the texts that the numbered routines are given.
#pragma once

#include <string_view>

namespace Zanth::Vaziver::Listing {

/// The characters that follow the length of a counted string.
inline const char* CountedChars(const int* counted) {
  return reinterpret_cast<const char*>(counted + 1);
}

/// The first `length` bytes, or those before a terminator, behind which nothing is read. A negative
/// length counts as 0.
inline std::string_view BoundedText(const char* chars, int length) {
  if (chars == nullptr) return {};
  int size = 0;
  while (size < length && chars[size] != '\0') ++size;
  return {chars, static_cast<std::size_t>(size)};
}

}  // namespace Zanth::Vaziver::Listing
