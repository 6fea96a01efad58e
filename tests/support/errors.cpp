#include "support/errors.h"

namespace test {

LogCapture::LogCapture() : m_previous(Zanth::System::SetOutputSink(this)) {}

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
