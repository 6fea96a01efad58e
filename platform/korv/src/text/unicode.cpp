#include "korv/unicode.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace Zanth::Unicode {
namespace {

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCode = 0x10FFFF;

// The smallest code that needs a sequence of that many bytes.
constexpr char32_t kSmallestCode[] = {0, 0, 0x80, 0x800, 0x10000};

// The Turkish dotted and dotless i, and the capital sharp s, have no partner that maps back to
// them whatever the language.
bool KeepsItsCase(char32_t code) { return code == 0x130 || code == 0x131 || code == 0x1E9E; }

UChar32 ForIcu(char32_t code) { return static_cast<UChar32>(code); }

// How many bytes a sequence that begins with `lead` announces; 1 for a byte that begins none.
unsigned AnnouncedBytes(unsigned char lead) {
  if (lead < 0xC0 || lead >= 0xF8) return 1;
  return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

namespace Detail {

Char DecodeNonAscii(const char* at, std::size_t available) {
  const auto lead = static_cast<unsigned char>(*at);
  const Char bad = {kBadByteBase + lead, 1};
  const unsigned bytes = AnnouncedBytes(lead);
  if (bytes == 1 || bytes > available) return bad;

  char32_t code = lead & (0x7Fu >> bytes);
  for (unsigned i = 1; i < bytes; ++i) {
    if (!IsContinuationByte(at[i])) return bad;
    code = code << 6 | (at[i] & 0x3F);
  }
  const bool surrogate = code >= kFirstSurrogate && code <= kLastSurrogate;
  return code < kSmallestCode[bytes] || code > kLastCode || surrogate ? bad : Char{code, bytes};
}

// Going by way of the lower case puts signs such as Kelvin and Ohm into their letters' families.
char32_t NonAsciiToUpper(char32_t code) {
  return KeepsItsCase(code) ? code : u_toupper(u_tolower(ForIcu(code)));
}

char32_t NonAsciiToLower(char32_t code) {
  return KeepsItsCase(code) ? code : u_tolower(ForIcu(code));
}

bool IsNonAsciiLetter(char32_t code) { return u_isUAlphabetic(ForIcu(code)); }
bool IsNonAsciiDigit(char32_t code) { return u_isdigit(ForIcu(code)); }
bool IsNonAsciiSpace(char32_t code) { return u_isUWhiteSpace(ForIcu(code)); }

}  // namespace Detail

Char Last(std::string_view text) {
  std::size_t lead = text.size() - 1;
  while (lead > 0 && text.size() - lead < kMaxCharBytes && IsContinuationByte(text[lead])) --lead;
  const Char whole = First(text.substr(lead));
  return lead + whole.bytes == text.size() ? whole : First(text.substr(text.size() - 1));
}

void Append(std::string& text, char32_t code) {
  if (code < kFirstNonAscii || IsBadByte(code)) {
    text += static_cast<char>(code & 0xFF);
    return;
  }
  const int tail = code < kSmallestCode[3] ? 1 : code < kSmallestCode[4] ? 2 : 3;
  text += static_cast<char>(0xFF80 >> tail | code >> 6 * tail);
  for (int i = tail - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

std::size_t CountChars(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) TakeFirst(text);
  return count;
}

bool IsValid(std::string_view text) {
  while (!text.empty()) {
    if (IsBadByte(TakeFirst(text))) return false;
  }
  return true;
}

std::string_view Head(std::string_view text, std::size_t max_bytes, std::size_t max_chars) {
  if (text.size() <= std::min(max_bytes, max_chars)) return text;
  std::size_t size = 0;
  for (std::size_t chars = 0; chars < max_chars && size < text.size(); ++chars) {
    const std::size_t next = size + First(text.substr(size)).bytes;
    if (next > max_bytes) break;
    size = next;
  }
  return text.substr(0, size);
}

std::string_view WithoutUnfinishedChar(std::string_view text) {
  std::size_t lead = text.size();
  while (lead > 0 && text.size() - lead < kMaxCharBytes - 1 && IsContinuationByte(text[lead - 1])) {
    --lead;
  }
  if (lead == 0) return text;
  const std::size_t unfinished = text.size() - --lead;
  const unsigned announced = AnnouncedBytes(static_cast<unsigned char>(text[lead]));
  return announced > 1 && unfinished < announced ? text.substr(0, lead) : text;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    const char32_t from_a = Fold(TakeFirst(a));
    const char32_t from_b = Fold(TakeFirst(b));
    if (from_a != from_b) return from_a < from_b ? -1 : 1;
  }
  return int{!a.empty()} - int{!b.empty()};
}

}  // namespace Zanth::Unicode
