/*
 * Keeps caller positions, shortens file names and writes trace lines to the console and the log.
 */
#include "checking.h"

#include "korv/log.h"
#include "korv/text.h"
#include "korv/unicode.h"

namespace Zanth::Checking {

void KeptPosition::Keep(const char* caller_file, int caller_line) {
  STR_copy(caller_file != nullptr ? caller_file : "", sizeof file, file);
  line = caller_line;
}

std::string_view EndOfFileName(std::string_view file, std::size_t count) {
  std::size_t start = file.size();
  while (start > 0 && count > 0) {
    // Only bytes that start a character count, so the cut does not fall inside a UTF-8 sequence;
    // three characters of "cmem.h" give "m.h".
    if (!Unicode::IsContinuationByte(file[--start])) --count;
  }
  return file.substr(start);
}

void WriteTrace(const char* source, int line_number, const std::string& text) {
  const std::string line = Format("%s(%d): ", source, line_number) + text;
  System::KORV_printf("%s", line);
  ERROR_lprintf("%s", line);
}

}  // namespace Zanth::Checking
