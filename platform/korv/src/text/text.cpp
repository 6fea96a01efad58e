#include "korv/text.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "korv/storage.h"
#include "korv/unicode.h"

using Zanth::UString;
namespace Unicode = Zanth::Unicode;

struct TEXT_s {
  const UString text;
};

namespace {

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Stores a text that fits, also one that overlaps the target.
char* Store(std::string_view text, char* target) {
  std::memmove(target, text.data(), text.size());
  target[text.size()] = '\0';
  return target;
}

}  // namespace

UString::UString(const TEXT_s* text) : m_text(text != nullptr ? text->text.str() : "") {}
TEXT_s* UString::copy() const { return new TEXT_s{*this}; }

char* Zanth::TemporaryNameString(const UString& name) { return SM_string_copy(name.view()); }

std::string_view Zanth::TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

TEXT_s* TEXT_init_string(const char* utf8) { return new TEXT_s{utf8}; }
TEXT_s* TEXT_init_string(std::string_view utf8) { return new TEXT_s{UString(utf8)}; }
TEXT_s* TEXT_copy(const TEXT_s* text) { return text != nullptr ? new TEXT_s(*text) : nullptr; }
void TEXT_free(const TEXT_s* text) { delete text; }

const char* TEXT_ask_chars(const TEXT_s* text) { return text != nullptr ? text->text.c_str() : ""; }
char* TEXT_to_locale(const TEXT_s* text) { return SM_string_copy(TEXT_ask_chars(text)); }

char* TEXT_truncate(const char* utf8, std::size_t max_bytes) {
  return SM_string_copy(Unicode::Head(OrEmpty(utf8), max_bytes));
}

int TEXT_to_rune(TEXT_rune_t* rune, const char* at) {
  const auto [code, bytes] = Unicode::Decode(OrEmpty(at));
  *rune = Unicode::IsBadByte(code) ? TEXT_BAD_RUNE
          : code > UINT16_MAX      ? TEXT_WIDE_RUNE
                                   : static_cast<TEXT_rune_t>(code);
  return code == 0 ? 0 : static_cast<int>(bytes);
}

TEXT_rune_t TEXT_unicode_to_upper(TEXT_rune_t rune) {
  return static_cast<TEXT_rune_t>(Unicode::ToUpper(rune));
}
TEXT_rune_t TEXT_unicode_to_lower(TEXT_rune_t rune) {
  return static_cast<TEXT_rune_t>(Unicode::ToLower(rune));
}
bool TEXT_isalpha(char32_t code) { return Unicode::IsLetter(code); }
bool TEXT_isalnum(char32_t code) { return Unicode::IsLetterOrDigit(code); }

int TEXT_atoi(std::string_view text) {
  while (!text.empty() && Unicode::IsSpace(Unicode::First(text).code)) Unicode::TakeFirst(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  const std::int64_t limit = negative ? -std::int64_t{INT_MIN} : INT_MAX;
  std::int64_t magnitude = 0;
  for (const char digit : text) {
    if (!Unicode::IsAsciiDigit(digit)) break;
    magnitude = std::min(magnitude * 10 + (digit - '0'), limit);
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int TEXT_atoi(const char* text) { return TEXT_atoi(std::string_view(OrEmpty(text))); }

int STR_compare(const char* a, const char* b) { return std::strcmp(OrEmpty(a), OrEmpty(b)); }
int STR_compare_i(const char* a, const char* b) {
  return Unicode::CompareNoCase(OrEmpty(a), OrEmpty(b));
}

char STR_ascii_toupper(char byte) { return Unicode::AsciiToUpper(byte); }

bool STR_exceeds_limits(const char* text, std::size_t max_bytes, std::size_t max_chars) {
  const std::string_view whole = OrEmpty(text);
  return Unicode::Head(whole, max_bytes, max_chars).size() < whole.size();
}

char* STR_copy(const char* source, std::size_t size, char* target) {
  return STR_copy_nchars(source, size, size, target);
}

char* STR_copy_nchars(const char* source, std::size_t size, std::size_t max_chars, char* target) {
  return size == 0 ? target : Store(Unicode::Head(OrEmpty(source), size - 1, max_chars), target);
}

char* STR_strncpy(char* target, const char* source, std::size_t size) {
  if (size == 0) return target;
  const std::string_view text(OrEmpty(source), strnlen(OrEmpty(source), size - 1));
  return Store(text.size() == size - 1 ? Unicode::WithoutUnfinishedChar(text) : text, target);
}

int STR_vsnprintf(char* target, std::size_t size, const char* format, Zanth::FormatArgs args) {
  if (size == 0) return 0;
  const std::string text = Zanth::FormatList(format, args);
  const std::string_view head = Unicode::Head(text, std::min<std::size_t>(size - 1, INT_MAX));
  Store(head, target);
  return static_cast<int>(head.size());
}
