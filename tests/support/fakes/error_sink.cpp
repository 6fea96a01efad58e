#include "support/fakes/error_sink.h"

#include "korv/format.h"

namespace test {

RecordingErrorSink::RecordingErrorSink() : m_previous(Zanth::System::SetLegacyErrorSink(this)) {}

RecordingErrorSink::~RecordingErrorSink() { Zanth::System::SetLegacyErrorSink(m_previous); }

void RecordingErrorSink::ReportError(int code, std::span<const char* const> lines) {
  calls.push_back(Zanth::Format("user %d %s", code, lines.empty() ? "" : lines.front()));
}

void RecordingErrorSink::RaiseInProgram(int error, int code, std::string_view message) {
  calls.push_back(Zanth::Format("program %d %d %s", error, code, message));
}

void RecordingErrorSink::RaiseCode(int code, bool handled, const void* block) {
  calls.push_back(Zanth::Format("raise %d%s", code, handled ? " handled" : ""));
  blocks.push_back(block);
}

}  // namespace test
