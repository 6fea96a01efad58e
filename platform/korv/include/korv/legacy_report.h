// Where the errors of the numbered routines go: to the user, or to a running program of the legacy
// interactive language. The host receives both through a sink; without one they go to the log.
// All of this belongs to the main thread.
#pragma once

#include <span>
#include <string_view>

#include "korv/counted_string.h"
#include "korv/export.h"

namespace Zanth::System {

class KORV_API ILegacyErrorSink {
 public:
  virtual ~ILegacyErrorSink() = default;

  /// An error to show to the user.
  virtual void ReportError(int code, std::span<const char* const> lines) = 0;
  /// An error of class `error` for the running program, described by a code or else by a message.
  virtual void RaiseInProgram(int error, int code, std::string_view message) = 0;
  /// A code raised in the running program; `handled` when the program handles errors itself.
  /// `block` is the program's error block, which only the host reads. Without an override the
  /// code goes to the log.
  virtual void RaiseCode(int code, bool handled, const void* block);
};

/// Installs `sink` (not owned; null removes it) and answers the previous one.
KORV_API ILegacyErrorSink* SetLegacyErrorSink(ILegacyErrorSink* sink);

/// For the host: says whether a program of the legacy language is running.
KORV_API void SetLegacyProgramRunning(bool running);

}  // namespace Zanth::System

/// Whether a program of the legacy language is running; false until the host says so.
KORV_API bool inzolp();

/// Hands an error to the running program. The last two arguments are reserved, and point to 0.
KORV_API void zolper(const int* error, const int* code, const int*, const int*);
KORV_API void zolper(const int* error, const C_MSG_PTR* message, const int*, const int*);

/// Raises `*code` in the running program. `*handled` is 1 when the program handles errors itself,
/// and `block` the program's error block, which goes to the host unread.
KORV_API void ZOLP_raise_code(const int* code, const int* handled, const void* block);

/// Reports `count` lines with their code to the user. The first argument is reserved, and 0.
KORV_API void TSERR_report_error(int, const char* const* lines, int count, int code);

/// Reports one line of text to the user, with no code of its own.
KORV_API void tserr(const C_MSG_PTR* message);
