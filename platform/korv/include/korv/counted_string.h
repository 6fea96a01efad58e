// Texts as the numbered routines of the older generation pass them: counted strings, and packed
// texts, which are plain bytes in an array of any type, with neither a length nor a terminator.
//
//   static constexpr Zanth::CountedString kMessage("Cannot List Directory");
//   qelerr(&kMessage, &status);
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "korv/unicode.h"

/// The head of a counted string, a record and not a pointer: `length` bytes follow it directly,
/// and need not be terminated.
struct C_MSG_PTR {
  std::int32_t length;

  char* chars() { return reinterpret_cast<char*>(this) + sizeof length; }
  const char* chars() const { return reinterpret_cast<const char*>(this) + sizeof length; }
  /// A negative length counts as 0.
  std::string_view view() const { return {chars(), static_cast<std::size_t>(std::max(length, 0))}; }
};

namespace Zanth {

/// A counted string with room for `kSize` - 1 bytes and a terminator.
template <std::size_t kSize>
struct CountedString : C_MSG_PTR {
  constexpr CountedString() : C_MSG_PTR{0} {}
  constexpr CountedString(const char (&literal)[kSize])
      : C_MSG_PTR{static_cast<std::int32_t>(std::char_traits<char>::length(literal))} {
    std::copy_n(literal, kSize, text);
  }

  /// Stores as many whole characters as fit.
  void Assign(std::string_view source) {
    const std::string_view head = Unicode::Head(source, kSize - 1);
    length = static_cast<std::int32_t>(head.copy(text, head.size()));
    text[length] = '\0';
  }

  char text[kSize] = {};
};

}  // namespace Zanth

/// Copies `count` bytes between packed texts, which may overlap. Offsets count from 0.
inline void movch(int count, const void* source, int source_offset, void* target,
                  int target_offset) {
  if (count <= 0) return;
  std::memmove(static_cast<char*>(target) + target_offset,
               static_cast<const char*>(source) + source_offset, static_cast<std::size_t>(count));
}

/// Stores one byte in a packed text. The offset counts from 0.
inline void xlas(void* text, int offset, int code) {
  static_cast<char*>(text)[offset] = static_cast<char>(code);
}
