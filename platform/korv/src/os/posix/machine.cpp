#include "os/machine.h"

#include <errno.h>
#include <limits.h>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace Zanth::Os {

std::string UserName() {
  constexpr std::size_t kRecordBytes = 16 * 1024;
  std::vector<char> texts(kRecordBytes);
  passwd record;
  passwd* found = nullptr;
  getpwuid_r(geteuid(), &record, texts.data(), texts.size(), &found);
  return found != nullptr ? found->pw_name : std::to_string(geteuid());
}

std::string NodeName() {
  utsname system;
  return uname(&system) == 0 ? system.nodename : "";
}

std::string ExecutablePath() {
  std::vector<char> path(PATH_MAX + 1);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length > 0) return std::string(path.data(), static_cast<std::size_t>(length));
  return program_invocation_name != nullptr ? program_invocation_name : "";
}

}  // namespace Zanth::Os
