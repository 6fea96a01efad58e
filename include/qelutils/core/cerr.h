// The last error of the procedural layer, and its ways of abandoning an operation.
//
//   if (!CARR_delete_from_array(array, index)) return CERR_ask_error();
//
//   for (const Pass& pass : passes) {
//     CERR_raise_on_abort();  // raises CERR_USER_ABORT once the user has pressed Stop
//     Generate(pass);
//   }
//
// There is one last error for the process: any thread may record or ask it, and each overwrites
// what the others recorded.
#pragma once

#include "qelutils/export.h"

inline constexpr int CERR_USER_ABORT = 950001;
inline constexpr int CERR_UNABLE_TO_CREATE_DRIVE_MOVE = 950005;
inline constexpr int CERR_OPERATION_GENERATION_FAILED = 950006;
inline constexpr int CERR_PROBLEM_LIMIT_REACHED = 950007;

/// Registers the texts of the codes above. The library does not call it itself.
QELUTILS_API void LIBINIT_CERR_init_module();

/// Makes `code`, which may be 0, the last error. The other arguments serve only the trace.
QELUTILS_API void CERR__set_error_code(int code, const char* text, int line, const char* file);
QELUTILS_API int CERR_ask_error();
QELUTILS_API void CERR_reset_error();

// Outside a checking run these two switches read 0 and cannot be set.

/// Traces each recorded error that has a text, under the debug token "cam_group".
QELUTILS_API int CERR_get_error_debug_status();
QELUTILS_API void CERR_set_error_debug_status(int status);
/// Lets CERR__display_warning_msg print.
QELUTILS_API int CERR_get_warning_debug_status();
QELUTILS_API void CERR_set_warning_debug_status(int status);

/// Writes a warning to the standard output and the log, when the warning switch is on.
QELUTILS_API void CERR__display_warning_msg(const char* text, int line, const char* file);

/// Whether CERR_raise_on_abort also acts on other threads than the main one, as it does at first.
QELUTILS_API bool CERR_ask_abort_on_worker_threads();
QELUTILS_API void CERR_set_abort_on_worker_threads(bool abort);

/// When a user interrupt is pending: calls the pre-abort hook, clears the interrupt and raises
/// CERR_USER_ABORT.
QELUTILS_API void CERR_raise_on_abort();
QELUTILS_API void CERR_raise_on_abort_regardless_thread_type();

/// Raises `code`, and logs it in a checking run. On the main thread the pre-abort hook runs first.
[[noreturn]] QELUTILS_API void CERR_error_abort(int code, const char* text);
[[noreturn]] QELUTILS_API void CERR_error_abort(int code);
/// The same, but the hook runs on any thread.
[[noreturn]] QELUTILS_API void CERR_processor_abort(int code);
