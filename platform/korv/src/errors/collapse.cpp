/*
 * Writes a fatal error to the report channel and to stderr, then aborts the process.
 */
#include "korv/collapse.h"

#include <cstdio>
#include <cstdlib>

#include "korv/log.h"

void Zanth::Error::Detail::Collapse(const char* file, int line, int code, const std::string& text) {
  const std::string report = Format("Fatal error %d: %s\n", code, text);
  System::WriteOutput(System::OutputChannel::Report, report, file, line);
  System::WriteToStream(stderr, report);
  // Flushes all open output streams first, since abort need not do so.
  std::fflush(nullptr);
  std::abort();
}
