#include "support/errors.h"

#include <cstdio>

namespace test {
namespace {

// The whole log file, read under the lock that its writers take: a read of the shared stream
// between another thread's writes would start where that write left the stream and find nothing.
std::string LogFileText() {
  return Zanth::System::KORV_read_entire_text_file(ERROR_ask_system_log_stream());
}

}  // namespace

LogCapture::LogCapture()
    : m_previous(Zanth::System::SetOutputSink(this)),
      m_logStart(
          ERROR_ask_system_log_stream() == nullptr ? -1 : static_cast<long>(LogFileText().size())) {
}

std::string LogCapture::logFile() const {
  if (m_logStart < 0) return {};
  const std::string text = LogFileText();
  return text.size() > static_cast<std::size_t>(m_logStart) ? text.substr(m_logStart) : "";
}

LogCapture::~LogCapture() { Zanth::System::SetOutputSink(m_previous); }

void LogCapture::Clear() {
  const std::lock_guard lock(m_mutex);
  m_texts = {};
}

void LogCapture::Write(Channel channel, std::string_view text) {
  const std::lock_guard lock(m_mutex);
  std::string& collected = m_texts.at(static_cast<size_t>(channel));
  collected += text;
  const bool is_stream = channel == Channel::Log || channel == Channel::Console;
  if (!is_stream && !text.ends_with('\n')) collected += '\n';
}

std::string LogCapture::Text(Channel channel) const {
  const std::lock_guard lock(m_mutex);
  return m_texts.at(static_cast<size_t>(channel));
}

}  // namespace test
