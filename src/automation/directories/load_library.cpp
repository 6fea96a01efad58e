#include "qelutils/automation/load_library.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "kog/session.h"
#include "korv/callback.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "korv/loader.h"
#include "korv/log.h"
#include "korv/product.h"
#include "korv/run_mode.h"
#include "korv/scope_exit.h"
#include "korv/unicode.h"
#include "qelutils/vaziver/info_window.h"
#include "yoxt/preferences.h"

using Zanth::UString;

namespace {

constexpr const char* kSourceName = "qelopen_utils";

constexpr int kLoadFlags = 1058;
// The signing release is three characters, then the release number.
constexpr std::size_t kReleaseNumberStart = 3;
const char* const kUnknown = "Unknown";

bool g_startupLibsLoaded = false;
bool g_externalTerminateCalled = false;
UString g_pending;
CALLBACK_registered_fn_s* g_report = nullptr;
bool g_reportAttempted = false;
std::optional<bool> g_showInInfoWindow;

bool ShowInInfoWindow() {
  if (!g_showInInfoWindow) {
    g_showInInfoWindow =
        YOXT_ask_logical("QEL_VyrnOpenShowSuspectAutomationProgramWarningsToInfoWindow");
  }
  return *g_showInInfoWindow;
}

void Show(const UString& text) {
  if (!ShowInInfoWindow()) return;
  namespace InfoWindow = Zanth::Vaziver::InfoWindow;
  auto document = InfoWindow::GetDocument();
  document->AddParagraph("Warning:")->AddClass("bold");
  document->AddParagraph(text);
  InfoWindow::Flush(InfoWindow::kListing);
}

void ShowRunTimeWarnings() {
  const UString warnings = KOG_GetVyrnOpenRunTimeWarnings();
  if (!warnings.empty()) Show(warnings);
}

void Deliver(const UString& warning) {
  ERROR_lprintf("%s", warning.c_str());
  if (RTENV_is_batch()) return;
  if (!g_startupLibsLoaded) {
    g_pending = g_pending + warning;
    return;
  }
  Show(warning);
}

const char* Localized(const char* key, const char* text) {
  return Zanth::System::L10N::Localize(kSourceName, key, text);
}

const UString& CurrentRelease() {
  static const UString release =
      Zanth::System::VersionInformation::GetInstance().GetReleaseVersionBuildString();
  return release;
}

void ReportAtBeginApplication(int reason, const void*) {
  if (reason != CALLBACK_ask_reason_number("Begin Application")) {
    ERROR_assertion_failed(kSourceName, __LINE__,
                           "The reason (%d) in qelopenReportVyrnOpenLibIssuesEnterExitCb is not "
                           "handled.",
                           reason);
    return;
  }
  // The report is made once: it removes itself, also when showing fails.
  const Zanth::ScopeExit remove([] { CALLBACK_remove_function(std::exchange(g_report, nullptr)); });
  ShowInInfoWindow();
  if (!g_pending.empty()) Show(std::exchange(g_pending, UString()));
  ShowRunTimeWarnings();
  KOG_register_show_vyrnopen_warnings_to_info_window_fn(&ShowRunTimeWarnings);
}

// The leading digits of the release text after its first three characters, 0 without any. The
// text comes from the library's file: a number too large for an int counts as the largest.
int ReleaseNumber(const UString& release) {
  std::string_view rest = release.view();
  for (std::size_t i = 0; i < kReleaseNumberStart && !rest.empty(); ++i) {
    Zanth::Unicode::TakeFirst(rest);
  }
  int value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<int>::max();
  return end == rest.data() ? 0 : value;
}

bool IsTooOld(const UString& release) {
  if (release == UString(kUnknown)) return true;
  return ReleaseNumber(release) < Zanth::System::VersionInformation::GetInstance()
                                      .GetReleaseVyrnOpenCompilersLastChangedIn();
}

}  // namespace

void QELOPEN_check_automation_program_detailed(const char* path, UString& expected_level,
                                               UString& library_level, bool& level_mismatch,
                                               UString& signing_release, UString& signature,
                                               bool& is_signed, UString& signature_error,
                                               bool& signature_too_old, bool check_signature) {
  level_mismatch = is_signed = signature_too_old = false;
  UString expected = kUnknown, level, message, release = kUnknown, detail;
  if (LDR_ask_library_type(path) == 1)
    level = LDR_CheckCompilerLevel(path, &level_mismatch, &expected, &message);
  if (check_signature) {
    LDR_CheckFileSignature(path, &detail, &release, &is_signed);
    if (LDR_AskErrorCode() != 0) signature_error = LDR_AskErrorMessage();
    signature_too_old = is_signed && IsTooOld(release);
    if (signature_too_old) {
      Deliver(
          UString(path) + UString(Localized("IsSignedAt", " is signed at ")) + release + "\n" +
          UString(Localized("CurrentVersionOfVyrn", "While the current version of Vyrn is Vyrn ")) +
          CurrentRelease() + "\n" +
          UString(Localized("DifferenceIsTooGreat",
                            "The difference between versions is too great and it is expected "
                            "that this program be recompiled.\n")));
    }
  }
  if (level_mismatch) {
    Deliver(message + "\nExpecting programs to be compiled at " + expected + "\n");
  }
  expected_level = expected;
  library_level = level_mismatch ? level : expected;
  signing_release = release;
  signature = detail;
}

void QELOPEN_check_automation_program(const char* path) {
  UString expected, level, release, detail, error;
  bool mismatch = false, is_signed = false, too_old = false;
  QELOPEN_check_automation_program_detailed(path, expected, level, mismatch, release, detail,
                                            is_signed, error, too_old, true);
}

bool QELOPEN_load_library(const char* path, const char* entry) {
  if (!std::exchange(g_reportAttempted, true) && !RTENV_is_batch()) {
    g_report = CALLBACK_add_function(CALLBACK_ask_reason_number("Begin Application"),
                                     &ReportAtBeginApplication);
  }
  QELOPEN_check_automation_program(path);
  LDR_module_s* module = LDR_LoadModule(path, nullptr, kLoadFlags);
  if (module == nullptr) {
    ERROR_note(kSourceName, __LINE__, "Failed to load %s - %s", path,
               LDR_AskErrorMessage().c_str());
    return false;
  }
  const RTENV_ENV_e kind = RTENV_ask_env();
  if (kind != RTENV_ENV_EXTERNAL_AUTOMATION) RTENV_set_env(RTENV_ENV_INTERNAL_AUTOMATION);
  const Zanth::ScopeExit restore([kind] { RTENV_set_env(kind); });
  UString message;
  if (LDR_init_automation_image(module, entry, &message) != 0) {
    ERROR_note(kSourceName, __LINE__, "Failed to invoke %s in %s - %s", entry, path,
               LDR_AskErrorMessage().c_str());
    return false;
  }
  return true;
}

void QELOPEN_IndicateStartupLibsLoaded() { g_startupLibsLoaded = true; }

void QELOPEN_SetExternalQFTerminateAlreadyCalled(bool called) {
  if (RTENV_is_batch()) g_externalTerminateCalled = called;
}

bool QELOPEN_GetExternalQFTerminateAlreadyCalled() { return g_externalTerminateCalled; }
