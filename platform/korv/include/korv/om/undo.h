// Undo. While a mark exists, every change to an object enters one ordered log; undoing replays it
// backwards. Attributes are restored in place, and a deleted object returns with its address and
// tag.
//
//   const int mark = UNDO_set_mark();
//   hole->SetDepth(20);
//   OM_delete_object(tool);
//   UNDO_to_mark(mark);    // both are as before
//   UNDO_drop_mark(mark);
#pragma once

#include <cstddef>
#include <functional>

#include "korv/export.h"

inline constexpr int UNDO_NO_MARK = -1;

/// Marks the present state. Marks are numbered upwards and never reused.
KORV_API int UNDO_set_mark();
/// Goes back to `mark`, which stays; later marks go. No hook of an object runs. An error of an
/// undo function is logged and the undo goes on. Raises for a mark that does not exist.
KORV_API void UNDO_to_mark(int mark);
/// Forgets `mark`. Its changes then belong to the mark before it, or are final when there is none.
KORV_API void UNDO_drop_mark(int mark);
KORV_API int UNDO_ask_latest_markpoint();
/// True inside UNDO_to_mark. Nothing is recorded meanwhile, and marks cannot be changed.
KORV_API bool UNDO_is_running();

/// Records bytes that an undo puts back. The memory must outlive the mark.
KORV_API void UNDO_save_bytes(void* address, std::size_t size);

using UNDO_function_t = std::function<void(void* data)>;

/// `undo` runs if an undo passes this point. `release` runs after that, or once no undo can reach
/// this point any more: at once when there is no mark. Either may be null.
KORV_API void UNDO_set_handler(void* data, UNDO_function_t undo, UNDO_function_t release);

/// Exactly one of the two runs: `call` once this point can no longer be undone, or `undo` if it is.
KORV_API void UNDO_set_delayed_call(void* data, UNDO_function_t call, UNDO_function_t undo);
