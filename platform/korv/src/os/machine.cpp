#include "korv/machine.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <string>
#include <vector>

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

}  // namespace

const char* MACH_ask_username() {
  static const auto& name = *new std::string(UserName());
  return name.c_str();
}

const char* MACH_ask_nodename() {
  static const auto& name = *new std::string(NodeName());
  return name.c_str();
}
