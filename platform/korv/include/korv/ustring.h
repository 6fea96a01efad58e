// UString, the UTF-8 text of the class layer, with its builder and formatter.
//
//   const UString title = UStringFormatter("%U (%d)", name.trim(), count);
//   std::map<UString, int, UString::BytewiseComparatorNoCase> by_title;
//
// Positions and lengths count bytes unless a name says characters. Invalid bytes are kept, and
// count as one character each. Nothing depends on the process locale. A pointer to the characters
// stays valid while the string lives, unchanged and unmoved.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korv/export.h"
#include "korv/format.h"

struct TEXT_s;

namespace Zanth {

namespace Detail {
// FNV-1a.
inline constexpr std::uint64_t kTextHashSeed = 0xCBF29CE484222325;
inline constexpr std::uint64_t kTextHashPrime = 0x100000001B3;
}  // namespace Detail

/// The hash of a UString with these bytes, also for tables made at compile time.
constexpr std::uint64_t TextHash(std::string_view text) {
  std::uint64_t hash = Detail::kTextHashSeed;
  for (const char byte : text) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * Detail::kTextHashPrime;
  }
  return hash;
}

class KORV_API UString {
 public:
  static constexpr std::size_t npos = std::string::npos;

  UString() = default;
  /// Null gives the empty text.
  UString(const char* utf8) : m_text(utf8 != nullptr ? utf8 : "") {}
  UString(const char* utf8, std::size_t length) : m_text(utf8, length) {}
  UString(std::string utf8) : m_text(std::move(utf8)) {}
  explicit UString(std::string_view utf8) : m_text(utf8) {}
  explicit UString(const TEXT_s* text);

  /// Locale text is UTF-8 too; this marks the places where a caller's locale text comes in.
  static UString from_locale(const char* text) { return text; }

  const char* c_str() const { return m_text.c_str(); }
  const std::string& str() const { return m_text; }
  std::string_view view() const { return m_text; }
  operator std::string_view() const { return m_text; }

  /// A new text record with this text, which the caller frees.
  TEXT_s* copy() const;
  UString& assign(const TEXT_s* text) { return *this = UString(text); }

  bool empty() const { return m_text.empty(); }
  std::size_t size() const { return m_text.size(); }
  std::size_t length_in_chars() const;
  char operator[](std::size_t position) const { return m_text[position]; }
  auto begin() const { return m_text.begin(); }
  auto end() const { return m_text.end(); }

  void clear() { m_text.clear(); }
  UString& operator+=(std::string_view tail) { return m_text += tail, *this; }
  UString& operator+=(char byte) { return m_text += byte, *this; }

  std::size_t find(std::string_view part, std::size_t from = 0) const {
    return m_text.find(part, from);
  }
  std::size_t find(char byte, std::size_t from = 0) const { return m_text.find(byte, from); }
  std::size_t rfind(std::string_view part, std::size_t from = npos) const {
    return m_text.rfind(part, from);
  }
  std::size_t rfind(char byte, std::size_t from = npos) const { return m_text.rfind(byte, from); }
  bool contains(std::string_view part) const { return find(part) != npos; }
  bool starts_with(std::string_view head) const { return m_text.starts_with(head); }
  bool ends_with(std::string_view tail) const { return m_text.ends_with(tail); }

  /// The bytes from `position`; empty when that lies past the end.
  UString substr(std::size_t position, std::size_t length = npos) const;
  UString substr_chars(std::size_t first_char, std::size_t chars = npos) const;
  /// The longest start of at most `max_bytes` that splits no character.
  UString truncate(std::size_t max_bytes) const;
  /// Without white space at either end.
  UString trim() const;
  /// With every `from` replaced, left to right; unchanged when `from` is empty.
  UString replace_all(std::string_view from, std::string_view to) const;

  /// The pieces between separators, empty ones too. An empty text has no pieces.
  std::vector<UString> split(std::string_view separator) const;
  static UString join(const std::vector<UString>& pieces, std::string_view separator);

  /// One simple Unicode case map, character for character, lies behind all of these.
  UString to_upper() const;
  UString to_lower() const;
  bool equal_i(std::string_view other) const { return compare_i(other) == 0; }
  int compare_i(std::string_view other) const;

  /// Negative, zero or positive, in the order that a reader expects.
  int collate(std::string_view other) const;
  int collate_i(std::string_view other) const;
  /// Likewise, with runs of digits ordered as numbers: "a2" before "a10".
  int compare_alphanumeric(std::string_view other) const;

  /// The same in every run and on every machine.
  std::size_t hash_value() const { return hash_value(m_text); }
  /// That of a UString with these bytes, for lookups that hold a view.
  static std::size_t hash_value(std::string_view text);
  std::size_t hash_value_i() const;

  friend bool operator==(const UString&, const UString&) = default;
  friend std::strong_ordering operator<=>(const UString&, const UString&) = default;
  friend UString operator+(UString head, const UString& tail) { return std::move(head += tail); }

  /// Strict weak orders for sorting and for ordered containers.
  struct BytewiseComparator {
    bool operator()(const UString& a, const UString& b) const { return a < b; }
  };
  struct BytewiseComparatorNoCase {
    bool operator()(const UString& a, const UString& b) const { return a.compare_i(b) < 0; }
  };
  struct CollatingComparator {
    bool operator()(const UString& a, const UString& b) const { return a.collate(b) < 0; }
  };
  struct CollatingComparatorNoCase {
    bool operator()(const UString& a, const UString& b) const { return a.collate_i(b) < 0; }
  };
  struct AlphanumericComparator {
    bool operator()(const UString& a, const UString& b) const {
      return a.compare_alphanumeric(b) < 0;
    }
  };

 private:
  std::string m_text;
};

KORV_API std::ostream& operator<<(std::ostream& stream, const UString& text);

/// Negative, zero or positive, with runs of digits ordered as numbers:
/// UString::compare_alphanumeric.
inline int UStringAlphanumericCollation(const UString& first, const UString& second) {
  return first.compare_alphanumeric(second);
}

/// A UString made printf-style; see korv/format.h for the conversions.
template <class... Args>
UString UStringFormatter(const char* format, const Args&... args) {
  return Format(format, args...);
}

/// Builds a UString piece by piece, in amortised linear time.
class UStringBuilder {
 public:
  UStringBuilder& append(std::string_view text) { return m_text += text, *this; }
  UStringBuilder& append(char byte, std::size_t count = 1) {
    return m_text.append(count, byte), *this;
  }
  template <class... Args>
  UStringBuilder& append_format(const char* format, const Args&... args) {
    return append(Format(format, args...));
  }
  UStringBuilder& operator<<(std::string_view text) { return append(text); }
  UStringBuilder& operator<<(char byte) { return append(byte); }

  bool empty() const { return m_text.empty(); }
  std::size_t size() const { return m_text.size(); }
  std::string_view view() const { return m_text; }
  void clear() { m_text.clear(); }

  UString to_ustring() const& { return m_text; }
  UString to_ustring() && { return std::move(m_text); }

 private:
  std::string m_text;
};

}  // namespace Zanth

template <>
struct std::hash<Zanth::UString> {
  std::size_t operator()(const Zanth::UString& text) const { return text.hash_value(); }
};
