// A listing line built in a fixed template, and written to the listing device.
#pragma once

#include <string>
#include <string_view>

namespace Zanth::Listers {

/// A template of `width` characters: `text`, then blanks.
class Line {
 public:
  Line(std::string_view text, int width);

  /// An integer right-justified in `width` characters from `offset`.
  Line& Integer(int value, int width, int offset);
  /// `text` from `offset`, cut at the end of the template.
  Line& Text(std::string_view text, int offset);
  /// Reals as xlsfs writes them from `*position`, which moves on; the xlsfs status.
  int Reals(const double* values, int n, int decimals, int width, int limit, int* position);

  /// Writes the first `length` characters, zero bytes as blanks. False when the device refused it.
  bool Write(int length) const;

  int Width() const { return static_cast<int>(m_chars.size()); }
  /// Widens the template with blanks to at least `width` characters.
  void Grow(int width) {
    if (width > Width()) m_chars.resize(width, ' ');
  }
  /// The first `n` characters.
  std::string Prefix(int n) const { return m_chars.substr(0, n < 0 ? 0 : n); }

 private:
  std::string m_chars;
};

/// The number in columns 7 to 11 of a vocabulary line, when they hold blanks and digits only.
bool ReadWordNumber(std::string_view line, int* number);

}  // namespace Zanth::Listers
