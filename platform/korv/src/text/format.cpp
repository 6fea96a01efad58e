#include "korv/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "korv/unicode.h"

namespace Zanth {
namespace {

using Kind = FormatArg::Kind;

// A width or precision may come from outside; it must not decide how much memory is taken.
constexpr int kMaxField = 1 << 16;
constexpr int kDefaultPrecision = 6;
constexpr size_t kMaxWholeDigits = 330;

struct Conversion {
  bool left = false;
  bool plus = false;
  bool blank = false;
  bool alternate = false;
  bool zeros = false;
  int width = 0;
  int precision = -1;
  char letter = 0;
};

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
bool IsInteger(const FormatArg& arg) {
  return arg.kind == Kind::Signed || arg.kind == Kind::Unsigned;
}

void ToUpper(std::string& text) {
  for (char& c : text) c = Unicode::AsciiToUpper(c);
}

std::string_view SignOf(bool negative, const Conversion& c) {
  return negative ? "-" : c.plus ? "+" : c.blank ? " " : "";
}

void AppendField(std::string& out, const Conversion& c, std::string_view prefix,
                 std::string_view body, size_t body_width, bool zeros) {
  const size_t used = prefix.size() + body_width;
  const size_t fill = std::max(static_cast<size_t>(c.width), used) - used;
  if (!c.left && !zeros) out.append(fill, ' ');
  out += prefix;
  if (!c.left && zeros) out.append(fill, '0');
  out += body;
  if (c.left) out.append(fill, ' ');
}

void AppendText(std::string& out, const Conversion& c, const FormatArg& arg) {
  const auto* data = static_cast<const char*>(arg.pointer);
  const size_t limit = c.precision < 0 ? std::string_view::npos : static_cast<size_t>(c.precision);
  std::string_view text(data, arg.size);
  if (arg.kind == Kind::CString) {
    // With a precision the text need not be terminated.
    text = data == nullptr
               ? "(null)"
               : std::string_view(data, c.precision < 0 ? std::strlen(data) : strnlen(data, limit));
  }
  if (text.size() >= limit) text = Unicode::WithoutUnfinishedChar(text.substr(0, limit));
  const size_t width = c.letter == 'U' && c.width > 0 ? Unicode::CountChars(text) : text.size();
  AppendField(out, c, "", text, width, false);
}

void AppendInteger(std::string& out, const Conversion& c, const FormatArg& arg) {
  const bool as_bits = IsOneOf(c.letter, "uxXo");
  const bool negative =
      !as_bits && arg.kind == Kind::Signed && static_cast<int64_t>(arg.integer) < 0;
  uint64_t magnitude = negative ? 0 - arg.integer : arg.integer;
  if (as_bits && arg.size <= sizeof(uint32_t)) magnitude = static_cast<uint32_t>(magnitude);

  const int base = c.letter == 'o' ? 8 : IsOneOf(c.letter, "xX") ? 16 : 10;
  char buffer[24];
  std::string digits(buffer, std::to_chars(buffer, std::end(buffer), magnitude, base).ptr);
  if (c.precision == 0 && magnitude == 0) digits.clear();
  if (std::ssize(digits) < c.precision) digits.insert(0, c.precision - digits.size(), '0');
  if (c.letter == 'X') ToUpper(digits);

  std::string_view prefix = as_bits ? "" : SignOf(negative, c);
  if (c.alternate && base == 16 && magnitude != 0) prefix = c.letter == 'X' ? "0X" : "0x";
  if (c.alternate && base == 8 && !digits.starts_with('0')) prefix = "0";
  AppendField(out, c, prefix, digits, digits.size(), c.zeros && c.precision < 0);
}

std::string Digits(double magnitude, std::chars_format format, int precision) {
  std::string digits(kMaxWholeDigits + precision, '\0');
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, format, precision).ptr;
  digits.resize(end - digits.data());
  return digits;
}

// "%#g" keeps its trailing zeros, which the general form of to_chars drops.
std::string GeneralDigitsWithZeros(double magnitude, int significant) {
  std::string scientific = Digits(magnitude, std::chars_format::scientific, significant - 1);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  if (exponent < -4 || exponent >= significant) return scientific;
  return Digits(magnitude, std::chars_format::fixed, significant - 1 - exponent);
}

void AppendReal(std::string& out, const Conversion& c, double value) {
  const int precision = c.precision < 0 ? kDefaultPrecision : c.precision;
  const double magnitude = std::fabs(value);
  const bool finite = std::isfinite(value);
  std::string digits;
  if (IsOneOf(c.letter, "fF")) {
    digits = Digits(magnitude, std::chars_format::fixed, precision);
  } else if (IsOneOf(c.letter, "eE")) {
    digits = Digits(magnitude, std::chars_format::scientific, precision);
  } else if (c.alternate && finite) {
    digits = GeneralDigitsWithZeros(magnitude, std::max(precision, 1));
  } else {
    digits = Digits(magnitude, std::chars_format::general, std::max(precision, 1));
  }
  if (c.alternate && finite && digits.find('.') == std::string::npos) {
    digits.insert(std::min(digits.find('e'), digits.size()), 1, '.');
  }
  if (IsOneOf(c.letter, "FEG")) ToUpper(digits);
  AppendField(out, c, SignOf(std::signbit(value), c), digits, digits.size(), c.zeros && finite);
}

void AppendPointer(std::string& out, const Conversion& c, const void* pointer) {
  const std::string digits = Format("%016X", reinterpret_cast<uintptr_t>(pointer));
  AppendField(out, c, "", digits, digits.size(), false);
}

void AppendArgument(std::string& out, const Conversion& c, const FormatArg& arg) {
  if (arg.kind == Kind::Real) return AppendReal(out, c, arg.real);
  if (!IsInteger(arg)) {
    if (arg.kind == Kind::Pointer || c.letter == 'p') return AppendPointer(out, c, arg.pointer);
    return AppendText(out, c, arg);
  }
  if (c.letter == 'c') {
    const char byte = static_cast<char>(arg.integer);
    return AppendField(out, c, "", {&byte, 1}, 1, false);
  }
  if (IsOneOf(c.letter, "fFeEgG")) {
    return AppendReal(out, c,
                      arg.kind == Kind::Signed
                          ? static_cast<double>(static_cast<int64_t>(arg.integer))
                          : static_cast<double>(arg.integer));
  }
  AppendInteger(out, c, arg);
}

// Reads a width or precision: digits, or a star that takes the next argument.
int ReadField(const char*& at, FormatArgs& args) {
  if (*at == '*') {
    ++at;
    if (args.empty()) return 0;
    const int64_t value = IsInteger(args.front()) ? static_cast<int64_t>(args.front().integer) : 0;
    args = args.subspan(1);
    return static_cast<int>(std::clamp<int64_t>(value, -kMaxField, kMaxField));
  }
  int value = 0;
  for (; Unicode::IsAsciiDigit(*at); ++at) value = std::min(value * 10 + (*at - '0'), kMaxField);
  return value;
}

// Reads what follows a percent sign, up to and including its letter.
Conversion ReadConversion(const char*& at, FormatArgs& args) {
  Conversion c;
  for (; IsOneOf(*at, "-+ #0"); ++at) {
    c.left |= *at == '-';
    c.plus |= *at == '+';
    c.blank |= *at == ' ';
    c.alternate |= *at == '#';
    c.zeros |= *at == '0';
  }
  const int width = ReadField(at, args);
  c.left |= width < 0;
  c.width = std::abs(width);
  if (*at == '.') c.precision = ReadField(++at, args);
  while (IsOneOf(*at, "hlLzjt")) ++at;
  if (*at != '\0') c.letter = *at++;
  return c;
}

}  // namespace

std::string FormatList(const char* format, FormatArgs args) {
  std::string out;
  if (format == nullptr) return out;
  while (const char* const percent = std::strchr(format, '%')) {
    out.append(format, percent);
    format = percent + 1;
    const Conversion conversion = ReadConversion(format, args);
    if (conversion.letter == '%') {
      out += '%';
    } else if (args.empty() || !IsOneOf(conversion.letter, "diuxXocfFeEgGpsUA")) {
      out.append(percent, format);
    } else {
      AppendArgument(out, conversion, args.front());
      args = args.subspan(1);
    }
  }
  out += format;
  return out;
}

}  // namespace Zanth
