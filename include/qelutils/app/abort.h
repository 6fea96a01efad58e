// The user's interrupt of a long operation. The host installs a check and an abort routine; long
// work polls, and locks the interrupt out while it must not be left.
//
//   ABORT_set_abort_cbs(StopButtonPressed, ReturnToMenu);  // the host, at start-up
//   ABORT_set_abort_routine(ABORT_standard_qel_abort);
//
//   for (Face& face : faces) {
//     ABORT_abort_if_pending();  // throws once the user has asked
//     Machine(face);
//   }
//
// Locks only hold an interrupt back; they never clear it. Worker threads may poll, clear and call
// ABORT_flag_interrupt_from_thread; the check callback and the listeners then run on those threads.
// All else belongs to the UI thread, and listeners must be in place before such threads start.
#pragma once

#include <cstdint>

#include "qelutils/export.h"

inline constexpr int ABORT_ERROR_USER_ABORT = 1010001;
inline constexpr int ABORT_ERROR_NOT_REGISTERED = 1010002;
/// The code with which the standard abort routine escapes.
inline constexpr int ABORT_ESCAPE_CODE = 895137;

namespace Zanth::System {

class QELUTILS_API IAbortListener {
 public:
  virtual ~IAbortListener() = default;
  /// Called on the thread that flagged the interrupt.
  virtual void OnInterrupt() = 0;
};

}  // namespace Zanth::System

/// Answers whether the user has asked to stop. `locks` is the number of locks held; with `clear`
/// the UI forgets the request.
using ABORT_check_fn_t = bool (*)(int locks, bool clear);
using ABORT_routine_t = void (*)();

/// Registers the texts of the module's error codes.
QELUTILS_API void ABORT__init_error_table();

// Polling and carrying out

/// Polls the UI and answers whether an interrupt is pending that no lock holds back.
QELUTILS_API bool ABORT_ask_flag_status();
/// The same, as 1 or 0.
QELUTILS_API int abtrq();

QELUTILS_API void ABORT_abort_if_pending();
/// Clears the interrupt and the lock level and runs the abort routine, which normally throws. Does
/// nothing while the machining application is current.
QELUTILS_API void ABORT_unconditional_abort();
/// The standard abort routine: escapes with ABORT_ESCAPE_CODE.
[[noreturn]] QELUTILS_API void ABORT_standard_qel_abort();

QELUTILS_API void ABORT_set_abort();
/// Clears the UI's request and, unless clearing is avoided, the pending interrupt.
QELUTILS_API void ABORT_clear_abort();
QELUTILS_API void abtcl();
QELUTILS_API void ABORT_avoid_clear_flag(bool avoid);
QELUTILS_API bool ABORT_ask_avoid_clear_flag();

/// Suspends polling for a second, or until the last lock is released.
QELUTILS_API void ABORT_reset_timer();

/// How often an interrupt has become pending in this run.
QELUTILS_API unsigned ABORT_ask_session_abort_count();

/// A flag for the UI layer that every poll of ABORT_ask_flag_status sets again.
QELUTILS_API void ABORT_set_first_abort_since_registered(bool first);
QELUTILS_API bool ABORT_is_first_abort_since_registered();

// Installation

/// Installs nothing when RIZED_DISABLE_INTERRUPT is enabled.
QELUTILS_API void ABORT_set_abort_cbs(ABORT_check_fn_t check, ABORT_routine_t return_routine);
/// Also clears the interrupt and the lock level.
QELUTILS_API void ABORT_set_abort_routine(ABORT_routine_t routine);

/// Between these calls, which nest, the return routine serves as the abort routine. One
/// unregistration too many raises ABORT_ERROR_NOT_REGISTERED.
QELUTILS_API void ABORT_register_return();
QELUTILS_API void ABORT_unregister_return();

/// The callback reasons with which the UI layer brackets its recovery from an interrupt.
QELUTILS_API int ABORT_StartAbortRecoveryCBReason();
QELUTILS_API int ABORT_EndAbortRecoveryCBReason();

// The modelling kernel and listeners

QELUTILS_API void ABORT_set_kvr_routine(ABORT_routine_t routine);
QELUTILS_API void ABORT_set_VTK_routine(ABORT_routine_t routine);
/// Answers the previous setting. Enabling also polls.
QELUTILS_API bool ABORT_enable_kvr_interrupt(bool enable);

/// Calls the two routines, if enabled and the process-wide level is 0, and then every listener. It
/// does not make the interrupt pending: that is for the check callback or ABORT_set_abort.
QELUTILS_API void ABORT_flag_interrupt_from_thread();

/// The listener is not owned. Null and repeats are ignored.
QELUTILS_API void ABORT_register_listener(Zanth::System::IAbortListener* listener);
QELUTILS_API void ABORT_unregister_listener(Zanth::System::IAbortListener* listener);

// The process-wide lock level. Whenever it falls to 0, the lock clients must confirm their locks.

QELUTILS_API int ABORT_ask_lock_level();
QELUTILS_API void ABORT_increment_lock_level();
QELUTILS_API void ABORT_decrement_lock_level();
/// Answers the previous level.
QELUTILS_API int ABORT_set_lock_level(int level);
QELUTILS_API void ABORT_reset_lock_level();

// Lock clients: named holders of locks of their own. An id that is not registered changes nothing
// and has the level -1.

/// 0 is no client. Ids are not reused.
using ABORT_lock_client_t = std::uint64_t;

/// `check_fn` confirms the client's locks; when it answers false they are dropped. Answers 0 for a
/// missing argument or a name in use.
QELUTILS_API ABORT_lock_client_t ABORT_register_lock_client(const char* name, bool (*check_fn)());
QELUTILS_API void ABORT_deregister_lock_client(ABORT_lock_client_t id);

QELUTILS_API int ABORT_ask_lock_level(ABORT_lock_client_t id);
QELUTILS_API void ABORT_increment_lock_level(ABORT_lock_client_t id);
/// Never goes below 0.
QELUTILS_API void ABORT_decrement_lock_level(ABORT_lock_client_t id);
/// Answers the previous level. A negative level changes nothing.
QELUTILS_API int ABORT_set_lock_level(ABORT_lock_client_t id, int level);

// Testing, from checking level 1

/// With `on`, every `count`th unlocked poll is an interrupt. With `tbs`, the main operations write
/// a note on each of their first 30 calls. `rand` is only stored.
QELUTILS_API void ABORT_set_testing_data(bool on, int count, bool tbs, bool rand);
QELUTILS_API void ABORT_ask_testing_data(bool* on, int* count, bool* tbs, bool* rand);
