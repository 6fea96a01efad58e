// Text files as the CL tools read them: a line at a time, each cut at the same length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "korv/file_channels.h"
#include "korv/file_errors.h"
#include "korv/storage.h"

namespace Zanth::TextLines {

/// What is kept of a line; the rest of a longer one is dropped.
inline constexpr int kLineChars = 396;

/// What is kept of a file specification, such as a variable's value that names a file.
inline constexpr std::size_t kFileSpecChars = 3468;

/// Reads the next line of `channel` into `line`, cut at kLineChars: 0, or the folded code of the
/// file layer (FM_END_OF_FILE after the last line), with `line` as it was.
inline int Read(int channel, std::string& line) {
  char* read = nullptr;
  const int code = CFI_fold_code(CFI_read_line(channel, &read));
  if (code < 0) return code;
  line = std::string_view(read ? read : "").substr(0, kLineChars);
  SM_free(read);
  return code;
}

}  // namespace Zanth::TextLines
