#include "qelutils/app/usage_data.h"

#include "kog/analytics.h"
#include "korv/debug.h"
#include "korv/l10n.h"
#include "korv/process_statistics.h"
#include "korv/registry.h"
#include "qelutils/app/dialogs.h"
#include "services/usage_trace.h"
#include "yoxt/preferences.h"

using Zanth::KOG::IAnalytics;

namespace {

constexpr const char* kSourceName = "bi_qelutils";

constexpr const char* kProgrammeName = "Veltrane";
constexpr const char* kNotice =
    "The Veltrane programme collects information about how the application is used, in order to "
    "improve it. No personal information and no intellectual property is collected or shared, and "
    "performance is not affected. Taking part is voluntary.";

constexpr const char* kProgrammeKey =
    R"(HKEY_CURRENT_USER\Software\Morlane Solutions\###\@@@@\General\Veltrane\)";
constexpr const char* kNoticeHandled = "Popup Handled";

constexpr int kAutomationCall = 1;
constexpr int kMemoryRecordKind = 2;

/// True for the first call of a user, whatever the run. The mark is on disk when this returns.
bool MarkNoticeHandled() {
  int handled = 0;
  if (REG_ask_int(kProgrammeKey, kNoticeHandled, &handled, 0, nullptr) == 0) return false;
  REG_store_int(kProgrammeKey, kNoticeHandled, 1, nullptr);
  return true;
}

bool IsNoticeForced() {
  if (!RDEBUG_is_on("QA_BI_POPUP")) return false;
  Zanth::UsageData::Trace(
      "QA_BI_POPUP forces the popup to be displayed <no matter what>.  "
      "This only exists for testing purposes.");
  return true;
}

void ShowNotice() {
  using Zanth::System::L10N::Localize;
  const char* const title = Localize(kSourceName, "Veltrane", kProgrammeName);
  const char* const notice = Localize(kSourceName, "VeltraneMessage", kNotice);
  MT_BUTTONS_t buttons = {.show = {true},
                          .label = {Localize(kSourceName, "WarningMessageButton", "&OK")},
                          .response = {MT_RESPONSE_OK}};
  mtInformationDialog(title, &notice, 1, true, &buttons);
}

void CountAutomationCall(const char* className, const char* methodName) {
  Zanth::KOG::BI::LogProgrammingTools(Zanth::Format("%s.%s", className, methodName),
                                      kAutomationCall);
}

}  // namespace

void BI_initialize() {
  REG_init_module();
  const bool consent = YOXT_ask_logical("Vyrn_Veltrane");
  const bool noticeIsDue =
      consent && MarkNoticeHandled() && YOXT_ask_logical("Vyrn_VeltraneMessage");
  if (IsNoticeForced() || noticeIsDue) ShowNotice();

  IAnalytics& analytics = IAnalytics::GetAnalytics();
  analytics.SetConsent(consent);
  KOG_add_start_cb(CountAutomationCall);
  analytics.RegisterCallback("Memory", BI_report_memory_values);
  analytics.RegisterCallback("Programming Tools Calls", Zanth::KOG::BI::ReportProgrammingTools);
}

void BI_report_memory_values() {
  BSM_process_statistics_s statistics;
  BSM_ask_process_statistics(&statistics);
  IAnalytics::GetAnalytics()
      .CreateRecord("MEMORY", kMemoryRecordKind)
      .Add("Peak Virtual Bytes Usage", static_cast<double>(statistics.peak_virtual_bytes))
      .Add("Peak Working Set Size", static_cast<double>(statistics.peak_working_set));
}
