// printf-style formatting that knows the types of its arguments, has no fixed output size and
// ignores the process locale. Errors, the log and UStringFormatter all format through it.
//
//   Zanth::Format("%-8s|%5.2f|%U", "bore", 12.5, unit_symbol)
//
// Beyond printf: %U and %A are texts, like %s, but %A writes a real in hexadecimal as printf does.
// Any text conversion takes a `const char*` (null gives "(null)"), a UString, a std::string or a
// std::string_view. The width of %U counts characters; a precision never splits one. Length
// modifiers are accepted and ignored, since the argument's own type decides. An argument of the
// wrong kind is written in its own natural form, and a conversion without an argument, %n and
// unknown conversions are copied as they stand.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "korv/export.h"

namespace Zanth {

/// One argument of a format. It refers to a text without copying it.
struct FormatArg {
  enum class Kind : std::uint8_t { Signed, Unsigned, Real, Text, CString, Pointer };

  template <class T>
  FormatArg(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      *this = FormatArg(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
      kind = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned;
      integer = static_cast<std::uint64_t>(value);
      size = sizeof(T);
    } else if constexpr (std::is_floating_point_v<T>) {
      kind = Kind::Real;
      real = static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
      kind = Kind::CString;
      pointer = static_cast<const char*>(value);
    } else if constexpr (std::is_pointer_v<std::decay_t<T>>) {
      kind = Kind::Pointer;
      pointer = reinterpret_cast<const void*>(value);
    } else {
      const std::string_view text = value;
      kind = Kind::Text;
      pointer = text.data();
      size = text.size();
    }
  }

  Kind kind;
  union {
    std::uint64_t integer;
    double real;
    const void* pointer;
  };
  std::size_t size = 0;  ///< Bytes of an integer's type, or of a text.
};

using FormatArgs = std::span<const FormatArg>;

/// The core form, for callers that gather their arguments at run time. A null format is empty.
KORV_API std::string FormatList(const char* format, FormatArgs args);

/// The arguments of a C variadic function. The structure gives FormatVaList one name on every
/// system, whose va_list types differ.
struct VaArguments {
  std::va_list list;
};

/// The same for the arguments of a C variadic function, which the format's conversions and their
/// length modifiers describe as printf reads them; `args` is left as it was. A caller whose format
/// does not match its arguments reads what printf would.
///
///   VaArguments args;
///   va_start(args.list, format);
///   const std::string text = FormatVaList(format, args);
///   va_end(args.list);
KORV_API std::string FormatVaList(const char* format, VaArguments& args);

template <class... Args>
std::string Format(const char* format, const Args&... args) {
  const std::initializer_list<FormatArg> list = {FormatArg(args)...};
  return FormatList(format, FormatArgs(list.begin(), list.size()));
}

}  // namespace Zanth
