// The loader's last error, one for each thread.
#pragma once

#include <string_view>

namespace Zanth::Loader {

void SetLastError(int code, std::string_view message);
inline void ClearLastError() { SetLastError(0, {}); }

[[noreturn]] void RaiseLastError();

}  // namespace Zanth::Loader
