#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "korv/clock.h"
#include "korv/legacy_text.h"
#include "korv/unicode.h"
#include "text/fixed.h"

namespace {

using Zanth::Text::Fixed;

struct Spec {
  bool left = false;
  int width = -1;
  int precision = -1;
  char conversion = 0;
};

// Reads "[-][width][.precision]conversion" after a "%".
Spec ParseSpec(const char*& at) {
  Spec spec;
  if (*at == '-') spec.left = true, ++at;
  if (Zanth::Unicode::IsAsciiDigit(*at)) {
    spec.width = 0;
    for (; Zanth::Unicode::IsAsciiDigit(*at); ++at)
      spec.width = std::min(spec.width * 10 + (*at - '0'), 1000);
  }
  if (*at == '.') {
    spec.precision = 0;
    for (++at; Zanth::Unicode::IsAsciiDigit(*at); ++at) {
      spec.precision = std::min(spec.precision * 10 + (*at - '0'), 100);
    }
  }
  spec.conversion = *at;
  if (*at != '\0') ++at;
  return spec;
}

std::string Justified(std::string text, const Spec& spec, bool number) {
  if (spec.width < 0 || static_cast<int>(text.size()) == spec.width) return text;
  if (static_cast<int>(text.size()) > spec.width) {
    return number ? std::string(spec.width, '*') : text.substr(0, spec.width);
  }
  const std::string blanks(spec.width - text.size(), ' ');
  return spec.left ? text + blanks : blanks + text;
}

std::string Clock(char conversion, const int* given) {
  int clock[2] = {};
  if (given) {
    clock[0] = given[0], clock[1] = given[1];
  } else {
    clkrd(clock);
  }
  if (conversion == 'Y') {
    char date[10];
    clkds(clock, date);
    return std::string(date, sizeof date);
  }
  char time[16];
  const int second = std::clamp(clock[1], 0, 86399);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
  return time;
}

}  // namespace

void xledit(char* line, const char* format, const int* width, int* position, ...) {
  const int columns = std::max(*width, 0);
  const char* at = format;
  int column = 0;
  if (std::strncmp(at, "%Z", 2) == 0) {
    column = std::clamp(*position, 0, columns);
    at += 2;
  } else {
    std::memset(line, ' ', columns);
  }
  const auto put = [&](const std::string& text) {
    const int n = std::max(std::min(static_cast<int>(text.size()), columns - column), 0);
    std::memcpy(line + column, text.data(), n);
    column += n;
  };
  va_list arguments;
  va_start(arguments, position);
  while (*at != '\0') {
    if (*at != '%') {
      put(std::string(1, *at++));
      continue;
    }
    ++at;
    const Spec spec = ParseSpec(at);
    switch (spec.conversion) {
      case 'j':
      case 'I':
        put(Justified(std::to_string(*va_arg(arguments, const int*)), spec, true));
        break;
      case 'F': {
        const double value = *va_arg(arguments, const double*);
        put(Justified(Fixed(value, spec.precision < 0 ? 6 : spec.precision), spec, true));
        break;
      }
      case 'c': {
        std::string text(va_arg(arguments, const char*));
        if (spec.precision >= 0) text = text.substr(0, spec.precision);
        put(Justified(text, spec, false));
        break;
      }
      case 'C': {
        const C_MSG_PTR* message = va_arg(arguments, const C_MSG_PTR*);
        std::string text(message ? message->view() : std::string_view());
        if (spec.precision >= 0) text = text.substr(0, spec.precision);
        put(Justified(text, spec, false));
        break;
      }
      case 'A': {
        const char* packed = va_arg(arguments, const char*);
        const int n = std::max(spec.precision >= 0 ? spec.precision : spec.width, 0);
        put(Justified(std::string(packed, n), spec, false));
        break;
      }
      case 'X': {
        const int to = std::clamp(spec.width - 1, 0, columns);
        if (to > column) std::memset(line + column, ' ', to - column);
        column = to;
        break;
      }
      case 'Y':
      case 'T':
        put(Justified(Clock(spec.conversion, va_arg(arguments, const int*)), spec, false));
        break;
      case 'Z':
        break;
      case '%':
        put("%");
        break;
      default:
        break;
    }
  }
  va_end(arguments);
  *position = column;
}

namespace {

// `number` in the field, justified in blanks; the field stays blank when it does not fit.
void Field(const std::string& number, int width, bool left, char* text, int* length) {
  const int columns = std::max(width, 0);
  std::memset(text, ' ', columns);
  *length = 0;
  if (static_cast<int>(number.size()) > columns) return;
  std::memcpy(text + (left ? 0 : columns - number.size()), number.data(), number.size());
  *length = static_cast<int>(number.size());
}

}  // namespace

void xlrst(const double* value, const int* decimals, const int* width, char* text, int* length) {
  Field(Fixed(*value, *decimals), *width, false, text, length);
}

void xlrsl(const double* value, const int* decimals, const int* width, char* text, int* length) {
  Field(Fixed(*value, *decimals), *width, true, text, length);
}

void xlis(const int* value, const int* width, char* text, int* length) {
  Field(std::to_string(*value), *width, false, text, length);
}

void xlisl(const int* value, const int* width, char* text, int* length) {
  Field(std::to_string(*value), *width, true, text, length);
}
