// The application log and the console.
//
// The log is a file in the temporary folder, made on first use and readable by its owner only.
// Everything here may be called from any thread; the text of one call is never torn.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "korv/export.h"
#include "korv/format.h"

namespace Zanth::System {

enum class OutputChannel {
  Log,        ///< ERROR_lprintf and debug messages, exactly as written.
  Console,    ///< What would go to the standard output.
  Note,       ///< The text of one ERROR_note.
  Assertion,  ///< The text of one failed assertion.
  Report,     ///< One error as it is raised or acknowledged.
};

/// Lets a host see the library's output. Calls come one at a time, on the writer's thread.
class KORV_API IOutputSink {
 public:
  virtual ~IOutputSink() = default;
  virtual void Write(OutputChannel channel, std::string_view text) = 0;
};

/// Installs `sink` (not owned; null removes it) and answers the previous one. The log file is
/// written all the same; console text goes to the sink in place of the standard output.
KORV_API IOutputSink* SetOutputSink(IOutputSink* sink);

/// Writes `text` to a channel. Notes, assertions and reports enter the log file as one line each,
/// with a label and with the position when `file` is given.
KORV_API void WriteOutput(OutputChannel channel, std::string_view text, const char* file = nullptr,
                          int line = 0);

/// Writes `text` to `stream`; the standard output counts as the console.
KORV_API void WriteToStream(std::FILE* stream, std::string_view text);

/// Writes to the console.
template <class... Args>
void KORV_printf(const char* format, const Args&... args) {
  WriteOutput(OutputChannel::Console, Format(format, args...));
}

template <class... Args>
void KORV_fprintf(std::FILE* stream, const char* format, const Args&... args) {
  WriteToStream(stream, Format(format, args...));
}

/// The whole text of a readable stream from its start, such as the log's while it is written.
/// The stream is flushed first and left at its end, so that later writes follow what was read.
/// Empty for a null stream.
KORV_API std::string KORV_read_entire_text_file(std::FILE* stream);

}  // namespace Zanth::System

/// Writes to the log, adding neither a prefix nor a line end.
template <class... Args>
void ERROR_lprintf(const char* format, const Args&... args) {
  Zanth::System::WriteOutput(Zanth::System::OutputChannel::Log, Zanth::Format(format, args...));
}

/// The path of the log file, valid for the run; empty when no file could be made.
KORV_API const char* ERROR_ask_system_log();

/// The open log, owned by the library; null when no file could be made. It may be read and
/// repositioned: writes always append.
KORV_API std::FILE* ERROR_ask_system_log_stream();
