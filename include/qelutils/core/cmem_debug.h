// Debugging aids of the memory pools. They exist only in a checking run (MACH__checking_level of 1
// or more): below it a switch reads 0 and cannot be set, and a report does nothing. Output goes to
// the console and the log, and needs the debug token "cam_group".
//
//   MACH__checking_level = 1;
//   RDEBUG_set_flag("cam_group", 1);
//   CMEM_set_unfreed_dbg_status(1);
//   ...
//   CMEM_print_statistics();  // lists the pools and persistent blocks that are left
//
// Use them from one thread at a time.
#pragma once

#include "qelutils/core/cmem.h"
#include "qelutils/export.h"

/// Traces the running counts of persistent allocations and releases.
QELUTILS_API int CMEM_get_persistent_dbg_status();
QELUTILS_API void CMEM_set_persistent_dbg_status(int status);

/// Validates all storage before every allocation and resizing; damage raises an internal error.
QELUTILS_API int CMEM_get_validate_debug_status();
QELUTILS_API void CMEM_set_validate_sm_dbg_status(int status);

/// Enables CMEM_watch_persistent_storage.
QELUTILS_API int CMEM_get_watch_debug_status();
QELUTILS_API void CMEM_set_watch_dbg_status(int status);

/// Traces the creation and deletion of pools.
QELUTILS_API int CMEM_get_pool_debug_status();
QELUTILS_API void CMEM_set_pool_debug_status(int status);

/// Traces every allocation, resizing and release, and changes of the current pool.
QELUTILS_API int CMEM_get_object_debug_status();
QELUTILS_API void CMEM_set_object_debug_status(int status);

/// Keeps a list of the persistent blocks that are not yet released, for CMEM_print_statistics.
QELUTILS_API int CMEM_get_unfreed_debug_status();
QELUTILS_API void CMEM_set_unfreed_dbg_status(int status);

inline constexpr int CMEM_DEBUG_POOL_ARRAY_SIZE = 50;

/// The area numbers of the pools whose blocks are traced even with the object switch off. It is
/// the live list, which the caller may write to; null outside a checking run.
QELUTILS_API int* CMEM_get_debug_pool_array();
/// Copies CMEM_DEBUG_POOL_ARRAY_SIZE numbers into that list.
QELUTILS_API void CMEM_set_debug_pool_array(int* areas);

/// Validates all storage, then reports the figures of each pool, the pools not yet deleted and the
/// listed persistent blocks.
QELUTILS_API void CMEM_print_statistics();
/// Reports the pools not yet deleted.
QELUTILS_API void CMEM_print_pool_names();
/// Reports how persistent storage has grown since the last call and since the first.
QELUTILS_API void CMEM_watch_persistent_storage(const char* caller, int line, const char* file);
/// Empties the list of unreleased persistent blocks.
QELUTILS_API void CMEM_reset_unfreed_debug_pool();

/// Installs a function that sees each pool just before its deletion, with the deleter's name.
QELUTILS_API void CMEM_set_chain_debug_function(void (*function)(CMEM_pool_s* pool, char* caller));

/// Has no effect; kept for the callers that have it.
QELUTILS_API void CMEM_note_err_null_pool_pointer(int line, const char* file);
