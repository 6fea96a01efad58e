#include "qelutils/automation/load_library.h"

#include <gmock/gmock.h>

#include <string>

#include "automation/directory_checks.h"
#include "automation/fixture_libraries.h"
#include "kog/session.h"
#include "korv/callback.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/l10n.h"
#include "korv/run_mode.h"
#include "qelutils/automation/directories.h"
#include "support/errors.h"
#include "support/fakes/windows.h"
#include "support/files.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

using testing::HasSubstr;

// A copy of the automation program in the private folder, with facts beside it.
std::string Program(const std::string& name, const std::string& facts) {
  const std::string path = test::TempPath(test::NativeLibrary(name));
  CFI_write_file(path.c_str(),
                 test::ReadFile(test::PluginPath("autoprog", QEL_AUTOMATION_FIXTURE_FOLDER)));
  if (!facts.empty()) test::WriteTempFile(test::NativeLibrary(name) + ".facts", facts);
  return path;
}

const std::string kCurrent = "compiler_level=GCC 12\nsignature=Signed\nsigning_release=V1R2306\n";
const std::string kStale = "compiler_level=GCC 9\n";

int Runs(const std::string& path) {
  return LDR_find_function<int()>(LDR_load_image(path.c_str(), 0), "AUTOPROG_fixture_runs")();
}

class LoadLibrary : public testing::Test {
 protected:
  LoadLibrary() {
    m_beginApplication = CALLBACK_add_reason("Begin Application");
    YOXT_set_logical("QEL_VyrnOpenShowSuspectAutomationProgramWarningsToInfoWindow", true);
  }
  void BeginApplication() const { CALLBACK_call_list(m_beginApplication, nullptr); }

  int m_beginApplication = 0;
  std::shared_ptr<test::FakeInfoDialog> m_dialog = test::FakeInfoDialog::Attach();
  test::LogCapture m_log;
};

TEST_F(LoadLibrary, RunsTheEntryAsAnAutomationProgram) {
  const std::string path = Program("current", kCurrent);
  RTENV_set_env(RTENV_ENV_INTERACTIVE);
  EXPECT_TRUE(QELOPEN_load_library(path.c_str(), "report_main"));
  EXPECT_EQ(Runs(path), 1);
  EXPECT_EQ(LDR_find_function<int()>(LDR_load_image(path.c_str(), 0), "AUTOPROG_fixture_kind")(),
            RTENV_ENV_INTERNAL_AUTOMATION);
  EXPECT_EQ(RTENV_ask_env(), RTENV_ENV_INTERACTIVE);
  EXPECT_EQ(m_log.log(), "");
}

TEST_F(LoadLibrary, TheDevelopmentCopyOfAListedApplicationIsFoundLoadedAndReportedOnce) {
  for (const char* folder : {"site/cam/application", "dev/work/cam/application"}) {
    ASSERT_EQ(CFI_create_directory(test::TempPath(folder).c_str()), 0);
  }
  Program("site/cam/application/libcam", kCurrent);
  const std::string copy = Program("dev/work/cam/application/libcam", kStale);
  test::SetVariable(
      "RIZED_CUSTOM_DIRECTORY_FILE",
      test::WriteTempFile("dirs.txt", "# site\r\n" + test::TempPath("site/cam") + "\r\n").c_str());
  test::SetVariable("KIT_DEV_PATHS", test::TempPath("dev").c_str());
  char found[CFI_MAX_PATH_BYTES] = {};
  ASSERT_TRUE(QELOPEN_find_shared_library("application", nullptr, "libcam", found));
  EXPECT_EQ(std::string(found), copy);
  EXPECT_TRUE(QELOPEN_load_library(found, "report_main"));
  EXPECT_EQ(Runs(copy), 1);
  EXPECT_EQ(m_dialog->shownText, "");
  BeginApplication();
  BeginApplication();
  const std::string& shown = m_dialog->shownText;
  const std::string warning = test::NativeLibrary("libcam") + " was compiled at GCC 9";
  EXPECT_THAT(shown, HasSubstr(warning));
  EXPECT_EQ(shown.find(warning), shown.rfind(warning));
}

TEST_F(LoadLibrary, AMissingLibraryOrEntryIsANoteAndFalse) {
  const std::string none = test::TempPath(test::NativeLibrary("none"));
  EXPECT_FALSE(QELOPEN_load_library(none.c_str(), "report_main"));
  EXPECT_THAT(m_log.notes(), HasSubstr("Failed to load " + none));
  const std::string path = Program("current", kCurrent);
  EXPECT_FALSE(QELOPEN_load_library(path.c_str(), "no_such_entry"));
  EXPECT_THAT(m_log.notes(), HasSubstr("Failed to invoke no_such_entry in " + path));
}

TEST_F(LoadLibrary, StartUpWarningsWaitForTheFirstApplicationAndComeOnce) {
  const std::string first = Program("first", kStale), second = Program("second", kStale);
  QELOPEN_load_library(first.c_str(), "report_main");
  QELOPEN_load_library(second.c_str(), "report_main");
  EXPECT_EQ(Runs(first), 1);
  EXPECT_THAT(m_log.log(), HasSubstr("Expecting programs to be compiled at GCC 12\n"));
  EXPECT_EQ(m_dialog->shownText, "");
  QELOPEN_IndicateStartupLibsLoaded();
  BeginApplication();
  EXPECT_THAT(m_dialog->shownText,
              HasSubstr(test::NativeLibrary("first") + " was compiled at GCC 9"));
  EXPECT_THAT(m_dialog->shownText,
              HasSubstr(test::NativeLibrary("second") + " was compiled at GCC 9"));
  const std::string shown = m_dialog->shownText;
  BeginApplication();
  EXPECT_EQ(m_dialog->shownText, shown);
}

TEST_F(LoadLibrary, ASignatureFromAnUnknownOrOldReleaseIsTooOld) {
  const struct {
    const char* release;
    bool tooOld;
  } cases[] = {{"Unknown", true},
               {"V1R2010", true},
               {"V1R2206", false},
               {"V1R2306", false},
               {"V1R99999999999999999999", false}};
  for (const auto& c : cases) {
    const std::string path = Program(std::string("signed") + c.release,
                                     std::string("signature=Signed\nsigning_release=") + c.release +
                                         "\ncompiler_level=GCC 12\n");
    Zanth::UString expected, level, release, signature, error;
    bool mismatch = true, isSigned = false, tooOld = false;
    QELOPEN_check_automation_program_detailed(path.c_str(), expected, level, mismatch, release,
                                              signature, isSigned, error, tooOld, true);
    EXPECT_TRUE(isSigned) << c.release;
    EXPECT_FALSE(mismatch) << c.release;
    EXPECT_EQ(expected, Zanth::UString("GCC 12"));
    EXPECT_EQ(tooOld, c.tooOld) << c.release;
  }
  EXPECT_THAT(m_log.log(),
              HasSubstr(test::NativeLibrary("signedV1R2010") + " is signed at V1R2010\n"));

  // The warnings are the automation utilities' texts, found in their catalogue.
  Zanth::System::L10N::Register("qelopen_utils");
  Zanth::System::L10N::InstallCatalogue("qelopen_utils", {{"IsSignedAt", " ist signiert mit "}});
  const std::string path = Program("signedAgain", "signature=Signed\nsigning_release=V1R2010\n");
  Zanth::UString expected, level, release, signature, error;
  bool mismatch = false, isSigned = false, tooOld = false;
  QELOPEN_check_automation_program_detailed(path.c_str(), expected, level, mismatch, release,
                                            signature, isSigned, error, tooOld, true);
  EXPECT_THAT(m_log.log(),
              HasSubstr(test::NativeLibrary("signedAgain") + " ist signiert mit V1R2010\n"));
}

TEST_F(LoadLibrary, LaterWarningsAreShownAtOnceOnlyWhenTheSettingIsOn) {
  YOXT_set_logical("QEL_VyrnOpenShowSuspectAutomationProgramWarningsToInfoWindow", false);
  QELOPEN_IndicateStartupLibsLoaded();
  QELOPEN_load_library(Program("late", kStale).c_str(), "report_main");
  EXPECT_THAT(m_log.log(), HasSubstr(test::NativeLibrary("late") + " was compiled at GCC 9"));
  EXPECT_EQ(m_dialog->shownText, "");
}

TEST_F(LoadLibrary, ABatchRunOnlyLogs) {
  RTENV_set_batch(true);
  QELOPEN_load_library(Program("batch", kStale).c_str(), "report_main");
  QELOPEN_IndicateStartupLibsLoaded();
  BeginApplication();
  EXPECT_THAT(m_log.log(), HasSubstr(test::NativeLibrary("batch") + " was compiled at GCC 9"));
  EXPECT_EQ(m_dialog->shownText, "");
  QELOPEN_SetExternalQFTerminateAlreadyCalled(true);
  EXPECT_TRUE(QELOPEN_GetExternalQFTerminateAlreadyCalled());
  RTENV_set_batch(false);
  QELOPEN_SetExternalQFTerminateAlreadyCalled(false);
  EXPECT_TRUE(QELOPEN_GetExternalQFTerminateAlreadyCalled());
}

}  // namespace
