// Procedures that the event loop calls at three points of its cycle.
//
//   EVT_attribute_t attributes;
//   EVT_init_attributes(TrackCursor, tracker, EVT_BEFORE_DISPATCH, &attributes);
//   EVT_add_event_cb(&attributes);
//   ...
//   EVT_remove_event_cb(TrackCursor, tracker);
//
// Callbacks sit in numbered slots and are called in slot order until one answers true. A new one
// takes the first free slot. They may add and remove callbacks, themselves too. All of it belongs
// to the UI thread.
#pragma once

#include <cstdint>

#include "qelutils/export.h"

enum EVT_callback_type_t : int {
  EVT_PRIOR_WHILE_LOOP = 0,
  EVT_WITHIN_WHILE_LOOP = 1,
  EVT_BEFORE_DISPATCH = 2,
};

/// Answers whether it has handled the event.
using EVT_event_proc_t = bool (*)(void* client_data);

struct EVT_attribute_t {
  EVT_event_proc_t proc;
  void* client_data;
  std::int32_t init_check;  ///< Shows that EVT_init_attributes has prepared the record.
  EVT_callback_type_t call_type;
  bool in_macro_event;  ///< Also call it within a macro event.
  /// Take the first slot and move all others up. Done during a dispatch, this makes the dispatch
  /// meet the running callback again.
  bool add_first;
};

/// Both flags start false.
QELUTILS_API void EVT_init_attributes(EVT_event_proc_t proc, void* client_data,
                                      EVT_callback_type_t call_type, EVT_attribute_t* attr);

/// Copies the record. The same procedure with the same client data twice is an internal error.
QELUTILS_API void EVT_add_event_cb(const EVT_attribute_t* attr);

/// Removes a callback that is known to be registered; in a checking run it is an internal error
/// when it is not, or when `proc` alone does not tell which. Null client data remove nothing.
QELUTILS_API void EVT_remove_event_cb(EVT_event_proc_t proc, void* client_data);
QELUTILS_API void EVT_remove_event_cb(EVT_event_proc_t proc);

/// Removes whatever matches, if anything.
QELUTILS_API void EVT_remove_if_event_cb(EVT_event_proc_t proc, void* client_data);
QELUTILS_API void EVT_remove_if_event_cb(EVT_event_proc_t proc);

/// The client data of the first slot that holds `proc`; false and null when there is none.
QELUTILS_API bool EVT_ask_client_data(EVT_event_proc_t proc, void** client);

/// For the loop. Answers whether a callback handled the event. None is called while a callback
/// exception is pending.
QELUTILS_API bool EVT__dispatch_event_cbs(EVT_callback_type_t call_type, bool within_macro);
QELUTILS_API bool EVT_dispatch_event_within_macro_event();

/// Ask for, and throw, the error parked with Zanth::Error::Exception::setCallbackException.
QELUTILS_API bool EVT_ask_had_exception();
QELUTILS_API void EVT_had_exception();
