#include "yoxt/string_lists.h"

#include <string>
#include <string_view>
#include <vector>

#include "korv/storage.h"

namespace {

constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr char kSeparator = ',';

/// Reads one quoted item from the front of `rest`; false when there is none.
bool TakeItem(std::string_view& rest, std::string& item) {
  if (rest.empty() || rest.front() != kQuote) return false;
  rest.remove_prefix(1);
  while (!rest.empty()) {
    const char c = rest.front();
    rest.remove_prefix(1);
    if (c == kQuote) return true;
    if (c == kEscape) {
      // Only what the encoder escapes may follow, so that each list has one text form.
      if (rest.empty() || (rest.front() != kQuote && rest.front() != kEscape)) return false;
      item += rest.front();
      rest.remove_prefix(1);
    } else {
      item += c;
    }
  }
  return false;  // the closing quote is missing
}

bool Decode(std::string_view rest, std::vector<std::string>& items) {
  while (!rest.empty()) {
    if (!TakeItem(rest, items.emplace_back())) return false;
    if (rest.empty()) break;
    if (rest.front() != kSeparator) return false;
    rest.remove_prefix(1);
    if (rest.empty()) return false;  // a separator with no item after it
  }
  return true;
}

}  // namespace

char* YOXT_encode_string_list(int count, const char* const* texts) {
  std::string encoded;
  for (int i = 0; texts != nullptr && i < count; ++i) {
    if (i > 0) encoded += kSeparator;
    encoded += kQuote;
    for (const char* c = texts[i] != nullptr ? texts[i] : ""; *c != '\0'; ++c) {
      if (*c == kQuote || *c == kEscape) encoded += kEscape;
      encoded += *c;
    }
    encoded += kQuote;
  }
  return SM_string_copy(encoded);
}

bool YOXT_decode_string_list(const char* encoded, int* count, char*** texts) {
  *count = 0;
  *texts = nullptr;
  std::vector<std::string> items;
  if (encoded == nullptr || !Decode(encoded, items)) return false;
  *texts = static_cast<char**>(SM_alloc(sizeof(char*) * (items.size() + 1)));
  for (const std::string& item : items) (*texts)[(*count)++] = SM_string_copy(item);
  (*texts)[*count] = nullptr;
  return true;
}

void YOXT_free_string_list(int count, char** texts) { SM_free_texts(count, texts); }

char* YOXT__remove_quotes_and_backslash(const char* text) {
  if (text == nullptr) return nullptr;
  std::string kept;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c != kQuote && *c != kEscape) kept += *c;
  }
  return SM_string_copy(kept);
}
