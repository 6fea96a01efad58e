#include "korv/legacy_report.h"
#include <string>

#include <utility>

#include "korv/log.h"

namespace Zanth::System {
namespace {

ILegacyErrorSink* g_sink = nullptr;
bool g_program_running = false;

void RaiseInProgram(int error, int code, std::string_view message) {
  if (g_sink != nullptr) return g_sink->RaiseInProgram(error, code, message);
  const std::string detail = message.empty() ? Format("code %d", code) : std::string(message);
  WriteOutput(OutputChannel::Report, Format("Error %d in the running program: %s", error, detail));
}

void ReportError(int code, std::span<const char* const> lines) {
  if (g_sink != nullptr) return g_sink->ReportError(code, lines);
  for (const char* line : lines) {
    WriteOutput(OutputChannel::Report, Format("Error %d: %s", code, line));
  }
}

void LogRaisedCode(int code, bool handled) {
  WriteOutput(OutputChannel::Report, Format("Code %d raised in the running program%s", code,
                                            handled ? ", which handles errors" : ""));
}

}  // namespace

void ILegacyErrorSink::RaiseCode(int code, bool handled, const void*) {
  LogRaisedCode(code, handled);
}

static void RaiseCode(int code, bool handled, const void* block) {
  if (g_sink != nullptr) return g_sink->RaiseCode(code, handled, block);
  LogRaisedCode(code, handled);
}

ILegacyErrorSink* SetLegacyErrorSink(ILegacyErrorSink* sink) { return std::exchange(g_sink, sink); }
void SetLegacyProgramRunning(bool running) { g_program_running = running; }

}  // namespace Zanth::System

bool inzolp() { return Zanth::System::g_program_running; }

void zolper(const int* error, const int* code, const int*, const int*) {
  Zanth::System::RaiseInProgram(*error, *code, {});
}

void zolper(const int* error, const C_MSG_PTR* message, const int*, const int*) {
  Zanth::System::RaiseInProgram(*error, 0, message != nullptr ? message->view() : "");
}

void ZOLP_raise_code(const int* code, const int* handled, const void* block) {
  Zanth::System::RaiseCode(*code, *handled == 1, block);
}

void TSERR_report_error(int, const char* const* lines, int count, int code) {
  Zanth::System::ReportError(code, {lines, static_cast<std::size_t>(std::max(count, 0))});
}

void tserr(const C_MSG_PTR* message) {
  const std::string line(message ? message->view() : std::string_view());
  const char* lines[1] = {line.c_str()};
  TSERR_report_error(0, lines, 1, 0);
}
