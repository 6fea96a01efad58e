#include "korv/machine.h"

#include <errno.h>
#include <limits.h>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "korv/storage.h"

namespace {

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

}  // namespace

const char* MACH_ask_username() {
  static const auto& name = *new std::string(UserName());
  return name.c_str();
}

const char* MACH_ask_nodename() {
  static const auto& name = *new std::string(NodeName());
  return name.c_str();
}

char* ERROR_get_running_exe_name() { return SM_string_copy(ExecutablePath().c_str()); }
