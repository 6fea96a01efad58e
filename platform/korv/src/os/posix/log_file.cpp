#include "os/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace Zanth::Os {

LogFile CreateLogFile() {
  const char* folder = std::getenv("TMPDIR");
  const std::string suffix = ".syslog";
  std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                     "/qelutils-XXXXXX" + suffix;
  const int descriptor =
      mkostemps(path.data(), static_cast<int>(suffix.size()), O_APPEND | O_CLOEXEC);
  if (descriptor < 0) return {};
  std::FILE* stream = fdopen(descriptor, "a+");
  if (stream == nullptr) {
    close(descriptor);
    return {};
  }
  return {path, stream};
}

}  // namespace Zanth::Os
