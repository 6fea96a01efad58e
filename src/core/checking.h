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

void WriteTrace(const char* source, int line, const std::string& text);

/// Writes the trace lines of one module to the console and the log, in a checking run with the
/// token "cam_group" on. Each line starts with the name by which the module is known and the line
/// of the call:
///
///   constexpr Checking::Tracer kTrace{"cmem"};
///   kTrace("-> Deleting object %p\n", block);  // "cmem(93): -> Deleting object ..."
class Tracer {
 public:
  explicit constexpr Tracer(const char* source) : m_source(source) {}

  template <class... Args>
  void operator()(TraceFormat format, const Args&... args) const {
    if (IsTracing()) Write(format, Format(format.text, args...));
  }

 private:
  void Write(const TraceFormat& format, const std::string& text) const {
    WriteTrace(m_source, static_cast<int>(format.where.line()), text);
  }

  const char* m_source;
};

}  // namespace Zanth::Checking
