#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "clsf/line_text.h"
#include "korv/legacy_text.h"
#include "qelutils/clfile/menu_texts.h"

namespace {

constexpr std::size_t kSearched = 40;
constexpr int kLongestArea = 40;

struct Area {
  std::size_t start, size;
};

// The value area of a field: after "--" (field 0: from the first "-") up to the next "**".
std::optional<Area> Find(const C_MSG_PTR* text, int field) {
  const std::string_view all = text->view();
  std::size_t line = 0;
  for (int n = 1; n < field; ++n) {
    line = all.find('\n', line);
    if (line == std::string_view::npos) return std::nullopt;
    ++line;
  }
  if (field < 0 || line > all.size()) return std::nullopt;
  // A field's marks lie on its own line; those of the text's first "-" may lie anywhere.
  const std::string_view rest = all.substr(line);
  const std::string_view from = field == 0 ? rest : rest.substr(0, rest.find('\n'));
  const std::string_view mark = field == 0 ? "-" : "--";
  const std::size_t begin = from.substr(0, field == 0 ? from.size() : kSearched).find(mark);
  if (begin == std::string_view::npos) return std::nullopt;
  const std::size_t start = begin + mark.size();
  const std::size_t end = from.substr(start, kSearched).find("**");
  if (end == std::string_view::npos) return std::nullopt;
  return Area{line + start, end};
}

// Writes `value` into the area, blank-filled; false when it does not fit.
bool Put(C_MSG_PTR* text, const Area& area, std::string_view value) {
  char* chars = text->chars() + area.start;
  std::memset(chars, ' ', area.size);
  const std::size_t n = std::min(value.size(), area.size);
  std::memcpy(chars, value.data(), n);
  return n == value.size();
}

// Writes a number that `format` puts into the first `width` characters of the area: "+" fills
// them when it does not fit, and a real that is 0 at its decimals is "None" in 4 or more.
template <class Format>
void Write(C_MSG_PTR* text, int field, int width, Format format, int* overflow) {
  const std::optional<Area> area = Find(text, field);
  *overflow = 1;
  if (!area || width < 0 || width > static_cast<int>(area->size)) return;
  char* chars = text->chars() + area->start;
  std::memset(chars, ' ', area->size);
  int length = 0;
  format(chars, &length);
  *overflow = length == 0 ? 1 : 0;
  if (length == 0) std::memset(chars, '+', width);
}

bool IsZeroAt(double value, int decimals) {
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%.*f", std::clamp(decimals, 0, 15), value);
  return std::string_view(fixed).find_first_not_of("-0.") == std::string_view::npos;
}

void WriteReal(C_MSG_PTR* text, int field, double value, int decimals, int width, bool left,
               int* overflow) {
  if (IsZeroAt(value, decimals) && width >= 4) {
    Write(
        text, field, width,
        [&](char* chars, int* length) {
          std::memcpy(chars + (left ? 0 : width - 4), "None", 4);
          *length = 4;
        },
        overflow);
    return;
  }
  Write(
      text, field, width,
      [&](char* chars, int* length) {
        (left ? xlrsl : xlrst)(&value, &decimals, &width, chars, length);
      },
      overflow);
}

void WriteInteger(C_MSG_PTR* text, int field, int value, int width, bool left, int* overflow) {
  Write(
      text, field, width,
      [&](char* chars, int* length) { (left ? xlisl : xlis)(&value, &width, chars, length); },
      overflow);
}

void ReadArea(const C_MSG_PTR* text, int field, bool trimmed, char* value, int* length,
              int* overflow) {
  const std::optional<Area> area = Find(text, field);
  *overflow = area ? 0 : 1;
  *length = 0;
  value[0] = '\0';
  if (!area) return;
  std::string_view read =
      text->view().substr(area->start, std::min<std::size_t>(area->size, kLongestArea));
  if (trimmed) read = Zanth::Clsf::WithoutBlanks(read);
  std::memcpy(value, read.data(), read.size());
  value[read.size()] = '\0';
  *length = static_cast<int>(read.size());
}

// Whether every conversion of the format that takes an argument is one of `wanted`, and there is
// at most one: xledit reads one argument a conversion, of the type that it names.
bool TakesOnly(const char* format, std::string_view wanted) {
  int taken = 0;
  for (const char* at = format; *at != '\0'; ++at) {
    if (*at != '%') continue;
    // The conversion as xledit reads it: a "-", a width, a point and decimals, in that order.
    ++at;
    if (*at == '-') ++at;
    while (*at >= '0' && *at <= '9') ++at;
    if (*at == '.') ++at;
    while (*at >= '0' && *at <= '9') ++at;
    if (*at == '\0') break;
    if (std::string_view("jIFcCAYT").find(*at) == std::string_view::npos) continue;
    if (wanted.find(*at) == std::string_view::npos || ++taken > 1) return false;
  }
  return true;
}

template <class Value>
void Formatted(C_MSG_PTR* text, int field, const char* format, const Value* value, int* overflow) {
  const std::optional<Area> area = Find(text, field);
  *overflow = 1;
  if (!area || !TakesOnly(format, std::is_same_v<Value, double> ? "F" : "jI")) return;
  char line[kLongestArea + 1];
  const int width = kLongestArea + 1;
  int position = 0;
  xledit(line, format, &width, &position, value);
  *overflow = Put(text, *area, std::string_view(line, position)) ? 0 : 1;
}

}  // namespace

void m050(C_MSG_PTR* text, const int* field, const double* value, const int* decimals,
          const int* width, int* overflow) {
  WriteReal(text, *field, *value, *decimals, *width, false, overflow);
}

void m060(C_MSG_PTR* text, const int* field, const double* value, const int* decimals,
          const int* width, int* overflow) {
  WriteReal(text, *field, *value, *decimals, *width, true, overflow);
}

void m051(C_MSG_PTR* text, const int* field, const int* value, const int* width, int* overflow) {
  WriteInteger(text, *field, *value, *width, false, overflow);
}

void m062(C_MSG_PTR* text, const int* field, const int* value, const int* width, int* overflow) {
  WriteInteger(text, *field, *value, *width, true, overflow);
}

void m052(C_MSG_PTR* text, const int* field, const char* value, int* overflow) {
  const std::optional<Area> area = Find(text, *field);
  *overflow = area && Put(text, *area, value) ? 0 : 1;
}

void m055(const C_MSG_PTR* from, const int* from_field, C_MSG_PTR* to, const int* to_field,
          int* overflow) {
  const std::optional<Area> source = Find(from, *from_field), target = Find(to, *to_field);
  *overflow = 1;
  if (!source || !target) return;
  std::string value(from->view().substr(source->start, source->size));
  value.erase(value.find_last_not_of(' ') + 1);
  *overflow = Put(to, *target, value) ? 0 : 1;
}

void m057(const C_MSG_PTR* text, const int* field, char* value, int* length, int* overflow) {
  ReadArea(text, *field, false, value, length, overflow);
}

void m063(const C_MSG_PTR* text, const int* field, char* value, int* length, int* overflow) {
  ReadArea(text, *field, true, value, length, overflow);
}

void m066(C_MSG_PTR* text, const int* field, const char* format, const double* value,
          int* overflow) {
  Formatted(text, *field, format, value, overflow);
}

void m067(C_MSG_PTR* text, const int* field, const char* format, const int* value, int* overflow) {
  Formatted(text, *field, format, value, overflow);
}
