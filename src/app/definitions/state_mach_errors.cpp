/*
 * Words a syntax error, shows it and keeps it for later. The Report functions work out from the
 * machine's rows which keywords would have fitted, and pass their wording to
 * STATE_MACH_display_syntax_error, which adds line and file, opens the display if need be, and
 * stores code and message. The registered display settings, the open flag and the last message are
 * shared by the whole process.
 */
#include "definitions/state_mach_errors.h"

#include <algorithm>
#include <string>
#include <utility>

#include "korv/error.h"
#include "korv/log.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "state_mach";

namespace Zanth::StateMachine {
namespace {

constexpr const char* kHeading = "\n********** %s **********\n";

void ShowOnConsole(const char* title, const char* message) {
  System::KORV_printf(kHeading, title);
  System::KORV_printf("%s\n", message);
  ERROR_lprintf("%s\n", message);
}

// Until other functions are registered, context, ask and end are null and errors go to the
// console.
constinit Display g_display = {.show = ShowOnConsole};
constinit bool g_displayIsOpen = false;

UString& LastMessage() {
  // Allocated once and not deleted, so the text can still be read while static objects are being
  // destroyed.
  static auto* message = new UString;
  return *message;
}

template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
  if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

using RowEnd = std::int32_t KeywordRow::*;

/// The keywords of the rows whose end `near` is among `states`. A row that consumes no token brings
/// in the state at its end `far`.
std::vector<std::string_view> CollectKeywords(std::span<const KeywordRow> rows,
                                              std::vector<std::int32_t> states, RowEnd near,
                                              RowEnd far) {
  std::vector<std::string_view> keywords;
  // The list of states grows while it is walked, so the loop goes by index, and AddOnce keeps a
  // ring of empty rows from running forever. Say state 2 has a row for BEGIN and an empty one to
  // state 5, which has a row for END: 5 is appended, and the result is BEGIN and END.
  for (std::size_t i = 0; i < states.size(); ++i) {
    for (const KeywordRow& row : rows) {
      if (row.*near != states[i]) continue;
      // Null counts as empty here. A "*" fits whatever comes, so it is no keyword to list.
      const std::string_view keyword = row.keyword != nullptr ? row.keyword : "";
      if (keyword.empty()) {
        AddOnce(states, row.*far);
      } else if (keyword != "*") {
        AddOnce(keywords, keyword);
      }
    }
  }
  // The views point into the rows' own texts, which must outlive them.
  return keywords;
}

std::string Listed(const std::vector<std::string_view>& keywords) {
  std::string list;
  for (const std::string_view& keyword : keywords) {
    // Compares addresses, not texts, to leave the separator out before the first entry.
    if (&keyword != &keywords.front()) list += "\n   ";
    list += keyword;
  }
  return list;
}

}  // namespace

Display DisplayFor(const STATE_MACH_machine_s& machine) {
  // The four settings come as a set: a machine with its own display function also uses its own
  // context, ask and end, even where they are null.
  if (machine.display == nullptr) return g_display;
  return {machine.display_context, machine.ask_display, machine.display, machine.end_display};
}

void CloseDisplay(const Display& display) {
  // The flag is cleared even without an end function, so the next error opens the display anew.
  if (std::exchange(g_displayIsOpen, false) && display.end != nullptr) display.end(display.context);
}

void ReportNoToken(Reader& reader) {
  ReportSyntaxError(reader, "Unexpected Error. No token found.");
}

void ReportUnexpectedKeyword(Reader& reader, const std::vector<std::string_view>& expected) {
  ReportSyntaxError(reader, "Found an unexpected keyword %s. Expecting %s.", UString(reader.token),
                    Listed(expected));
}

void ReportUnexpectedKeyword(Reader& reader, std::span<const KeywordRow> rows, int state) {
  ReportUnexpectedKeyword(reader,
                          CollectKeywords(rows, {state}, &KeywordRow::state, &KeywordRow::token));
}

void ReportUnexpectedEnd(Reader& reader, const STATE_MACH_machine_s& machine) {
  const auto finals = Rows(machine.final_states, machine.final_count);
  // Walks the rows backwards: with token as the near end, it finds the keywords that lead into a
  // final state, and an empty row brings in the state it starts from.
  const auto expected =
      CollectKeywords(Rows(machine.keywords, machine.keyword_count), {finals.begin(), finals.end()},
                      &KeywordRow::token, &KeywordRow::state);
  ReportSyntaxError(reader, "Found an unexpected keyword at the end of the file. Expecting %s.",
                    Listed(expected));
}

}  // namespace Zanth::StateMachine

using namespace Zanth::StateMachine;

void STATE_MACH_register_display_fns(void* context, STATE_MACH_ask_display_fn_t ask,
                                     STATE_MACH_display_fn_t display,
                                     STATE_MACH_end_display_fn_t end) {
  // A null display function leaves the former settings in place.
  if (Zanth::Error::Check(display != nullptr, "display", kSourceName, __LINE__))
    g_display = {context, ask, display, end};
}

void STATE_MACH_display_syntax_error(Reader* reader, const char* message) {
  const std::string text =
      Zanth::Format(nat110("Menuscript Definition\n Syntax error at line %d in file: %s\n %s"),
                    reader->line_count, reader->file_name, message);
  // A refusal leaves the flag false, so the next error asks again. Without an ask function the
  // display counts as open at once.
  if (!g_displayIsOpen) {
    g_displayIsOpen =
        reader->ask_display == nullptr || reader->ask_display(reader->display_context);
  }
  if (g_displayIsOpen) {
    (reader->display != nullptr ? reader->display : g_display.show)(nat110("File Syntax Error"),
                                                                    text.c_str());
  }
  // Code and message are stored whether or not anything was shown.
  reader->error_code = STATE_MACH_ERROR_SYNTAX;
  LastMessage() = text;
}

// Goes to the log alone: no display is opened, and the text for STATE_MACH_ask_error_msg stays as
// it was.
void STATE_MACH_write_error_to_syslog(Reader* reader, const char* message) {
  reader->error_code = STATE_MACH_ERROR_SYNTAX;
  ERROR_lprintf(kHeading, reader->machine_name);
  ERROR_lprintf(nat110("Syntax error at line %d in file %s.\n"), reader->line_count,
                reader->file_name);
  ERROR_lprintf("%s", message);
}

// Holds the latest message from whichever reader reported it; a new read does not clear it.
Zanth::UString STATE_MACH_ask_error_msg() { return LastMessage(); }
