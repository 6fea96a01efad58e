// Seeing what the library raises and writes.
//
//   test::LogCapture log;
//   EXPECT_EQ(test::RaisedCode([] { STACK_create(0); }), STACK_ERROR_WRONG_SIZE);
//   EXPECT_EQ(log.assertions(), "");
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>

#include "korv/error.h"
#include "korv/log.h"

namespace test {

/// The error that `body` raises, if any.
template <class Body>
std::optional<Zanth::Error::Exception> Raised(Body&& body) {
  try {
    body();
  } catch (const Zanth::Error::Exception& error) {
    return error;
  }
  return std::nullopt;
}

/// The code that `body` raises; 0 when it returns.
template <class Body>
int RaisedCode(Body&& body) {
  const auto error = Raised(body);
  return error ? error->GetCode() : 0;
}

/// The message that `body` raises; empty when it returns.
template <class Body>
std::string RaisedMessage(Body&& body) {
  const auto error = Raised(body);
  return error ? error->what() : "";
}

/// Collects the library's output while it lives. Notes, assertions and reports are one line each.
class LogCapture final : private Zanth::System::IOutputSink {
 public:
  LogCapture();
  ~LogCapture() override;

  std::string log() const { return Text(Channel::Log); }
  std::string console() const { return Text(Channel::Console); }
  std::string notes() const { return Text(Channel::Note); }
  std::string assertions() const { return Text(Channel::Assertion); }
  std::string reports() const { return Text(Channel::Report); }
  /// What entered the log file since the capture began, where notes, assertions and reports
  /// carry their labels and source positions ("... [qvm3_interface:120]").
  std::string logFile() const;
  void Clear();

 private:
  using Channel = Zanth::System::OutputChannel;

  void Write(Channel channel, std::string_view text) override;
  std::string Text(Channel channel) const;

  mutable std::mutex m_mutex;
  std::array<std::string, 5> m_texts;
  IOutputSink* m_previous;
  long m_logStart;
};

}  // namespace test
