/*
 * Follows add-ons through registration, loading and the entry points a host application runs. The
 * test libraries send a text such as "good.Load" through a callback reason each time they are
 * entered. The fixture strings these texts together and can run an action on a given one, to throw
 * or to change the registrations in mid-phase. The order of the collected reports then shows who
 * was called, who was left out and when.
 */
#include "qelutils/app/add_ons.h"

#include <gmock/gmock.h>

#include <map>
#include <regex>

#include "fixtures/add_ons/reporting_add_on.h"
#include "korv/environment.h"
#include "qelutils/app/registry.h"
#include "support/errors.h"
#include "support/fakes/dialogs.h"
#include "support/files.h"
#include "support/library.h"

namespace {

using namespace Zanth::Vaziver::App;
using testing::ElementsAre;
using testing::HasSubstr;

class AddOns : public testing::Test {
 protected:
  AddOns() {
    CALLBACK_add_function(CALLBACK_add_reason(test::kAddOnReason), [this](int, const void* data) {
      const auto& report = *static_cast<const std::string*>(data);
      // Noted before the action runs, so a call that throws or starts another phase still stands
      // at its proper place.
      m_reports += report + " ";
      // Asks first, because the index operator would insert an empty function and calling that
      // throws.
      if (m_on.contains(report)) m_on[report]();
    });
  }

  static int RegisterHost(const char* name) {
    return APP_register_application_with_library(name, 0, "host", "init", 0);
  }

  // Only the name "bad" leads to the library whose Enter fails; "good" and "other" share one
  // library and differ in their entry point.
  static void Register(const std::string& name,
                       const std::vector<Zanth::UString>& hosts = {"HOST"}) {
    APP_register_add_on(name, "The " + name + " one", hosts,
                        name == "bad" ? "bad_add_on" : "good_add_on", (name + "_entry").c_str());
  }

  void Load() const { APP_initialize_add_ons_on_app_entry(m_host); }
  void Init() const { APP_run_init_add_ons(m_host, InitContextData(false)); }
  void Enter() const { APP_run_enter_add_ons(m_host, EnterContextData(false)); }
  void Exit() const { APP_run_exit_add_ons(m_host, ExitContextData(false)); }
  // Empties the record as well, so each check covers just the calls since the one before.
  std::string TakeReports() { return std::exchange(m_reports, ""); }

  // Set up before the constructor's body runs, under the same name that Register uses as its
  // default host.
  const int m_host = RegisterHost("HOST");
  std::map<std::string, std::function<void()>> m_on;
  test::RecordingDialogs m_dialogs;
  test::LogCapture m_log;

 private:
  std::string m_reports;
};

TEST_F(AddOns, OneThatFailsIsShownOnceAndNeverCalledAgain) {
  Register("bad");
  Register("good");
  Load();
  Init();
  Enter();
  Exit();
  // The failure in bad.Enter does not stop good.Enter, but bad gets no Exit any more.
  EXPECT_EQ(TakeReports(), "bad.Load good.Load bad.Init good.Init bad.Enter good.Enter good.Exit ");
  Load();
  Enter();
  EXPECT_EQ(TakeReports(), "good.Enter ");

  const std::string message =
      "An add-on application failed.  bad (The bad one) will be removed from the session.";
  ASSERT_EQ(m_dialogs.shown().size(), 1U);
  const test::Dialog& dialog = m_dialogs.shown()[0];
  EXPECT_EQ(dialog.title, "Add-on error");
  EXPECT_THAT(dialog.lines, ElementsAre(message));
  EXPECT_THAT(dialog.buttons.value().show, ElementsAre(true, false, false));
  EXPECT_EQ(m_log.assertions(), message + "\n");
  EXPECT_THAT(m_log.reports(), HasSubstr("9000001: No licence"));
}

TEST_F(AddOns, LoadsOnceForAllHostsAndGetsThePlainContext) {
  const int second = RegisterHost("SECOND");
  Register("good", {"HOST", "SECOND"});
  // Leaves no report, since nothing has been loaded yet.
  Init();
  Load();
  // The add-on was loaded for the first host, so entering the second does not load it again.
  APP_initialize_add_ons_on_app_entry(second);
  APP_run_uiinit_add_ons(m_host, InitContextData(false));
  APP_run_enter_add_ons(second, EnterTaskContextData(true, this));
  APP_run_uiexit_add_ons(second, ExitContextData(false));
  // No add-on belongs to this application number, so the call passes without a report.
  APP_run_uiexit_add_ons(second + 1, ExitContextData(false));
  EXPECT_EQ(TakeReports(), "good.Load good.UiInit good.EnterInUndo good.UiExit ");
}

TEST_F(AddOns, LoadFailuresRemoveTheAddOnAndFreeItsName) {
  APP_register_add_on("lost", "", {"HOST"}, "no_such_library", "entry");
  // Here the library itself loads and only the entry is missing; the library has to be unloaded
  // again.
  APP_register_add_on("bad", "", {"HOST"}, "bad_add_on", "no_such_entry");
  Register("good");
  Load();
  EXPECT_EQ(TakeReports(), "good.Load ");
  EXPECT_THAT(m_log.reports(),
              HasSubstr("3600001: The add-on application, lost, failed loading no_such_library."));
  EXPECT_THAT(m_log.reports(),
              HasSubstr("bad, failed attempting to locate no_such_entry in library bad_add_on."));
  EXPECT_FALSE(test::IsLibraryLoaded(test::PluginPath("bad_add_on").c_str()));

  // A name still taken would make this a refused duplicate, and bad.Load would not appear.
  Register("bad");
  Load();
  EXPECT_EQ(TakeReports(), "bad.Load ");
}

TEST_F(AddOns, AnErrorThatCannotBeAbsorbedEndsTheCallAfterTheRemoval) {
  MACH__checking_level = 1;
  const auto fail = [] { throw std::runtime_error("broken"); };
  m_on = {{"other.Load", fail}, {"good.Init", fail}};
  Register("good");
  Register("other");
  Register("bad");
  EXPECT_EQ(test::RaisedCode([&] { Load(); }), Zanth::Error::kForeignException);
  // The error from other ended the first call before bad had its turn. This call loads bad alone,
  // as good is loaded and other removed. The two Init calls go the same way.
  Load();
  EXPECT_EQ(test::RaisedMessage([&] { Init(); }), "broken");
  Init();
  EXPECT_EQ(TakeReports(), "good.Load other.Load bad.Load good.Init bad.Init ");
  // The first dialog is about good in Init, so the earlier failure of other while loading showed
  // none.
  EXPECT_THAT(m_dialogs.shown().at(0).lines[0], HasSubstr("good failed in the Init entry point."));
}

TEST_F(AddOns, APhaseMayUnregisterAndRegisterAddOns) {
  Register("good");
  Register("bad");
  Register("other");
  Load();
  TakeReports();
  m_on["good.Init"] = [] { APP_unregister_add_on("good"); };
  // While bad is in Exit, other is removed before its turn and gets no call, whereas good,
  // registered and loaded at this point, still gets its Exit in the same run.
  m_on["bad.Exit"] = [&] {
    APP_unregister_add_on("bad");
    APP_unregister_add_on("other");
    Register("good");
    Load();
  };
  Init();
  Exit();
  EXPECT_EQ(TakeReports(), "good.Init bad.Init other.Init bad.Exit good.Load good.Exit ");
}

TEST_F(AddOns, RefusesADuplicateAndKeepsOneWithoutHosts) {
  Register("good", {});
  // The entry without hosts was kept despite the assertion and holds the name. This one is
  // refused, and Load finds nothing for the host until the name is released.
  Register("good");
  Load();
  EXPECT_EQ(m_log.assertions(), "!supportedAppNames.empty()\nappName == AppNameToAddonMap.end()\n");
  APP_unregister_add_on("good");
  Register("good");
  Load();
  EXPECT_EQ(TakeReports(), "good.Load ");
}

TEST_F(AddOns, TimingAlsoCoversAnAbsorbedFailure) {
  ENV_set_variable("APPLICATION_TIMING", "1");
  Register("bad");
  Load();
  Enter();
  // The regular expressions of the standard library, which read alike on every system.
  const std::regex timing(
      "==== Vyrn Application Time for bad \\(Enter\\) ====\n +[0-9.]+, +[0-9.]+ \\(cpu, real\\)\n");
  // The whole log has to match, so it also shows that loading is not timed, only the Enter that
  // failed.
  EXPECT_TRUE(std::regex_match(m_log.log(), timing)) << m_log.log();
}

}  // namespace
