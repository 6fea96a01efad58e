// Interfaces of the UI layer, found by name, so that the library never links against that layer.
// All of it belongs to the UI thread.
#pragma once

#include "qelutils/export.h"

struct UIP_interface_s {
  UIP_interface_s* next;
  const char* name;
  void* pointer;
};

/// Answers the interface of that name, or null.
using UIP_query_fn_t = void* (*)(const char* name);

/// The UI layer calls this once, at its start-up.
QELUTILS_API void UIP_set_query_interface(UIP_query_fn_t query);

/// Asks the query function. Never null: an unknown name is an internal error.
QELUTILS_API void* UIP_query_interface(const char* name);

/// Adds to a list that is kept for the run, newest first. The name is not copied. The list is for
/// the query function to consult; UIP_query_interface does not search it.
QELUTILS_API void UIP_register_interface(const char* name, void* pointer);
QELUTILS_API UIP_interface_s* UIP_ask_interface_list();
