#include "os/machine.h"

#include <string>

#include "os/windows/wide.h"

namespace Zanth::Os {

std::string UserName() {
  wchar_t name[257];  // the longest user name and its terminator
  DWORD size = std::size(name);
  return GetUserNameW(name, &size) ? Narrow(name) : "";
}

std::string NodeName() {
  const std::wstring name = Grown([](wchar_t* buffer, DWORD size) -> DWORD {
    DWORD length = size;
    if (GetComputerNameExW(ComputerNameDnsHostname, buffer, &length)) return length;
    return GetLastError() == ERROR_MORE_DATA ? length + 1 : 0;
  });
  return Narrow(name);
}

std::string ExecutablePath() { return FileOf(nullptr); }

}  // namespace Zanth::Os
