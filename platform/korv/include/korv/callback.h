// Named callback reasons: one part of the application announces something under a name, and any
// other part listens without linking to it.
//
//   const int reason = CALLBACK_add_reason("Part saved");
//   CALLBACK_registered_fn_s* handle = CALLBACK_add_function(reason, OnSaved, this);
//   CALLBACK_call_list(reason, &part_tag);
//   CALLBACK_remove_function(handle);
//
// The functions may be called from any thread, and from inside a callback.
#pragma once

#include <functional>

#include "korv/export.h"

/// The handle of one added function, valid until it is removed.
struct CALLBACK_registered_fn_s;

using CALLBACK_fn_t = void (*)(int reason, const void* data, void* client_data);

/// The number of the reason `name`, which is added if it is new. Always above 0.
KORV_API int CALLBACK_add_reason(const char* name);

/// The number of the reason `name`; 0 when nobody has added it.
KORV_API int CALLBACK_ask_reason_number(const char* name);

/// Appends a function to the list of `reason`. Answers null, and adds nothing, for an unknown
/// reason or an empty function.
KORV_API CALLBACK_registered_fn_s* CALLBACK_add_function(
    int reason, std::function<void(int reason, const void* data)> function);

/// The same for a plain function with client data. `Data` is what the reason's announcer passes,
/// or void.
template <class Data>
CALLBACK_registered_fn_s* CALLBACK_add_function(int reason, void (*fn)(int, const Data*, void*),
                                                void* client_data) {
  if (fn == nullptr) return nullptr;
  return CALLBACK_add_function(reason, [fn, client_data](int called, const void* data) {
    fn(called, static_cast<const Data*>(data), client_data);
  });
}

/// Removes a function, also while it runs; it is not called again. Null is ignored.
KORV_API void CALLBACK_remove_function(CALLBACK_registered_fn_s* handle);

/// Calls the functions of `reason` in the order they were added; those added meanwhile wait for
/// the next call. An exception ends the round and travels on. An unknown reason has no functions.
KORV_API void CALLBACK_call_list(int reason, const void* data);
