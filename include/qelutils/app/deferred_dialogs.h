// Message dialogs that are posted before the UI can show them, as during start-up. They wait in a
// queue until the UI layer registers the function that takes them. All of it belongs to the UI
// thread.
#pragma once

#include <cstdint>

#include "qelutils/app/dialogs.h"
#include "qelutils/export.h"

using MT_response_fn_t = void (*)(int response, void* client_data);

/// One deferred dialog. The record and all its texts are one block: whoever is handed a chain of
/// them frees each with SM_free.
struct MT__message_dialog_data_s {
  MT__message_dialog_data_s* next;
  QELUI_MESSAGE_BOX_TYPE type;
  char* title;         ///< May be null.
  char* further_text;  ///< May be null.
  char** lines;        ///< A line may be null.
  std::int32_t line_count;
  bool flag;
  MT_BUTTONS_t buttons;
  MT_response_fn_t response;  ///< May be null.
  void* client_data;
};

/// Queues a copy of the dialog, which must not be a question. Where nobody can see it (in batch, in
/// a stand-alone automation program, or with RIZED_SUPPRESS_DEFERRED_MESSAGE_DIALOGS set),
/// `response` is called at once with 0 instead.
QELUTILS_API void MT_deferred_message_dialog(QELUI_MESSAGE_BOX_TYPE type, char* title, char** lines,
                                             int count, bool flag, MT_BUTTONS_t* buttons,
                                             MT_response_fn_t response, void* client_data,
                                             const char* further_text);

/// For the host's shut-down: answers each waiting dialog with 0 if the run has no UI. In an
/// interactive run they go on waiting.
QELUTILS_API void MT_discard_deferred_message_dialogs();

/// `post` takes over the waiting dialogs at once, oldest first, and each later one as it comes.
extern "C" QELUTILS_API void MT__register_post_dialogs_function(
    void (*post)(MT__message_dialog_data_s* dialogs));
