/*
 * Builds one listing line by writing fields over a blank-padded template and hands it to the
 * listing device; ReadWordNumber reads a number back out of a vocabulary line.
 */
#include "listers/line.h"

#include <algorithm>

#include "korv/legacy_text.h"
#include "qelutils/vaziver/listing_device.h"

namespace Zanth::Listers {

Line::Line(std::string_view text, int width) : m_chars(text.substr(0, width)) {
  m_chars.resize(std::max(width, 0), ' ');
}

Line& Line::Integer(int value, int width, int offset) {
  // A field that starts before the template or ends past it is skipped, since xlisr writes
  // straight into the buffer.
  if (offset >= 0 && offset + width <= Width()) xlisr(&value, &width, &offset, m_chars.data());
  return *this;
}

Line& Line::Text(std::string_view text, int offset) {
  if (offset >= 0 && offset < Width()) {
    text = text.substr(0, Width() - offset);
    std::ranges::copy(text, m_chars.begin() + offset);
  }
  return *this;
}

int Line::Reals(const double* values, int n, int decimals, int width, int limit, int* position) {
  int status = 0;
  // xlsfs writes into the raw buffer, so the limit may not exceed its length.
  limit = std::min(limit, Width());
  xlsfs(values, &n, &decimals, &width, &limit, position, m_chars.data(), &status);
  return status;
}

bool Line::Write(int length) const {
  std::string shown = m_chars.substr(0, std::clamp(length, 0, Width()));
  // A zero byte would end the line.
  std::ranges::replace(shown, '\0', ' ');
  const int bytes = static_cast<int>(shown.size());
  int status = 0;
  g512(reinterpret_cast<const int*>(shown.c_str()), &bytes, &status);
  return status == 0;
}

bool ReadWordNumber(std::string_view line, int* number) {
  if (line.size() < 7) return false;
  const std::string_view field = line.substr(6, 5);
  if (field.find_first_not_of(" 0123456789") != std::string_view::npos) return false;
  if (field.find_first_not_of(' ') == std::string_view::npos) return false;
  int value = 0;
  for (const char c : field) {
    // Blanks are skipped wherever they stand, so "1 2  " reads as 12; five digits give at most
    // 99999, which fits an int.
    if (c != ' ') value = value * 10 + (c - '0');
  }
  *number = value;
  return true;
}

}  // namespace Zanth::Listers
