#include <algorithm>

#include "os/environment.h"
#include "os/file_system.h"
#include "os/spawn.h"

namespace Zanth::Os {
namespace {

/// Where the system seeks programs when PATH is not set: the C library's own default elsewhere;
/// nowhere on Windows, whose own search would start in the working directory.
constexpr std::string_view kUsualFolders = kWindows ? "" : "/bin:/usr/bin";

}  // namespace

std::string ProgramInPath(std::string_view program) {
  const char* variable = GetVariable("PATH");
  const std::string_view list = variable != nullptr ? variable : kUsualFolders;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(kFolderListSeparator, start), list.size());
    const std::string_view folder = list.substr(start, end - start);
    start = end + 1;
    if (!IsFullPath(folder)) continue;
    std::string file = RunnableFile((std::string(folder) + "/" + std::string(program)).c_str());
    if (!file.empty()) return file;
  }
  return {};
}

}  // namespace Zanth::Os
