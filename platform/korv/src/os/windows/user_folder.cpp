#include "os/user_folder.h"

#include "os/windows/wide.h"

namespace Zanth::Os {

void MakeUserFolder(const std::string& path) {
  const std::wstring user = UserSid();
  std::wstring wide;
  if (WidePath(path, wide) != 0) return;
  // The drive or share at the front is there or not; only the folders below it are made.
  const std::size_t start = std::max<std::size_t>(RootLength(wide), 1);
  for (std::size_t end = wide.find(L'\\', start); end != std::wstring::npos;
       end = wide.find(L'\\', end + 1)) {
    MakePrivateDirectory(wide.substr(0, end), user);
  }
  MakePrivateDirectory(wide, user);
}

}  // namespace Zanth::Os
