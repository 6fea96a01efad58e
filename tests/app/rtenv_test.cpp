#include "qelutils/app/rtenv.h"

#include <gmock/gmock.h>

#include "kog/session.h"
#include "korv/code_coverage.h"
#include "korv/environment.h"
#include "korv/loader.h"
#include "korv/product.h"
#include "qelutils/automation/service_factory.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

// Starts the data-management services of the fixture, whose connectivity service answers
// `routes`, or is missing.
void StartServices(bool routes, bool present) {
  LDR_add_search_folder((test::LibraryFolder() + "/app_fixtures").c_str());
  Zanth::DataManagement::Services::ServiceFactory::Initialize(false);
  LDR_find_function<void(bool, bool)>(LDR_load_image("libquarnel", 0),
                                      "QUARNEL_fixture_set_routing")(routes, present);
}

int RoutingQuestions() {
  return LDR_find_function<int()>(LDR_load_image("libquarnel", 0),
                                  "QUARNEL_fixture_routing_questions")();
}

TEST(RunTimeFlags, RoutingNeedsTheDataModelTheServiceAndAVariable) {
  const struct {
    bool managed;
    bool routes;
    bool present;
    const char* tarsim;
    const char* nextGeneration;
    bool enabled;
  } cases[] = {
      {true, true, true, "1202", nullptr, true}, {false, true, true, "1202", "1", false},
      {true, false, true, "1202", "1", false},   {true, true, false, "1202", "1", false},
      {true, true, true, nullptr, "on", true},   {true, true, true, "12020", "off", false},
  };
  for (const auto& c : cases) {
    test::InNewProcess([&] {
      RTENV_set_qelmanager_active(c.managed);
      RTENV_set_zpv_supported(true);
      StartServices(c.routes, c.present);
      ENV_set_variable("RIZED_ROUTING_TARSIM", c.tarsim);
      ENV_set_variable("RIZED_ROUTING_NEXTGEN_INTERNAL_0", c.nextGeneration);
      EXPECT_EQ(RTENV_is_tarsim_routing_enabled(), c.enabled) << c.managed << c.routes << c.present;
      // The service is asked once, and only when the data model is active.
      RTENV_set_qelmanager_active(!c.managed);
      EXPECT_EQ(RTENV_is_tarsim_routing_enabled(), c.enabled);
      EXPECT_EQ(RoutingQuestions(), c.managed && c.present ? 1 : 0);
    });
  }
}

TEST(RunTimeFlags, AFactoryErrorReachesTheCallerAndRoutingIsAskedAgain) {
  RTENV_set_qelmanager_active(true);
  RTENV_set_zpv_supported(true);
  ENV_set_variable("RIZED_ROUTING_TARSIM", "1202");
  EXPECT_EQ(test::RaisedCode([] { RTENV_is_tarsim_routing_enabled(); }), 68);
  StartServices(true, true);
  EXPECT_TRUE(RTENV_is_tarsim_routing_enabled());
  EXPECT_EQ(RoutingQuestions(), 1);
}

TEST(RunTimeFlags, ManagedModeAloneMakesTheRunManaged) {
  EXPECT_FALSE(RTENV_ask_is_managed());
  RTENV_set_qelmanager_active(true);
  EXPECT_TRUE(RTENV_ask_is_managed());
}

TEST(RunTimeFlags, ZpvNeedsManagedModeAndSupportUnlessDisabled) {
  for (const bool disabled : {false, true}) {
    test::InNewProcess([&] {
      ENV_set_variable("RIZED_DISABLE_TARSIM", disabled ? "1" : "0");
      for (const int flags : {0, 1, 2, 3}) {
        RTENV_set_qelmanager_active(flags & 1);
        RTENV_set_zpv_supported(flags & 2);
        EXPECT_EQ(RTENV_ask_zpv_active(), flags == 3 && !disabled);
      }
      EXPECT_EQ(Zanth::System::GetICodeCoverage()->GetLastEnteredMode(), "managed");
      EXPECT_EQ(Zanth::System::GetICodeCoverage()->GetLastLeftMode(), "native");
    });
  }
}

TEST(RunTimeFlags, VzEditingFollowsThePackageUnlessForced) {
  test::InNewProcess([] {
    ENV_set_variable("RIZED_QELMGR_DEV_VZ_EDITING", "1");
    EXPECT_TRUE(RTENV_ask_vz_editing_active());
  });
  EXPECT_FALSE(RTENV_ask_vz_editing_active());
  Zanth::System::Package::SetCurrent({.vzEditing = true});
  EXPECT_TRUE(RTENV_ask_vz_editing_active());
}

TEST(RunTimeFlags, TheFirstQuestionDecidesCollaboration) {
  const struct {
    bool customer_default;
    bool managed;
    const char* cloud;
    const char* refusal;
  } cases[] = {
      {false, true, "1", "customer default is turned OFF"},
      {true, false, nullptr, "not launched in either managed mode"},
      {true, true, nullptr, nullptr},
      {true, false, "0", nullptr},
  };
  for (const auto& c : cases) {
    test::InNewProcess([&] {
      test::LogCapture log;
      YOXT_set_logical("Vyrn_MultiUserNotifications_Enabled", c.customer_default);
      RTENV_set_qelmanager_active(c.managed);
      ENV_set_variable("VYRN_MULTI_USER_USE_CLOUD_NATIVE_ENS", c.cloud);
      RTENV_set_multi_user_collaboration_disabled();
      EXPECT_EQ(RTENV_is_multi_user_collaboration_enabled(), c.refusal == nullptr);
      EXPECT_THAT(log.log(), testing::HasSubstr(c.refusal != nullptr ? c.refusal : ""));

      RTENV_set_multi_user_collaboration_disabled();
      RTENV_set_qelmanager_active(true);
      EXPECT_FALSE(RTENV_is_multi_user_collaboration_enabled());
    });
  }
}

TEST(RunTimeFlags, EachKindOfRunHasItsUiRuleAndItsAutomationKind) {
  test::LogCapture log;
  const struct {
    int kind;
    bool shows_ui;
    int becomes;
  } cases[] = {{1, true, 1},  {2, false, 2}, {3, true, 2},
               {4, false, 2}, {5, true, 2},  {6, true, 6}};
  for (const auto& c : cases) {
    RTENV_set_env(RTENV_ENV_e{c.kind});
    RTENV_set_is_qf_ui_function(false);
    EXPECT_EQ(RTENV_can_display_ui(), c.shows_ui) << c.kind;
    RTENV_set_is_qf_ui_function(true);
    EXPECT_TRUE(RTENV_can_display_ui()) << c.kind;
    EXPECT_EQ(RTENV_set_qelopen_env(), c.kind);
    EXPECT_EQ(RTENV_ask_env(), c.becomes);
  }
  EXPECT_EQ(log.notes(), "Environment undefined\n");
  EXPECT_NE(log.logFile().find("Environment undefined [rtenv:"), std::string::npos);

  for (const auto busy : {RTENV_set_in_drag_and_drop, Zanth::KOG::RedoJournal::SetRedoing}) {
    busy(true);
    EXPECT_FALSE(RTENV_can_display_ui());
    busy(false);
  }
}

}  // namespace
