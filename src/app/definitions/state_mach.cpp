/*
 * Reads a definition file through a caller's state machine, one content line at a time.
 * STATE_MACH_read_file opens the file, builds the Reader that carries line, token and error code,
 * and lets a Run move from state to state until the file ends, a step gives a non-zero code or an
 * exception is caught. A line's first token picks the row, and the target state's action may take
 * the rest of the line through the same Reader. Exceptions derived from std::exception become
 * return codes, and the file, buffers and display are released on every way out once the file is
 * open.
 */
#include <algorithm>
#include <utility>

#include "definitions/state_mach_tables.h"
#include "definitions/state_mach_tokens.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/storage.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "state_mach";

using namespace Zanth::StateMachine;

namespace {

// The table is handed over without its length, so the row with 0 and a null text has to stay last.
constexpr ERROR_table_s kErrorTexts[] = {
    {STATE_MACH_ERROR_SYNTAX, "A syntax error was found in the file."},
    {STATE_MACH_ERROR_INTERNAL, "Internal State Machine error."},
    {0, nullptr},
};

/// Never 0, which would pass for success.
int CodeOf(const Zanth::Error::Exception& error) {
  return error.GetCode() != 0 ? error.GetCode() : STATE_MACH_ERROR_INTERNAL;
}

/// One pass of a machine over an open file. Its steps answer 0, or the code that ends the read.
class Run {
 public:
  // Building m_tables sorts the machine's own rows, which has to happen before the first lookup.
  Run(STATE_MACH_machine_s& machine, Reader& reader, void* userData)
      : m_machine(machine),
        m_tables(machine),
        m_reader(reader),
        m_userData(userData),
        m_state(machine.initial_state) {}

  int ToEndOfFile() {
    for (;;) {
      const int status = ReadContentLine(m_reader);
      if (status != 0) return status == CFI_ERROR_END_OF_FILE ? CheckEnd() : status;
      if (const int code = ConsumeToken()) return code;
    }
  }

 private:
  // Takes the current token through as many moves as it needs: a row with an empty keyword changes
  // state without using the token up, and the first row with another keyword consumes it. With
  // three states, the fourth empty move in a row without an action ends the loop as a syntax
  // error.
  int ConsumeToken() {
    // With more moves than states and no action among them, the machine is going round in a circle.
    for (int idleMoves = 0; idleMoves <= m_machine.state_count;) {
      const KeywordRow* row = m_tables.FindTransition(m_state, KeywordOf(m_reader.token));
      if (row == nullptr) break;
      // FindTransition returns no row with a null keyword, so its first character can be read.
      const bool consumes = *row->keyword != '\0';
      // Comes before Enter because ActionOf also checks the range of the target state, which
      // row->token holds.
      const STATE_MACH_action_fn_t action = ActionOf(row->token);
      const int code = Enter(row->token, action);
      if (code != 0 || consumes) return code;
      idleMoves = action != nullptr ? 0 : idleMoves + 1;
    }
    ReportUnexpectedKeyword(m_reader, Rows(m_machine.keywords, m_machine.keyword_count), m_state);
    return STATE_MACH_ERROR_SYNTAX;
  }

  STATE_MACH_action_fn_t ActionOf(int target) const {
    if (target < 0 || target >= m_machine.state_count) {
      ERROR_raise(kSourceName, __LINE__, STATE_MACH_ERROR_INTERNAL,
                  "Impossible token %d from state machine at line %d in file\n  %s", target,
                  m_reader.line_count, m_reader.file_name);
    }
    // The target doubles as the index, which holds while the sorted table has exactly one row for
    // each state from 0 up.
    return m_machine.states[target].action;
  }

  // The action gets the state being left and may redirect the move by writing to next. The new
  // state is taken over even when the action answers a non-zero code, but not when it throws.
  int Enter(int next, STATE_MACH_action_fn_t action) {
    try {
      const int code =
          action != nullptr ? action(&m_reader, m_state, m_reader.token, &next, m_userData) : 0;
      m_state = next;
      return code;
    } catch (const std::exception& caught) {
      const auto error = Zanth::Error::Capture(caught, kSourceName, __LINE__);
      error.Report();  // the new error does not carry its text
      ERROR_raise(kSourceName, __LINE__, CodeOf(error), "state machine at line %d in file\n  %s",
                  m_reader.line_count, m_reader.file_name);
    }
  }

  int CheckEnd() {
    const STATE_MACH_end_check_fn_t check = m_machine.end_check;
    // The callback can only add ways to finish: when it does not accept the state, the list of
    // final states still decides.
    if (check != nullptr &&
        check(m_state, m_machine.final_count, m_machine.final_states, m_userData))
      return 0;
    if (std::ranges::count(Rows(m_machine.final_states, m_machine.final_count), m_state) > 0)
      return 0;
    ReportUnexpectedEnd(m_reader, m_machine);
    return STATE_MACH_ERROR_SYNTAX;
  }

  STATE_MACH_machine_s& m_machine;
  const Tables m_tables;
  Reader& m_reader;
  void* m_userData;
  int m_state;
};

int RunCatchingErrors(STATE_MACH_machine_s& machine, Reader& reader, void* userData) {
  // Anything not derived from std::exception passes through to the catch in STATE_MACH_read_file.
  try {
    return Run(machine, reader, userData).ToEndOfFile();
  } catch (const std::exception& caught) {
    auto error = Zanth::Error::Capture(caught, kSourceName, __LINE__);
    error.Report();
    error.MarkHandled();
    return CodeOf(error);
  }
}

/// Closes the file and the display. Answers the close's negative code, or 0.
int EndRead(Reader& reader, const Display& display) {
  // The result is held back until the end, so a close that answers an error code still frees the
  // buffers and ends the display.
  const int closing = CFI_fold_code(CFI_close_file(&reader.file_handle, CFI_CLOSE_KEEP));
  SM_free(reader.line);
  SM_free(reader.values);
  CloseDisplay(display);
  return closing;
}

}  // namespace

void STATE_MACH_init_module() {
  static bool initialised = false;
  // The first call sets the flag. A later one raises in a checking run and otherwise registers the
  // decoder again.
  if (std::exchange(initialised, true) && Zanth::Error::IsChecking()) {
    ERROR_raise(kSourceName, __LINE__, STATE_MACH_ERROR_INTERNAL,
                "Attempt to re-initialize STATE_MACH module");
  }
  ERROR_register_decoder_fn(STATE_MACH_ERROR_SYNTAX, Zanth::Error::kModuleCodeCount,
                            ERROR_decode_in_table, kErrorTexts);
}

// On false, error holds a non-zero code, since CodeOf replaces 0; on true it is left as it was.
bool STATE_MACH_open_file(const char* name, int access, int file_type, int* handle, int* error) {
  try {
    const int code = CFI_open_file(name, access, file_type, CFI_FORMAT_TEXT, handle);
    if (code == 0) return true;
    *error = code;
  } catch (const std::exception& caught) {
    auto raised = Zanth::Error::Capture(caught, kSourceName, __LINE__);
    *error = CodeOf(raised);
    raised.MarkHandled();
  }
  return false;
}

int STATE_MACH_read_file(char* file_name, int file_type, STATE_MACH_machine_s* machine,
                         void* user_data) {
  int handle = 0;
  int result = 0;
  if (!STATE_MACH_open_file(file_name, CFI_ACCESS_READ, file_type, &handle, &result)) return result;

  const Display display = DisplayFor(*machine);
  Reader reader = {.machine_name = machine->name,
                   .value_count = kValuesNotParsed,
                   .file_name = file_name,
                   .file_handle = handle,
                   .caller_value = machine->caller_value,
                   .display_context = display.context,
                   .ask_display = display.ask,
                   .display = display.show};
  try {
    result = RunCatchingErrors(*machine, reader, user_data);
  } catch (...) {
    EndRead(reader, display);
    throw;
  }
  const int closing = EndRead(reader, display);
  // A failure in reading outranks one in closing.
  return result != 0 ? result : closing;
}

int STATE_MACH_ask_line_count(Reader* reader) {
  if (!Zanth::Error::Assert(reader != nullptr, "The state machine is not initialized.", kSourceName,
                            __LINE__))
    return 0;
  return reader->line_count;
}

// The caller receives a copy from SM_string_copy, not the reader's own pointer.
char* STATE_MACH_get_file_name(Reader* reader) { return SM_string_copy(reader->file_name); }
