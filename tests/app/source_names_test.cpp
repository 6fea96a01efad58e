// The framework's modules raise and report under the module names by which they are known,
// whatever the files they are built from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "korv/error.h"
#include "qelutils/app/abort.h"
#include "qelutils/app/event_callbacks.h"
#include "qelutils/app/registry.h"
#include "qelutils/app/replace.h"
#include "qelutils/app/state_machine.h"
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

}  // namespace
