#include "os/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "os/file_system.h"

namespace Zanth::Os {

LogFile CreateLogFile() {
  const std::string suffix = ".syslog";
  std::string path = TemporaryFolder() + "/qelutils-XXXXXX" + suffix;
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
