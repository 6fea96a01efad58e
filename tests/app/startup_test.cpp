#include "qelutils/app/startup.h"

#include <gmock/gmock.h>

#include "kog/analytics.h"
#include "korv/environment.h"
#include "korv/memory.h"
#include "qelutils/app/abort.h"
#include "qelutils/app/registry.h"
#include "qelutils/app/replace_functions.h"
#include "qelutils/app/state_machine.h"
#include "qelutils/core/rexp.h"
#include "support/errors.h"
#include "yoxt/preferences.h"

namespace {

TEST(Startup, StartsTheModulesInOrderAndRegistersTheirErrorTexts) {
  const int codes[] = {ABORT_ERROR_USER_ABORT, REXP_ERROR_BAD_EXPRESSION, APP_ERROR_NO_ENTER_PROC,
                       STATE_MACH_ERROR_SYNTAX};
  for (int code : codes) EXPECT_EQ(ERROR_decode(code), nullptr) << code;
  ENV_set_variable("RIZED_REPLACE_INIT_APPLICATION", "site_rules");
  const test::LogCapture output;

  LIBQELUTILS_init_qelufun();
  for (int code : codes) EXPECT_NE(ERROR_decode(code), nullptr) << code;
  // The site's library runs once the interrupt's and the patterns' texts are registered, and
  // before the application registry and the menuscript reader start.
  EXPECT_THAT(output.log(), testing::HasSubstr("site started with reason 0\n"
                                               "site sees 1010001 known, 935001 known, "
                                               "1490000 unknown\n"));
  EXPECT_GT(APP_ask_change_app_cb_id(), 0);
  EXPECT_EQ(output.console() + output.reports() + output.assertions(), "");

  char* stripped = nullptr;
  EXPECT_EQ(REPLACE_strip_part_suffix("bracket;12", &stripped), 3);
  EXPECT_STREQ(Zanth::Memory::SMPtr<char>(stripped).get(), "bracket");
}

TEST(Startup, ASecondCallReachesUsageDataOnlyOutsideACheckingRun) {
  const auto& analytics = Zanth::KOG::IAnalytics::GetAnalytics();
  MACH__checking_level = 1;
  LIBQELUTILS_init_qelufun();
  YOXT_set_logical("Vyrn_Veltrane", true);
  EXPECT_EQ(test::RaisedCode(LIBQELUTILS_init_qelufun), STATE_MACH_ERROR_INTERNAL);
  EXPECT_FALSE(analytics.HasConsent());

  MACH__checking_level = 0;
  LIBQELUTILS_init_qelufun();
  EXPECT_TRUE(analytics.HasConsent());
}

TEST(Startup, FiveLayoutNamesAreCanned) {
  for (const char* name : {"L1", "L2", "L3", "L4", "L6"}) EXPECT_TRUE(LAYOUT_is_canned_name(name));
  for (const char* name : {"L5", "", "l1", "L1 ", "L11"}) EXPECT_FALSE(LAYOUT_is_canned_name(name));
}

}  // namespace
