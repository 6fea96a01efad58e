// How much memory the process has needed.
#pragma once

#include <cstdint>

#include "korv/export.h"

/// In bytes; 0 where the system does not tell.
struct BSM_process_statistics_s {
  std::uint64_t peak_virtual_bytes;
  std::uint64_t peak_working_set;
};

KORV_API void BSM_ask_process_statistics(BSM_process_statistics_s* statistics);
