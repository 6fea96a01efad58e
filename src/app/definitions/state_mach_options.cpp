// The options of a token: KEY/OPTION, KEY/OPTION=a,b and KEY/OPTION=(a,b).
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "definitions/state_mach_tokens.h"
#include "korv/error.h"
#include "korv/storage.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "state_mach";

using namespace Zanth::StateMachine;

namespace {

// The value array grows by this many slots at a time, and its capacity is kept for later tokens.
constexpr int kValueGrowth = 5;
constexpr std::size_t npos = std::string_view::npos;

/// Every token lies in the reader's own line, which it may change.
char* Writeable(const char* inLine) { return const_cast<char*>(inLine); }

/// What follows an "=", without its parentheses; nothing when those are misplaced.
std::optional<std::string_view> ValueList(std::string_view text) {
  // A "(" may stand only at the start, and then a ")" must follow: (a,b) gives a,b, while a(b) and
  // (a and b) are each refused.
  if (text.find('(', 1) != npos) return std::nullopt;
  const std::size_t closing = text.find(')');
  if (text.starts_with('(') != (closing != npos)) return std::nullopt;
  return closing != npos ? text.substr(1, closing - 1) : text;
}

// The value must lie in the reader's line: the byte after it, such as a comma, becomes the
// terminator, and only the pointer is stored. The values therefore last no longer than the line,
// which the next read frees.
void AddValue(Reader& reader, std::string_view value) {
  if (reader.value_count == reader.value_capacity) {
    const int capacity = reader.value_capacity + kValueGrowth;
    reader.values =
        static_cast<const char**>(SM_realloc_persistent(reader.values, capacity * sizeof(char*)));
    reader.value_capacity = capacity;
  }
  Writeable(value.data())[value.size()] = '\0';
  reader.values[reader.value_count++] = value.data();
}

void ParseValues(Reader& reader, const char* option) {
  char* const equals = std::strchr(Writeable(option), '=');
  const std::string_view text = equals != nullptr ? equals + 1 : "";
  const std::optional<std::string_view> list = ValueList(text);
  if (!list) {
    // Reported before the "=" is cut, so the message shows the whole token. The count stays at
    // kValuesNotParsed, which the caller turns into 0.
    return ReportSyntaxError(reader, "Syntax error in option value specification %s.",
                             reader.token);
  }
  reader.value_count = 0;
  // Ends the option's name, to which the caller already holds a pointer.
  if (equals != nullptr) *equals = '\0';
  // Without an "=", text is a literal that AddValue must not write to. An "=" with nothing after
  // it gives no values either.
  if (text.empty()) return;
  // For a,b the size is 3, the items end at 1 and 3, and start goes 0, 2, 4. The <= lets an empty
  // last item count, so "a," gives two values.
  for (std::size_t start = 0; start <= list->size();) {
    const std::size_t end = std::min(list->find(',', start), list->size());
    AddValue(reader, Trimmed(list->substr(start, end - start)));
    start = end + 1;
  }
}

}  // namespace

// Compares what follows the first "/", up to any "=", with the names in the table. On a match,
// name points into the token itself. The silent flag holds back only the report of an unknown
// option.
bool STATE_MACH_get_valid_option(Reader* reader, int count, STATE_MACH_id_data_s* table,
                                 const char** name, int* id, bool silent) {
  const char* const slash = reader->token != nullptr ? std::strchr(reader->token, '/') : nullptr;
  if (slash == nullptr) return false;
  const std::string_view option = slash + 1;
  if (option.empty()) {
    ReportSyntaxError(*reader, "Unexpected Error. No option found.");
    return false;
  }
  std::vector<std::string_view> expected;
  for (const STATE_MACH_id_data_s& row : Rows(table, count)) {
    if (row.name == nullptr) continue;
    if (row.name == option.substr(0, option.find('='))) {
      *name = option.data();
      *id = row.id;
      return true;
    }
    expected.emplace_back(row.name);
  }
  if (!silent) ReportUnexpectedKeyword(*reader, expected);
  return false;
}

bool STATE_MACH_get_option_w_values(Reader* reader, int count, STATE_MACH_id_data_s* table,
                                    const char** name, int* id, int* value_count,
                                    const char*** values, bool silent) {
  *value_count = 0;
  *values = nullptr;
  if (!STATE_MACH_get_valid_option(reader, count, table, name, id, silent)) return false;
  // Parsing cuts the "=" out of the token, so it is done once, and a repeated call gets the stored
  // values. Taking a new token resets the count.
  if (reader->value_count == kValuesNotParsed) ParseValues(*reader, *name);
  *value_count = std::max(reader->value_count, 0);
  *values = reader->values;
  return true;
}

bool STATE_MACH_extract_option(Reader* reader, const char* option) {
  // Both checks run before the test, so one null argument does not hide the other.
  const bool hasOption = Zanth::Error::Check(option != nullptr, "option", kSourceName, __LINE__);
  const bool hasReader = Zanth::Error::Check(reader != nullptr, "file_line", kSourceName, __LINE__);
  if (!hasOption || !hasReader || reader->token == nullptr) return false;
  const std::string wanted = std::string("/") + option;
  char* const found = std::strstr(Writeable(reader->token), wanted.c_str());
  // Blanks keep the token's length: taking A out of KEY/A/B leaves KEY, two blanks and /B.
  if (found != nullptr) std::fill_n(found, wanted.size(), ' ');
  return found != nullptr;
}
