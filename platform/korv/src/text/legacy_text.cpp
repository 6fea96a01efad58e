#include "korv/legacy_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "korv/storage.h"
#include "korv/text.h"
#include "text/fixed.h"

namespace {

using Zanth::Text::Fixed;
using Zanth::Text::kMaxFixedDecimals;

struct Number {
  std::string text;
  int decimals = 0;
  int status = kNumberFits;
};

// The widest form of the value that fits the width.
Number Fitted(double value, int decimals, int width) {
  const int wanted = std::clamp(decimals, 0, kMaxFixedDecimals);
  if (std::isfinite(value)) {
    for (int kept = wanted; kept >= 0; --kept) {
      std::string text = Fixed(value, kept);
      if (static_cast<int>(text.size()) <= width) {
        return {std::move(text), kept, kept == wanted ? kNumberFits : kNumberShortened};
      }
    }
  }
  return {std::string(std::max(width, 0), '*'), 0, kNumberShortened};
}

// Appends the text when the line keeps within the limit.
bool Append(std::string_view text, int limit, int* position, char* line) {
  if (*position < 0 || static_cast<int>(text.size()) > limit - *position) return false;
  std::memcpy(line + *position, text.data(), text.size());
  *position += static_cast<int>(text.size());
  return true;
}

void RightJustified(std::string_view text, int width, char* field) {
  if (width <= 0) return;
  if (static_cast<int>(text.size()) > width) {
    std::memset(field, '*', width);
    return;
  }
  const int blanks = width - static_cast<int>(text.size());
  std::memset(field, ' ', blanks);
  std::memcpy(field + blanks, text.data(), text.size());
}

}  // namespace

void mcat(const int* n, const char* source, char* target, int* length) {
  if (*n <= 0) return;
  std::memmove(target + *length, source, *n);
  *length += *n;
}

int cmbytu(const int* n, const char* a, const int* a_position, const char* b,
           const int* b_position) {
  for (int i = 0; i < *n; ++i) {
    const char from_a = a[*a_position - 1 + i];
    const char from_b = b[*b_position - 1 + i];
    if (STR_ascii_toupper(from_a) != STR_ascii_toupper(from_b)) return 1;
  }
  return 0;
}

void xlsa(const char* text, const int* offset, int* code) {
  *code = static_cast<unsigned char>(text[*offset]);
}

void xlsau(const char* text, const int* offset, int* code) {
  *code = static_cast<unsigned char>(STR_ascii_toupper(text[*offset]));
}

void xlas(char* text, const int* offset, const int* code) {
  text[*offset] = static_cast<char>(*code);
}

void movch(const int* n, const char* source, const int* source_offset, char* target,
           const int* target_offset) {
  if (*n > 0) std::memmove(target + *target_offset, source + *source_offset, *n);
}

void movi(const int* n, const std::int32_t* source, std::int32_t* target) {
  if (*n > 0) std::memmove(target, source, sizeof *source * *n);
}

void movf(const int* n, const double* source, double* target) {
  if (*n > 0) std::memmove(target, source, sizeof *source * *n);
}

namespace {

std::uint32_t FieldMask(int position, int width) {
  if (position < 0 || position > 31 || width <= 0) return 0;
  const int bits = std::min(width, 32 - position);
  const std::uint32_t low = bits == 32 ? ~0u : (1u << bits) - 1;
  return low << position;
}

}  // namespace

int mbtex(const std::int32_t* word, const int* position, const int* width) {
  const std::uint32_t mask = FieldMask(*position, *width);
  return mask == 0 ? 0 : static_cast<int>((static_cast<std::uint32_t>(*word) & mask) >> *position);
}

void mbtin(std::int32_t* word, const int* position, const int* width, const int* value) {
  const std::uint32_t mask = FieldMask(*position, *width);
  if (mask == 0) return;
  const auto bits = (static_cast<std::uint32_t>(*value) << *position) & mask;
  *word = static_cast<std::int32_t>((static_cast<std::uint32_t>(*word) & ~mask) | bits);
}

int mbtts(const std::int32_t* word, const int* bit) {
  const int one = 1;
  return mbtex(word, bit, &one);
}

void mbtcl(std::int32_t* word, const int* bit) {
  const int one = 1, zero = 0;
  mbtin(word, bit, &one, &zero);
}

void xlsfs(const double* values, const int* n, const int* decimals, const int* width,
           const int* limit, int* position, char* line, int* status) {
  *status = kNumberFits;
  for (int i = 0; i < *n; ++i) {
    const Number number = Fitted(values[i], *decimals, *width);
    const std::string text = (i > 0 ? "," : "") + number.text;
    if (!Append(text, *limit, position, line)) {
      *status = kNumberPastLimit;
      return;
    }
    *status = std::max(*status, number.status);
  }
}

void xlsr1(const char* text, const int* n, double* value, int* status) {
  std::string digits;
  for (int i = 0; i < *n; ++i) {
    if (text[i] != ' ') digits += text[i];
  }
  *value = 0;
  *status = 1;
  std::string_view number = digits;
  if (number.starts_with('+')) number.remove_prefix(1);
  if (number.empty() || number.starts_with('+') || number.starts_with("-+")) return;
  double parsed = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed,
                                            std::chars_format::fixed);
  if (error != std::errc() || end != number.data() + number.size()) return;
  *value = parsed;
  *status = 0;
}

void xlfs2(const double* value, const int* decimals, const int* width, const int* limit,
           int* position, char* line, int* status) {
  const int one = 1;
  xlsfs(value, &one, decimals, width, limit, position, line, status);
}

void xlisr(const int* value, const int* width, const int* offset, char* line) {
  RightJustified(std::to_string(*value), *width, line + *offset);
}

void xlic(const int* value, const int* width, char* text) {
  const int start = 0;
  xlisr(value, width, &start, text);
}

void xlrsr(const double* value, const int* decimals, const int* width, const int* position,
           char* line, int* length, int* kept, int* status) {
  const Number number = Fitted(*value, *decimals, *width);
  RightJustified(number.text, *width, line + *position);
  *length = static_cast<int>(number.text.size());
  *kept = number.decimals;
  *status = number.status;
}

int CMSG_convert_cmsg_to_c(const C_MSG_PTR* message, char** text) {
  *text = nullptr;
  if (message == nullptr) return 1;
  const std::string_view chars = message->view();
  *text = TEXT_truncate(std::string(chars).c_str(), chars.size());
  return 0;
}
