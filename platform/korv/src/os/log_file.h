#pragma once

#include <cstdio>
#include <string>

namespace Zanth::Os {

struct LogFile {
  std::string path;
  std::FILE* stream = nullptr;
};

/// A new file in the temporary folder that only its owner can read, open for reading and
/// appending. Both fields stay empty when it cannot be made.
LogFile CreateLogFile();

}  // namespace Zanth::Os
