#include "korv/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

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

// The hexadecimal form of "%a" after its "0x": every digit that the value needs, without a
// precision.
std::string HexDigits(double magnitude, int precision) {
  if (precision >= 0) return Digits(magnitude, std::chars_format::hex, precision);
  char digits[32];
  return {digits, std::to_chars(digits, std::end(digits), magnitude, std::chars_format::hex).ptr};
}

void AppendReal(std::string& out, const Conversion& c, double value) {
  const int precision = c.precision < 0 ? kDefaultPrecision : c.precision;
  const double magnitude = std::fabs(value);
  const bool finite = std::isfinite(value);
  const bool hex = IsOneOf(c.letter, "aA");
  std::string digits;
  if (hex) {
    digits = HexDigits(magnitude, c.precision);
  } else if (IsOneOf(c.letter, "fF")) {
    digits = Digits(magnitude, std::chars_format::fixed, precision);
  } else if (IsOneOf(c.letter, "eE")) {
    digits = Digits(magnitude, std::chars_format::scientific, precision);
  } else if (c.alternate && finite) {
    digits = GeneralDigitsWithZeros(magnitude, std::max(precision, 1));
  } else {
    digits = Digits(magnitude, std::chars_format::general, std::max(precision, 1));
  }
  if (c.alternate && finite && digits.find('.') == std::string::npos) {
    digits.insert(std::min(digits.find(hex ? 'p' : 'e'), digits.size()), 1, '.');
  }
  std::string prefix(SignOf(std::signbit(value), c));
  if (hex && finite) prefix += "0x";
  if (IsOneOf(c.letter, "FEGA")) ToUpper(digits), ToUpper(prefix);
  AppendField(out, c, prefix, digits, digits.size(), c.zeros && finite);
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
  if (IsOneOf(c.letter, "fFeEgGa")) {
    return AppendReal(out, c,
                      arg.kind == Kind::Signed
                          ? static_cast<double>(static_cast<int64_t>(arg.integer))
                          : static_cast<double>(arg.integer));
  }
  AppendInteger(out, c, arg);
}

// Reads the digits of a width or precision, up to the limit of a field.
int ReadDigits(const char*& at) {
  int value = 0;
  for (; Unicode::IsAsciiDigit(*at); ++at) value = std::min(value * 10 + (*at - '0'), kMaxField);
  return value;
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
  return ReadDigits(at);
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
  while (IsOneOf(*at, "hlLqjzt")) ++at;
  if (*at != '\0') c.letter = *at++;
  return c;
}

// The arguments of one variadic call, read as its format says and kept in their own type's kind.
class VaReader {
 public:
  explicit VaReader(VaArguments& args) { va_copy(m_args, args.list); }
  VaReader(const VaReader&) = delete;
  VaReader& operator=(const VaReader&) = delete;
  ~VaReader() { va_end(m_args); }

  // Reads what one conversion takes, from just after its percent sign; answers false at the end.
  bool ReadConversion(const char*& at) {
    while (IsOneOf(*at, "-+ #0")) ++at;
    ReadField(at);
    // A negative precision from a star counts as none.
    const int precision = *at == '.' ? ReadField(++at) : -1;
    std::string_view length(at, 0);
    while (IsOneOf(*at, "hlLqjzt")) ++at, length = {length.data(), length.size() + 1};
    if (*at == '\0') return false;
    ReadValue(*at++, length, precision);
    return true;
  }

  std::vector<FormatArg> Take() { return std::move(m_values); }

 private:
  // Answers the field's value, what its star takes or its digits, up to the formatter's limit.
  int ReadField(const char*& at) {
    if (*at == '*') {
      ++at;
      const int value = va_arg(m_args, int);
      m_values.emplace_back(value);
      return std::clamp(value, -kMaxField, kMaxField);
    }
    return ReadDigits(at);
  }

  // Arguments narrower than int arrive promoted to it.
  template <class Passed, class Kept = Passed>
  void Push() {
    m_values.emplace_back(static_cast<Kept>(va_arg(m_args, Passed)));
  }

  void ReadInteger(bool is_signed, std::string_view length) {
    if (length == "hh")
      return is_signed ? Push<int, signed char>() : Push<unsigned, unsigned char>();
    if (length == "h") return is_signed ? Push<int, short>() : Push<unsigned, unsigned short>();
    if (length == "l") return is_signed ? Push<long>() : Push<unsigned long>();
    // "L" on an integer is "ll", as the C library reads it.
    if (length == "ll" || length == "q" || length == "L")
      return is_signed ? Push<long long>() : Push<unsigned long long>();
    if (length == "j") return is_signed ? Push<std::intmax_t>() : Push<std::uintmax_t>();
    if (length == "z" || length == "t")
      return is_signed ? Push<std::ptrdiff_t>() : Push<std::size_t>();
    is_signed ? Push<int>() : Push<unsigned>();
  }

  void ReadValue(char letter, std::string_view length, int precision) {
    if (IsOneOf(letter, "di")) return ReadInteger(true, length);
    if (IsOneOf(letter, "uxXo")) return ReadInteger(false, length);
    if (letter == 'c' && length == "l") {
      // A wide character arrives as a wint_t, promoted to an int where that is narrower.
      // It is written as a wide text of that one character would be: a null character gives
      // nothing.
      const wchar_t character[] = {static_cast<wchar_t>(va_arg(m_args, int)), L'\0'};
      return PushText(character, -1);
    }
    if (letter == 'c') return Push<int>();
    if (IsOneOf(letter, "fFeEgGaA")) {
      const double value =
          length == "L" ? static_cast<double>(va_arg(m_args, long double)) : va_arg(m_args, double);
      return m_values.emplace_back(value), void();
    }
    if (letter == 's' || letter == 'U') {
      const void* text = va_arg(m_args, const void*);
      if (length == "l" && text != nullptr) {
        return PushText(static_cast<const wchar_t*>(text), precision);
      }
      return m_values.emplace_back(static_cast<const char*>(text)), void();
    }
    if (letter == 'p') return Push<const void*>();
    // "%n" is copied as it stands, and its pointer is never written.
    if (letter == 'n') va_arg(m_args, void*);
  }

  // A wide text goes on in UTF-8, the encoding of every text here; what is no character (a lone
  // surrogate, a number beyond Unicode) becomes U+FFFD. With a precision, as for a narrow text,
  // the text need not be terminated: its characters are read only while their bytes fit in it.
  void PushText(const wchar_t* wide, int precision) {
    const auto limit = precision < 0 ? std::string::npos : static_cast<std::size_t>(precision);
    std::string& text = m_texts.emplace_back();
    std::string character;
    for (const wchar_t* at = wide; text.size() < limit && *at != L'\0'; ++at) {
      auto code = static_cast<char32_t>(*at);
      if constexpr (sizeof(wchar_t) == 2) {
        // The low half of a pair is read only when even a lone high half would still fit.
        if (code >= 0xD800 && code < 0xDC00 && text.size() + 3 <= limit && at[1] >= 0xDC00 &&
            at[1] < 0xE000) {
          code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(*++at) - 0xDC00);
        }
      }
      if ((code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) code = 0xFFFD;
      character.clear();
      Unicode::Append(character, code);
      if (text.size() + character.size() > limit) break;
      text += character;
    }
    m_values.emplace_back(text);
  }

  std::va_list m_args;
  std::vector<FormatArg> m_values;
  std::deque<std::string> m_texts;  ///< Wide texts in UTF-8, which m_values refer to.
};

}  // namespace

std::string FormatVaList(const char* format, VaArguments& args) {
  if (format == nullptr) return {};
  VaReader arguments(args);
  for (const char* at = std::strchr(format, '%'); at != nullptr; at = std::strchr(at, '%')) {
    ++at;
    if (*at == '%') {
      ++at;
    } else if (!arguments.ReadConversion(at)) {
      break;
    }
  }
  const std::vector<FormatArg> values = arguments.Take();
  return FormatList(format, FormatArgs(values.data(), values.size()));
}

std::string FormatList(const char* format, FormatArgs args) {
  std::string out;
  if (format == nullptr) return out;
  while (const char* const percent = std::strchr(format, '%')) {
    out.append(format, percent);
    format = percent + 1;
    const Conversion conversion = ReadConversion(format, args);
    if (conversion.letter == '%') {
      out += '%';
    } else if (args.empty() || !IsOneOf(conversion.letter, "diuxXocfFeEgGaApsU")) {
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
