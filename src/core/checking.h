// What the pools and containers share for checking runs: switches and trace lines.
#pragma once

#include <atomic>
#include <source_location>
#include <string>
#include <string_view>

#include "korv/debug.h"
#include "korv/error.h"

namespace Zanth::Checking {

/// Reads 0 and cannot be set outside a checking run.
class Switch {
 public:
  int Get() const { return Error::IsChecking() ? m_status.load(std::memory_order_relaxed) : 0; }
  void Set(int status) {
    if (Error::IsChecking()) m_status.store(status, std::memory_order_relaxed);
  }
  explicit operator bool() const { return Get() != 0; }

 private:
  std::atomic<int> m_status = 0;
};

/// Where a caller last set something, kept for the day it turns out to be invalid.
struct KeptPosition {
  void Keep(const char* caller_file, int caller_line);

  char file[256] = "";
  int line = 0;
};

/// The last `count` characters of a file's name.
std::string_view EndOfFileName(std::string_view file, std::size_t count);

/// A format, with the position at which it was written down.
struct TraceFormat {
  TraceFormat(const char* format, std::source_location position = std::source_location::current())
      : text(format), where(position) {}

  const char* text;
  std::source_location where;
};

inline bool IsTracing() { return Error::IsChecking() && RDEBUG_is_on("cam_group"); }

void WriteTrace(std::source_location where, const std::string& text);

/// Writes to the console and the log, in a checking run with the token "cam_group" on.
template <class... Args>
void Trace(TraceFormat format, const Args&... args) {
  if (IsTracing()) WriteTrace(format.where, Format(format.text, args...));
}

}  // namespace Zanth::Checking
