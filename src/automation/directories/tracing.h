// The debug token under which the directory searches log what they read and find.
#pragma once

#include "korv/debug.h"

namespace Zanth::Automation {

inline constexpr const char* kDirectoriesToken = "QELOPEN_UTILS";

inline bool TracingDirectories() { return RDEBUG_is_on(kDirectoriesToken); }

}  // namespace Zanth::Automation
