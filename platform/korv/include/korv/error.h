// The one vocabulary of errors. A *raise* throws Zanth::Error::Exception and does not return. An
// *assertion report* or a *note* is logged and returns, so the code after it must be safe.
//
//   if (size < 1) ERROR_raise(KORV_HERE, kWrongSize, "Wrong size %d", size);
//   if (Zanth::Error::Never(card == nullptr, "card == nullptr")) return;
//
//   try {
//     callback();
//   } catch (const std::exception& caught) {
//     auto error = Zanth::Error::Capture(caught);
//     if (!error.MayBeAbsorbed()) error.Rethrow();
//     error.Report();
//     error.MarkHandled();
//   }
//
// Formats are those of korv/format.h. Outside text is an argument, never a format.
// Everything here may be called from any thread, and during static construction and destruction.
#pragma once

#include <exception>
#include <source_location>
#include <string>
#include <vector>

#include "korv/export.h"
#include "korv/format.h"

/// The two leading arguments of a raise or report.
#define KORV_HERE __FILE__, __LINE__

/// 0 in production; from 1 up, modules check their arguments and invariants and can trace.
extern KORV_API int MACH__checking_level;

namespace Zanth::Error {

inline constexpr int kInternalError = 66;     ///< Raised by ERROR_internal.
inline constexpr int kForeignException = 67;  ///< An exception of another type, converted.
inline constexpr int kOutOfMemory = 69;
/// The codes that a module owns from its first code, and registers one decoder for.
inline constexpr int kModuleCodeCount = 5000;

struct SourcePosition {
  std::string file;
  int line = 0;
  int mode = 0;  ///< How the handler at this position deals with the error; its own convention.
};

/// A raised error. It is a value: to hold one back, keep a copy and Rethrow it later.
class KORV_API Exception : public std::exception {
 public:
  enum class Kind {
    Ordinary,  ///< An operation failed; its caller can carry on.
    Severe,    ///< State may be damaged.
    Escape,    ///< The running operation is being abandoned, as after an interrupt.
  };

  /// An empty `message` is replaced by the registered text of `code`.
  Exception(const char* file, int line, int code, std::string message, Kind kind = Kind::Ordinary);

  int GetCode() const { return m_code; }
  /// The code again, under the name by which the application's own libraries ask for it.
  int askCode() const { return m_code; }
  Kind GetKind() const { return m_kind; }
  const std::string& GetMessage() const { return m_message; }
  const char* what() const noexcept override;

  /// Where it was raised, then each handler that recorded itself.
  const std::vector<SourcePosition>& GetPositions() const { return m_positions; }
  void AddPosition(const char* file, int line, int mode = 0);

  /// Whether a boundary may report the error and go on. Only ordinary errors may be absorbed.
  bool MayBeAbsorbed() const { return m_kind == Kind::Ordinary; }

  /// Acknowledges the error: writes code, message and positions to the log.
  void Report() const;

  /// Ends the handling of an error that travels no further.
  void MarkHandled() { m_handled = true; }
  bool IsHandled() const { return m_handled; }

  /// Throws a copy with all its positions; a severe error is thrown as a Severe.
  [[noreturn]] void Rethrow() const;

  /// An error in a callback cannot unwind through a foreign event loop. The loop parks it here
  /// and throws it when it is back on safe ground. Each thread has one place; the first error
  /// stays, and a later one is only reported.
  static void setCallbackException(const Exception& error);
  static bool hasCallbackException();
  /// Throws the parked error and empties the place; returns when there is none.
  static void throwCallbackException();

 private:
  int m_code;
  Kind m_kind;
  bool m_handled = false;
  std::string m_message;
  std::vector<SourcePosition> m_positions;
};

class KORV_API Severe : public Exception {
 public:
  Severe(const char* file, int line, int code, std::string message);

  /// Wraps an exception of another type, with its text and a code that is never 0.
  static Severe Convert(const std::exception& foreign);

 private:
  friend class Exception;
  explicit Severe(const Exception& severe) : Exception(severe) {}
};

/// What every handler does first: answers `caught` as an Exception, converted with
/// Severe::Convert if it is of another type, with the handler's position recorded on it.
KORV_API Exception Capture(const std::exception& caught, const char* file, int line, int mode = 0);
KORV_API Exception Capture(const std::exception& caught,
                           std::source_location where = std::source_location::current());

namespace Detail {
[[noreturn]] KORV_API void Throw(const char* file, int line, int code, std::string message,
                                 Exception::Kind kind, bool log);
KORV_API void ReportAssertion(const char* file, int line, const std::string& text);
KORV_API void ReportCondition(const char* format, const char* text, std::source_location where);
KORV_API void WriteNote(const char* file, int line, const std::string& text);
}  // namespace Detail

/// Answers `condition`; reports "Always condition false: <text>" when it is false.
inline bool Always(bool condition, const char* text,
                   std::source_location where = std::source_location::current()) {
  if (!condition) Detail::ReportCondition("Always condition false: %s", text, where);
  return condition;
}

/// Answers `condition`; reports "Never condition true: <text>" when it is true.
inline bool Never(bool condition, const char* text,
                  std::source_location where = std::source_location::current()) {
  if (condition) Detail::ReportCondition("Never condition true: %s", text, where);
  return condition;
}

/// Answers `condition`; reports the bare `text` when it is false.
inline bool Assert(bool condition, const char* text,
                   std::source_location where = std::source_location::current()) {
  if (!condition) Detail::ReportCondition("%s", text, where);
  return condition;
}

/// Whether this is a checking run.
inline bool IsChecking() { return MACH__checking_level >= 1; }

// The same reports at a position given by name and line. Readers of the log and handlers of
// errors recognise some reports by the module name and line that they have always carried;
// such a file names itself once (`constexpr const char* kSourceName = "tcl";`) and passes that
// name with the line, here and to the raises, in place of KORV_HERE.
inline bool Always(bool condition, const char* text, const char* file, int line) {
  if (!condition) Detail::ReportAssertion(file, line, Format("Always condition false: %s", text));
  return condition;
}
inline bool Never(bool condition, const char* text, const char* file, int line) {
  if (condition) Detail::ReportAssertion(file, line, Format("Never condition true: %s", text));
  return condition;
}
inline bool Assert(bool condition, const char* text, const char* file, int line) {
  if (!condition) Detail::ReportAssertion(file, line, Format("%s", text));
  return condition;
}
inline bool Check(bool condition, const char* text, const char* file, int line) {
  return IsChecking() ? Assert(condition, text, file, line) : condition;
}

/// Like Assert, but reports only in a checking run.
inline bool Check(bool condition, const char* text,
                  std::source_location where = std::source_location::current()) {
  return IsChecking() ? Assert(condition, text, where) : condition;
}

}  // namespace Zanth::Error

/// Raises an ordinary error and writes it to the log. Without a format the message is the
/// registered text of `code`.
template <class... Args>
[[noreturn]] void ERROR_raise(const char* file, int line, int code, const char* format = nullptr,
                              const Args&... args) {
  Zanth::Error::Detail::Throw(file, line, code, Zanth::Format(format, args...),
                              Zanth::Error::Exception::Kind::Ordinary, true);
}

/// Like ERROR_raise for a failure that callers expect: nothing is logged.
template <class... Args>
[[noreturn]] void ERROR_exception(const char* file, int line, int code,
                                  const char* format = nullptr, const Args&... args) {
  Zanth::Error::Detail::Throw(file, line, code, Zanth::Format(format, args...),
                              Zanth::Error::Exception::Kind::Ordinary, false);
}

/// Raises a Zanth::Error::Severe and writes it to the log.
template <class... Args>
[[noreturn]] void ERROR_severe(const char* file, int line, int code, const char* format = nullptr,
                               const Args&... args) {
  Zanth::Error::Detail::Throw(file, line, code, Zanth::Format(format, args...),
                              Zanth::Error::Exception::Kind::Severe, true);
}

/// Raises a programming error: a severe error with the code kInternalError.
template <class... Args>
[[noreturn]] void ERROR_internal(const char* file, int line, const char* format,
                                 const Args&... args) {
  ERROR_severe(file, line, Zanth::Error::kInternalError, format, args...);
}

/// Abandons the running operation with an error that no boundary absorbs.
[[noreturn]] KORV_API void ERROR_escape(const char* file, int line, int code);

/// Reports a failed assertion, whatever the checking level, and returns.
template <class... Args>
void ERROR_assertion_failed(const char* file, int line, const char* format, const Args&... args) {
  Zanth::Error::Detail::ReportAssertion(file, line, Zanth::Format(format, args...));
}

/// Logs a remark with its source position, whatever the checking level, and returns.
template <class... Args>
void ERROR_note(const char* file, int line, const char* format, const Args&... args) {
  Zanth::Error::Detail::WriteNote(file, line, Zanth::Format(format, args...));
}

/// A row of a module's table of error texts. A row with code 0 ends the table.
struct ERROR_table_s {
  int code;
  const char* text;
};

/// Answers the text of `code`, or null. The text must stay valid for the run.
using ERROR_decoder_fn_t = const char* (*)(int code, const void* data);

/// The decoder for `data` that is an array of ERROR_table_s.
KORV_API const char* ERROR_decode_in_table(int code, const void* table);

/// Makes `decoder` answer for `count` codes from `first_code`. A later registration of the same
/// first code replaces the earlier one. `data` is not copied.
KORV_API void ERROR_register_decoder_fn(int first_code, int count, ERROR_decoder_fn_t decoder,
                                        const void* data);

/// The registered text of `code`; null when it has none.
KORV_API const char* ERROR_decode(int code);

/// The registered text of `code`, or "Error <code>" when it has none.
KORV_API std::string ERROR_ask_fail_message(int code);
