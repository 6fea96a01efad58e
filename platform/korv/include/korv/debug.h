// Debug tokens: named switches for extra output, set while the application runs.
//
//   RDEBUG_set_flag("Part_Unit_Convert", 1);  // also switches the service on
//   if (RDEBUG_is_on("Part_Unit_Convert")) ERROR_lprintf("...");
//
// The functions may be called from any thread.
#pragma once

#include "korv/export.h"
#include "korv/log.h"

/// The master switch. Callers test it before they ask for a token.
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
