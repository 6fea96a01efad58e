// The framework's modules raise and report under the module names by which they are known,
// whatever the files they are built from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "korv/error.h"
#include "qelutils/app/abort.h"
#include "qelutils/app/design_study.h"
#include "qelutils/app/event_callbacks.h"
#include "qelutils/app/interfaces.h"
#include "qelutils/app/registry.h"
#include "qelutils/app/replace.h"
#include "qelutils/app/state_machine.h"
#include "qelutils/app/temp_display.h"
#include "qelutils/app/timeouts.h"
#include "qelutils/app/timer_thread.h"
#include "qelutils/app/toolbars.h"
#include "support/errors.h"

namespace {

bool NeverRegistered(void*) { return false; }

TEST(SourceNames, RaisesCarryTheModuleName) {
  test::LogCapture log;
  MACH__checking_level = 1;
  TBR__init_error_table();
  STATE_MACH_init_module();
  constexpr int kUnknownToolbarError = 12345;
  static char file[] = "bar.tbr";
  const struct {
    const char* module;
    std::function<void()> call;
  } cases[] = {
      {"app", [] { APP_register_application(nullptr); }},
      {"abort", [] { ABORT_unregister_return(); }},
      {"evt_callback", [] { EVT_remove_event_cb(NeverRegistered); }},
      {"replace", [] { REPLACE_ask_function_number(nullptr); }},
      {"tbr_errors", [] { TBR__interactive_error(kUnknownToolbarError, file, nullptr); }},
      {"state_mach", [] { STATE_MACH_init_module(); }},
  };
  for (const auto& c : cases) {
    const auto error = test::Raised(c.call);
    ASSERT_TRUE(error) << c.module;
    ASSERT_FALSE(error->GetPositions().empty()) << c.module;
    EXPECT_EQ(error->GetPositions().front().file, c.module);
  }
  // The assertion that comes before the interrupt module's raise is the module's too.
  EXPECT_THAT(log.logFile(), testing::HasSubstr("registered_return > 0 [abort:"));
}

TEST(SourceNames, AssertionsCarryTheModuleName) {
  MACH__checking_level = 1;
  const struct {
    const char* report;
    std::function<void()> call;
  } cases[] = {
      {"timeout_id != 0 [evt_timeout:", [] { EVT_remove_timeout(nullptr); }},
      {"proc != 0 [evt_workproc:", [] { EVT_add_workproc(nullptr, nullptr); }},
      {"query_interface != 0 [uip_client:", [] { test::Raised([] { UIP_query_interface("x"); }); }},
      {"RegCallBack != 0 [Vaziver_TimerThread:",
       [] { Zanth::Vaziver::TimerThread thread(nullptr, nullptr, 1); }},
      {"pfucUserCancel != NULL [qel_design_study_util:",
       [] { QELUTIL_DESIGN_STUDY_register(nullptr); }},
      {"(label > 0 && label <= 1023) [dss_temp_qelutils:", [] { DSS_TEMP_unprotect_label(0); }},
  };
  for (const auto& c : cases) {
    test::LogCapture log;
    c.call();
    EXPECT_THAT(log.logFile(), testing::HasSubstr(c.report));
  }
}

}  // namespace
