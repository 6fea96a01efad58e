#include "os/environment.h"
#include "os/file_system.h"

namespace Zanth::Os {

std::string TemporaryFolder() {
  const char* chosen = GetVariable("TMPDIR");
  return chosen != nullptr && *chosen != '\0' ? chosen : DefaultTemporaryFolder();
}

}  // namespace Zanth::Os
