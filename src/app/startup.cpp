#include "qelutils/app/startup.h"

#include <algorithm>
#include <string_view>

#include "qelutils/app/abort.h"
#include "qelutils/app/registry.h"
#include "qelutils/app/replace.h"
#include "qelutils/app/state_machine.h"
#include "qelutils/app/usage_data.h"
#include "qelutils/core/qel_trcol.h"
#include "qelutils/core/rexp.h"

void LIBQELUTILS_init_qelufun() {
  ABORT__init_error_table();
  REXP_init_module();
  REPLACE_init_module();
  APP_init_module();
  STATE_MACH_init_module();
  QEL_TRCOL_init_module();
  BI_initialize();
}

bool LAYOUT_is_canned_name(const Zanth::UString& name) {
  constexpr std::string_view kCannedNames[] = {"L1", "L2", "L3", "L4", "L6"};
  return std::ranges::count(kCannedNames, name.view()) > 0;
}
