#include <algorithm>

#include "korv/unicode.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/spawn.h"

namespace Zanth::Os {
namespace {

/// Where the system seeks programs when PATH is not set: the C library's own default elsewhere;
/// nowhere on Windows, whose own search would start in the working directory.
constexpr std::string_view kUsualFolders = kWindows ? "" : "/bin:/usr/bin";

bool IsDelimiter(char c) { return c == '/' || (kWindows && c == '\\'); }

/// Whether a folder is named from the root of a file system and so means the same wherever the
/// working directory is: "/bin"; on Windows "C:\bin" or "\\server\share\bin", but not "\bin",
/// which is on the working directory's drive.
bool IsFullPath(std::string_view folder) {
  if (!kWindows) return folder.starts_with('/');
  if (folder.size() >= 2 && IsDelimiter(folder[0]) && IsDelimiter(folder[1])) return true;
  return folder.size() >= 3 && Unicode::IsAsciiLetter(folder[0]) && folder[1] == ':' &&
         IsDelimiter(folder[2]);
}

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
