#pragma once

#include <utility>

namespace Zanth::App {

/// Calls `hook`, or answers the neutral result (0, false, null, nothing) while there is none.
template <class Result, class... Parameters, class... Args>
Result CallHook(Result (*hook)(Parameters...), Args&&... args) {
  if (hook == nullptr) return Result();
  return hook(std::forward<Args>(args)...);
}

}  // namespace Zanth::App
