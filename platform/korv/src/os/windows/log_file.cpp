#include "os/log_file.h"

#include <fcntl.h>
#include <io.h>

#include <random>

#include "os/file_system.h"
#include "os/windows/wide.h"

namespace Zanth::Os {

LogFile CreateLogFile() {
  std::wstring folder;
  if (WidePath(TemporaryFolder() + "/", folder) != 0) return {};
  std::random_device random;
  for (;;) {
    const std::wstring path = folder + L"qelutils-" + std::to_wstring(random()) + L".syslog";
    Handle file(CreatePrivateFile(path, GENERIC_READ | FILE_APPEND_DATA));
    if (!file.valid()) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return {};
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()),
                                           _O_APPEND | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) return {};
    file.release();
    std::FILE* stream = _fdopen(descriptor, "a+b");
    if (stream == nullptr) {
      _close(descriptor);
      return {};
    }
    return {LibraryPath(path), stream};
  }
}

}  // namespace Zanth::Os
