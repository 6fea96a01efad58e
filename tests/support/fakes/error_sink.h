// Where the application's host would send the legacy routines' errors: to the user, or to the
// program of the legacy language that is running.
//
//   test::RecordingErrorSink sink;  // installed while it lives
//   qelerr(&message, &code);
//   EXPECT_THAT(sink.calls, ElementsAre("user -999 Cannot list"));
#pragma once

#include <string>
#include <vector>

#include "korv/legacy_report.h"

namespace test {

class RecordingErrorSink final : public Zanth::System::ILegacyErrorSink {
 public:
  RecordingErrorSink();
  RecordingErrorSink(const RecordingErrorSink&) = delete;
  RecordingErrorSink& operator=(const RecordingErrorSink&) = delete;
  ~RecordingErrorSink() override;

  void ReportError(int code, std::span<const char* const> lines) override;
  void RaiseInProgram(int error, int code, std::string_view message) override;
  void RaiseCode(int code, bool handled, const void* block) override;

  /// One entry a call: "user CODE FIRST-LINE", "program ERROR CODE MESSAGE", or "raise CODE",
  /// with " handled" when the program handles its errors itself.
  std::vector<std::string> calls;
  /// The error block that each raised code came with.
  std::vector<const void*> blocks;

 private:
  ILegacyErrorSink* m_previous;
};

}  // namespace test
