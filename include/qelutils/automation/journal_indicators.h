// Journal indicators: named values that other libraries register and ask for by name. What an
// indicator means is theirs; the table only keeps them, for the whole process.
//
//   MB_register_journal_indicator("DialogDefaults", MB_journal_indicator_t{2});
//   MB_journal_indicator_t found = MB_ask_journal_indicator("DialogDefaults");  // 2
//
// The table belongs to the UI thread.
#pragma once

#include "qelutils/export.h"

/// The registrants' own values.
enum MB_journal_indicator_t : int {};

/// Appends a copy of `name` with its indicator; a name registered before stays first.
extern "C" QELUTILS_API void MB_register_journal_indicator(const char* name,
                                                           MB_journal_indicator_t indicator);
/// The indicator of the first entry of exactly that name; 0 when there is none.
extern "C" QELUTILS_API MB_journal_indicator_t MB_ask_journal_indicator(const char* name);
