#include "os/user_folder.h"

#include "os/windows/wide.h"

namespace Zanth::Os {

void MakeUserFolder(const std::string& path) {
  const std::wstring user = UserSid();
  const std::wstring wide = WidePath(path);
  // The drive or share at the front is there or not; only the folders below it are made.
  std::size_t start = 1;
  if (wide.starts_with(L"\\\\")) {
    start = wide.find(L'\\', wide.find(L'\\', 2) + 1);
  } else if (wide.size() > 2 && wide[1] == L':') {
    start = 3;
  }
  for (std::size_t end = wide.find(L'\\', start); end != std::wstring::npos;
       end = wide.find(L'\\', end + 1)) {
    MakePrivateDirectory(wide.substr(0, end), user);
  }
  MakePrivateDirectory(wide, user);
}

}  // namespace Zanth::Os
