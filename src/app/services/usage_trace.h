#pragma once

#include "kog/analytics.h"

namespace Zanth::UsageData {

/// Writes a line to the log while usage-data collection is being debugged.
template <class... Args>
void Trace(const char* format, const Args&... args) {
  if (KOG::BI::BI_Debug::ShouldLog()) KOG::BI::BI_Debug::PrintToLogs(format, args...);
}

}  // namespace Zanth::UsageData
