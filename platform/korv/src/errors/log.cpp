#include "korv/log.h"

#include <mutex>
#include <utility>

#include "os/log_file.h"

namespace Zanth::System {
namespace {

struct Output {
  std::recursive_mutex mutex;  // A sink may log in its turn.
  IOutputSink* sink = nullptr;
};

Output& TheOutput() {
  static Output& output = *new Output;
  return output;
}

const Os::LogFile& TheLogFile() {
  static const Os::LogFile& file = *new Os::LogFile(Os::CreateLogFile());
  return file;
}

// Flushed at once: the last lines before a crash are the ones that matter.
void Put(std::FILE* stream, std::string_view text) {
  if (stream == nullptr || text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::string LabelledLine(OutputChannel channel, std::string_view text, const char* file, int line) {
  const char* label = channel == OutputChannel::Note        ? "Note"
                      : channel == OutputChannel::Assertion ? "Assertion failure"
                                                            : "Error";
  if (text.ends_with('\n')) text.remove_suffix(1);
  return file != nullptr ? Format("*** %s: %s [%s:%d]\n", label, text, file, line)
                         : Format("*** %s: %s\n", label, text);
}

}  // namespace

IOutputSink* SetOutputSink(IOutputSink* sink) {
  Output& output = TheOutput();
  const std::lock_guard lock(output.mutex);
  return std::exchange(output.sink, sink);
}

void WriteOutput(OutputChannel channel, std::string_view text, const char* file, int line) {
  Output& output = TheOutput();
  const std::lock_guard lock(output.mutex);
  if (channel == OutputChannel::Log) {
    Put(TheLogFile().stream, text);
  } else if (channel != OutputChannel::Console) {
    Put(TheLogFile().stream, LabelledLine(channel, text, file, line));
  } else if (output.sink == nullptr) {
    Put(stdout, text);
  }
  if (output.sink != nullptr) output.sink->Write(channel, text);
}

void WriteToStream(std::FILE* stream, std::string_view text) {
  if (stream == stdout) return WriteOutput(OutputChannel::Console, text);
  Put(stream, text);
}

}  // namespace Zanth::System

const char* ERROR_ask_system_log() { return Zanth::System::TheLogFile().path.c_str(); }

std::FILE* ERROR_ask_system_log_stream() { return Zanth::System::TheLogFile().stream; }

std::string Zanth::System::KORV_read_entire_text_file(std::FILE* stream) {
  std::string text;
  if (stream == nullptr) return text;
  const std::lock_guard lock(TheOutput().mutex);
  std::fflush(stream);
  std::rewind(stream);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
    text.append(buffer, got);
  }
  std::clearerr(stream);
  std::fseek(stream, 0, SEEK_END);
  return text;
}
