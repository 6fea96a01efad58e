/*
 * Carries an error with its code, kind, message and the source positions it passed through.
 * Detail::Throw builds one, logs it on request and throws it; Capture turns whatever standard
 * exception was caught into an Exception and adds the place of capture. Rethrow sends such a copy
 * on as the type its kind calls for. Reports and assertions go out through WriteOutput on separate
 * channels.
 */
#include <new>

#include "korv/error.h"
#include "korv/log.h"

int MACH__checking_level = 0;

namespace Zanth::Error {

using System::OutputChannel;
using System::WriteOutput;

// An empty message is replaced by the text registered for the code, or by "Error" and the number.
Exception::Exception(const char* file, int line, int code, std::string message, Kind kind)
    : m_code(code),
      m_kind(kind),
      m_message(message.empty() ? ERROR_ask_fail_message(code) : std::move(message)) {
  if (file != nullptr) AddPosition(file, line);
}

const char* Exception::what() const noexcept { return m_message.c_str(); }

void Exception::AddPosition(const char* file, int line, int mode) {
  m_positions.push_back({file != nullptr ? file : "", line, mode});
}

void Exception::Report() const {
  std::string text = Format("%d: %s", m_code, m_message);
  for (const SourcePosition& position : m_positions) {
    // Positions appear in the order they were added, so the place of origin, if known, comes
    // before the places of capture.
    text += Format(" [%s:%d]", position.file, position.line);
  }
  WriteOutput(OutputChannel::Report, text);
}

// A Severe copied into a plain Exception loses its type but keeps m_kind, which is used here so
// that handlers for Severe still catch it.
void Exception::Rethrow() const {
  if (m_kind == Kind::Severe) throw Severe(*this);
  throw Exception(*this);
}

Severe::Severe(const char* file, int line, int code, std::string message)
    : Exception(file, line, code, std::move(message), Kind::Severe) {}

Severe Severe::Convert(const std::exception& foreign) {
  // The cast also recognises types derived from bad_alloc, such as bad_array_new_length.
  const bool out_of_memory = dynamic_cast<const std::bad_alloc*>(&foreign) != nullptr;
  // No file is given because the origin of a foreign exception is unknown; Capture adds the first
  // position.
  return {nullptr, 0, out_of_memory ? kOutOfMemory : kForeignException, foreign.what()};
}

Exception Capture(const std::exception& caught, const char* file, int line, int mode) {
  const auto* own = dynamic_cast<const Exception*>(&caught);
  // An error of this family is copied with its positions, kind and code; any other becomes severe.
  Exception error = own != nullptr ? *own : Exception(Severe::Convert(caught));
  error.AddPosition(file, line, mode);
  return error;
}

Exception Capture(const std::exception& caught, std::source_location where) {
  return Capture(caught, where.file_name(), static_cast<int>(where.line()));
}

namespace Detail {

void Throw(const char* file, int line, int code, std::string message, Exception::Kind kind,
           bool log) {
  const Exception error(file, line, code, std::move(message), kind);
  if (log) error.Report();
  // Rethrow throws for either outcome of its test, so Throw does not return. The error logged
  // above is the same one that is thrown.
  error.Rethrow();
}

void ReportAssertion(const char* file, int line, const std::string& text) {
  WriteOutput(OutputChannel::Assertion, text, file, line);
}

void ReportCondition(const char* format, const char* text, std::source_location where) {
  ReportAssertion(where.file_name(), static_cast<int>(where.line()), Format(format, text));
}

void WriteNote(const char* file, int line, const std::string& text) {
  WriteOutput(OutputChannel::Note, text, file, line);
}

}  // namespace Detail
}  // namespace Zanth::Error

// Passes no message, so the text is looked up from the code, and leaves reporting to whoever
// catches it.
void ERROR_escape(const char* file, int line, int code) {
  Zanth::Error::Detail::Throw(file, line, code, {}, Zanth::Error::Exception::Kind::Escape, false);
}
