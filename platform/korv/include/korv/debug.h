// Debug tokens: named switches for extra output, set while the application runs.
//
//   RDEBUG_set_flag("Part_Unit_Convert", 1);  // also switches the service on
//   if (RDEBUG_is_on("Part_Unit_Convert")) ERROR_lprintf("...");
//
// The functions may be called from any thread.
#pragma once

#include "korv/export.h"
#include "korv/log.h"

/// The master switch. Callers test it before they ask for a token. Turn tokens on through
/// RDEBUG_set_flag, which also moves the object manager's change count, so that an answer kept
/// while the service was off and believed at that count is not given again untraced.
extern KORV_API bool RDEBUG__enabled;

/// Makes a token known, switched off. Registering it again changes nothing.
KORV_API void RDEBUG_register_token(const char* token);
KORV_API bool RDEBUG_is_registered(const char* token);

/// Puts `token` into a category. Switching the category's name on switches on all its tokens.
KORV_API void RDEBUG_add_category(const char* token, const char* category);

/// Sets the level of a token or category, registered or not; 0 is off. A level above 0 also sets
/// RDEBUG__enabled.
KORV_API void RDEBUG_set_flag(const char* token, int level);

/// 1 when the token, or one of its categories, is on at `level` or above; else 0.
KORV_API int RDEBUG_ask_flag(const char* token, int level = 1);

/// The usual test: the service is enabled and the token is on.
inline bool RDEBUG_is_on(const char* token) {
  return RDEBUG__enabled && RDEBUG_ask_flag(token) == 1;
}

/// Writes debug output to the log.
template <class... Args>
void RDEBUG_print_message(const char* format, const Args&... args) {
  ERROR_lprintf(format, args...);
}

// Performance monitoring: a switch that a developer turns on around a stretch of work, and reports
// of how long it ran. The reports are written to a stream that the caller owns; a null stream
// gets nothing.

/// Whether monitoring runs.
KORV_API bool DEBUG_is_ipa_monitoring();
/// Starts monitoring, from zero; a running one starts again.
KORV_API void DEBUG_start_ipa_monitoring();
/// Stops monitoring and writes the time it ran. Nothing happens when it does not run.
KORV_API void DEBUG_stop_ipa_monitoring_to_file(std::FILE* stream);
/// The reports of the last stretch of monitoring; while it runs, of the time so far. The ranked
/// report lists real, processor and system time, largest first; the hierarchical one puts the
/// processor time under the real time and the system time under that. A processor or system line
/// whose share of the real time, in percent, is below `threshold` is left out. A `title` that is
/// not empty heads the report.
KORV_API void DEBUG_print_ipa_ranked_to_file(std::FILE* stream, double threshold,
                                             const char* title);
KORV_API void DEBUG_print_ipa_hierarchical_to_file(std::FILE* stream, double threshold,
                                                   const char* title);
