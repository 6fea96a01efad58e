#include "support/errors.h"

#include <cstdio>

namespace test {
namespace {

long LogFileEnd() {
  std::FILE* stream = ERROR_ask_system_log_stream();
  if (stream == nullptr || std::fseek(stream, 0, SEEK_END) != 0) return -1;
  return std::ftell(stream);
}

}  // namespace

LogCapture::LogCapture()
    : m_previous(Zanth::System::SetOutputSink(this)), m_logStart(LogFileEnd()) {}

std::string LogCapture::logFile() const {
  std::FILE* stream = ERROR_ask_system_log_stream();
  if (stream == nullptr || m_logStart < 0) return {};
  const std::lock_guard lock(m_mutex);
  std::fflush(stream);
  const long end = LogFileEnd();
  std::string text(static_cast<size_t>(end > m_logStart ? end - m_logStart : 0), '\0');
  std::fseek(stream, m_logStart, SEEK_SET);
  text.resize(std::fread(text.data(), 1, text.size(), stream));
  std::fseek(stream, 0, SEEK_END);
  return text;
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
