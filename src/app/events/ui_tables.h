// The two function tables of the UI layer. A lookup that fails raises, and is tried again later.
#pragma once

#include "qelutils/app/event_loop.h"
#include "qelutils/app/interfaces.h"
#include "qelutils/app/timeouts.h"

namespace Zanth::App {

inline const EVT_loop_table_s& LoopTable() {
  static const void* const table = UIP_query_interface("EVTLoop");
  return *static_cast<const EVT_loop_table_s*>(table);
}

inline const EVT_procs_table_s& ProcsTable() {
  static const void* const table = UIP_query_interface("EVTProcs");
  return *static_cast<const EVT_procs_table_s*>(table);
}

}  // namespace Zanth::App
