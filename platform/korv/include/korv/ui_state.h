// What the lower layers know of the application's user interface. All of it belongs to the UI
// thread.
#pragma once

#include "korv/export.h"

/// Whether the user interface is up. False until the host says so.
KORV_API bool UISTUBS_ask_initialized();
KORV_API void UISTUBS_set_initialized(bool initialized);

/// Tells the host to clear its plain-text list UI; does nothing until it has set a function.
KORV_API void listUIclear();
KORV_API void UISTUBS_set_list_clear_fn(void (*clear)());

/// Tells the host to close its plain-text list UI; does nothing until it has set a function, which
/// may raise.
KORV_API void LISTUI_close();
KORV_API void UISTUBS_set_list_close_fn(void (*close)());

/// Whether the listing window that automation programs write to is open. False at start.
KORV_API bool LISTUI_ask_qf_lwin_open();
KORV_API void LISTUI_set_qf_lwin_open(bool open);

/// Switches the host's check that shown texts are translated on or off, and answers the previous
/// setting. It is off at start.
KORV_API bool NLM_checking(bool on);
/// The present setting, for the UI that makes the check.
KORV_API bool NLM_is_checking();
