// A reader of line-oriented definition files, such as menuscripts. The library knows their lexical
// form; the caller describes the language as a machine of keywords, states and actions.
//
//   enum { kStart, kButton };
//   STATE_MACH_token_decoder_s keywords[] = {{kStart, "BUTTON", kButton}, {kButton, nullptr,
//   kStart}}; STATE_MACH_state_data_s states[] = {{kStart, nullptr}, {kButton, AddButton}}; int
//   finals[] = {kStart, kButton}; STATE_MACH_machine_s menus = {"Menus", 0, kStart, 2, finals, 2,
//   keywords, 2, states}; const int error = STATE_MACH_read_file("main.men", CFI_TYPE_ANY, &menus,
//   &bar);
//
// The first token of each line moves the machine, and the action of the state that it enters reads
// the rest of the line. docs/app.md describes the lexical form. Tokens, option names and values
// point into the current line and die with it. All of it belongs to the UI thread.
#pragma once

#include <cstdint>

#include "korv/ustring.h"
#include "qelutils/export.h"

inline constexpr int STATE_MACH_ERROR_SYNTAX = 1490000;
inline constexpr int STATE_MACH_ERROR_INTERNAL = 1490001;

struct STATE_MACH_line_reader_s;

/// Runs when its state is entered from `state`. `*next_state` arrives holding the state entered,
/// and may be changed. Any answer but 0 ends the read with that answer.
using STATE_MACH_action_fn_t = int (*)(STATE_MACH_line_reader_s* reader, int state,
                                       const char* token, int* next_state, void* user_data);

/// Answers true when the file may end in `state`, final or not.
using STATE_MACH_end_check_fn_t = bool (*)(int state, int final_count, int* final_states,
                                           void* user_data);

/// Asked before an error is shown, until it answers true; then not again during that read.
using STATE_MACH_ask_display_fn_t = bool (*)(void* context);
using STATE_MACH_display_fn_t = void (*)(const char* title, const char* message);
/// Called at the end of a read that has shown an error.
using STATE_MACH_end_display_fn_t = void (*)(void* context);

/// In `state`, `keyword` leads to the state `token`. Three keywords make a default row, which
/// applies when no other row of the state matches:
///  - "*" takes any token;
///  - "" moves on and examines the same token again;
///  - null borrows the rows of the state `token`.
struct STATE_MACH_token_decoder_s {
  std::int32_t state;
  const char* keyword;
  std::int32_t token;
};

/// A machine has one row for each state from 0 up, in any order.
struct STATE_MACH_state_data_s {
  std::int32_t state;
  STATE_MACH_action_fn_t action;  ///< May be null.
};

/// A row of a table of options.
struct STATE_MACH_id_data_s {
  std::int32_t id;
  const char* name;
};

/// Every read sorts the keyword and state rows in place.
struct STATE_MACH_machine_s {
  const char* name;
  std::int32_t caller_value;  ///< Handed to the actions in the line reader.
  std::int32_t initial_state;
  std::int32_t final_count;
  std::int32_t* final_states;
  std::int32_t keyword_count;
  STATE_MACH_token_decoder_s* keywords;
  std::int32_t state_count;
  STATE_MACH_state_data_s* states;
  /// These four replace the process-wide settings when `display` is not null.
  void* display_context;
  STATE_MACH_ask_display_fn_t ask_display;
  STATE_MACH_display_fn_t display;
  STATE_MACH_end_display_fn_t end_display;
  STATE_MACH_end_check_fn_t end_check;  ///< May be null.
};

/// Where a read stands. It lives for that read.
struct STATE_MACH_line_reader_s {
  const char* machine_name;
  char* line;
  char* line_end;     ///< Its terminator.
  const char* token;  ///< The current token, with its quotes and options: in `line`, or null.
  char* rest;         ///< What has not been read of the line; null when nothing is left.
  const char** values;
  std::int32_t value_count;  ///< -1 until the current token's values have been parsed.
  std::int32_t value_capacity;
  const char* file_name;
  int file_handle;
  std::int32_t line_count;  ///< Blank lines and comments included.
  std::int32_t caller_value;
  std::int32_t error_code;  ///< STATE_MACH_ERROR_SYNTAX once a syntax error was reported.
  void* display_context;
  STATE_MACH_ask_display_fn_t ask_display;
  STATE_MACH_display_fn_t display;
};

/// Registers the texts of the two error codes. In a checking run a second call raises.
QELUTILS_API void STATE_MACH_init_module();

/// Says how syntax errors are shown; until then they go to the console and the log. `ask` and `end`
/// may be null. With a null `display` nothing changes.
QELUTILS_API void STATE_MACH_register_display_fns(void* context, STATE_MACH_ask_display_fn_t ask,
                                                  STATE_MACH_display_fn_t display,
                                                  STATE_MACH_end_display_fn_t end);

/// Runs `machine` over a file. Answers 0, the file layer's code, an action's answer, the code of an
/// error raised meanwhile, or STATE_MACH_ERROR_SYNTAX for a keyword or end of file that the machine
/// does not expect. Other syntax errors are shown, but fail the read only if an action says so.
QELUTILS_API int STATE_MACH_read_file(char* file_name, int file_type, STATE_MACH_machine_s* machine,
                                      void* user_data);

/// Opens a text file without raising. On failure `*error` receives the code.
QELUTILS_API bool STATE_MACH_open_file(const char* name, int access, int file_type, int* handle,
                                       int* error);

// For actions. Where a call answers false for want of a token, the token handed out is null.

/// Takes the next token: a quoted text with its quotes, or else a word. `with_parentheses` lets a
/// token run on to the end of a list of quoted texts: NAME=("a b","c"). A missing quote or
/// parenthesis is reported, and drops the rest of the line.
QELUTILS_API bool STATE_MACH_get_token(STATE_MACH_line_reader_s* reader, const char** token,
                                       bool with_parentheses);

/// Takes the whole rest of the line.
QELUTILS_API bool STATE_MACH_get_token_text(STATE_MACH_line_reader_s* reader, const char** text);

/// Makes the next token the current one, and finds the first row of `state` whose keyword is null
/// or the token's text before any "/". A missing or unknown token is reported.
QELUTILS_API bool STATE_MACH_get_valid_token(STATE_MACH_line_reader_s* reader, int count,
                                             STATE_MACH_token_decoder_s* table, int state,
                                             const char** text, int* id);

/// Finds the current token's option, the text between its first "/" and any "=", in `table`.
/// `*name` then points just past the "/". A "/" without an option is reported, and so is an unknown
/// option unless `silent`.
QELUTILS_API bool STATE_MACH_get_valid_option(STATE_MACH_line_reader_s* reader, int count,
                                              STATE_MACH_id_data_s* table, const char** name,
                                              int* id, bool silent);

/// Likewise, and splits what follows the "=" into values: "a,b" or "(a,b)". The token then ends
/// after the option's name. A malformed list is reported and gives no values, but not false.
QELUTILS_API bool STATE_MACH_get_option_w_values(STATE_MACH_line_reader_s* reader, int count,
                                                 STATE_MACH_id_data_s* table, const char** name,
                                                 int* id, int* value_count, const char*** values,
                                                 bool silent);

/// Blanks out the first "/`option`" anywhere in the current token; false when there is none.
QELUTILS_API bool STATE_MACH_extract_option(STATE_MACH_line_reader_s* reader, const char* option);

QELUTILS_API int STATE_MACH_ask_line_count(STATE_MACH_line_reader_s* reader);
/// A copy that the caller frees with SM_free.
QELUTILS_API char* STATE_MACH_get_file_name(STATE_MACH_line_reader_s* reader);

/// Shows `message` with line and file, and keeps that text for STATE_MACH_ask_error_msg.
QELUTILS_API void STATE_MACH_display_syntax_error(STATE_MACH_line_reader_s* reader,
                                                  const char* message);
/// Writes a syntax error to the log only.
QELUTILS_API void STATE_MACH_write_error_to_syslog(STATE_MACH_line_reader_s* reader,
                                                   const char* message);
/// The last syntax error of any read, shown or not.
QELUTILS_API Zanth::UString STATE_MACH_ask_error_msg();
