// Wording and showing the syntax errors of a definition file.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "korv/format.h"
#include "korv/l10n.h"
#include "qelutils/app/state_machine.h"

namespace Zanth::StateMachine {

using Reader = STATE_MACH_line_reader_s;
using KeywordRow = STATE_MACH_token_decoder_s;

/// A caller's table; a negative count makes it empty.
template <class Row>
std::span<Row> Rows(Row* table, int count) {
  return table != nullptr && count > 0 ? std::span<Row>(table, count) : std::span<Row>();
}

struct Display {
  void* context;
  STATE_MACH_ask_display_fn_t ask;
  STATE_MACH_display_fn_t show;
  STATE_MACH_end_display_fn_t end;
};

/// The machine's own settings if it has any, else the process-wide ones.
Display DisplayFor(const STATE_MACH_machine_s& machine);

/// Ends the display, if an error has opened it.
void CloseDisplay(const Display& display);

template <class... Args>
void ReportSyntaxError(Reader& reader, const char* format, const Args&... args) {
  STATE_MACH_display_syntax_error(&reader, Format(nat110(format), args...).c_str());
}

void ReportNoToken(Reader& reader);

/// The current token is none of `expected`, or none that `state` has a row for.
void ReportUnexpectedKeyword(Reader& reader, const std::vector<std::string_view>& expected);
void ReportUnexpectedKeyword(Reader& reader, std::span<const KeywordRow> rows, int state);

/// The file has ended outside the machine's final states.
void ReportUnexpectedEnd(Reader& reader, const STATE_MACH_machine_s& machine);

}  // namespace Zanth::StateMachine
