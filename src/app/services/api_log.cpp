#include "qelutils/app/api_log.h"

#include <algorithm>

#include "korv/clock.h"
#include "korv/environment.h"
#include "korv/file_channels.h"
#include "korv/storage.h"

namespace Zanth::Log {
namespace {

using System::EnvironmentVariable;

constexpr const char* kToolkits[] = {"YVTK", "QRMTK"};

// What ResetAPILogData restores: the switches' values at load, not what asking them would
// settle.
constexpr std::int32_t kDefaultLogState = 0;
constexpr double kDefaultBoxScale = 1.0;
constexpr std::int32_t kDefaultCollisionLogState = 0;
constexpr YVTK_MergeType_e kDefaultMergeType{2};
constexpr OPR_check_types_t kDefaultCheckerType{0};

std::map<UString, ApiMap*, UStringLess>& ApiMaps() {
  static auto* maps = new std::map<UString, ApiMap*, UStringLess>;
  return *maps;
}

std::map<UString, std::unique_ptr<ToolkitApiRegister>>& Dumps() {
  static auto* dumps = new std::map<UString, std::unique_ptr<ToolkitApiRegister>>;
  return *dumps;
}

ApiMap* FindApiMap(const UString& toolkit) {
  const auto found = ApiMaps().find(toolkit);
  return found != ApiMaps().end() ? found->second : nullptr;
}

void SortApiNames(std::vector<UString>& names) { std::ranges::sort(names, UStringLess()); }

UString LogNameFrom(const char* variable) {
  const EnvironmentVariable name(variable);
  return name.IsSet() ? UString(name.GetValue()) : UString();
}

CLOCK_timer_values_s ReadAndReset(CLOCK_timer_s* timer) {
  CLOCK_timer_values_s values{};
  CLOCK_read_timer(timer, CLOCK_READ_AND_CONTINUE, &values);
  CLOCK_reset_timer(timer);
  return values;
}

}  // namespace

ToolkitAPIData::ToolkitAPIData() {
  for (const char* toolkit : kToolkits) {
    m_toolkits.emplace(toolkit, std::make_unique<ToolkitAPIEntry>());
  }
}

ToolkitAPIEntry* ToolkitAPIData::Find(const UString& toolkit) {
  const auto found = m_toolkits.find(toolkit);
  return found != m_toolkits.end() ? found->second.get() : nullptr;
}

const ToolkitAPIEntry* ToolkitAPIData::Find(const UString& toolkit) const {
  return const_cast<ToolkitAPIData*>(this)->Find(toolkit);
}

std::vector<UString>* ToolkitAPIData::GetAPIVector(const UString& toolkit) {
  ToolkitAPIEntry* entry = Find(toolkit);
  return entry != nullptr ? &entry->apiNames : nullptr;
}

std::vector<UString>* ToolkitAPIData::GetAPICustomVector(const UString& toolkit) {
  ToolkitAPIEntry* entry = Find(toolkit);
  return entry != nullptr ? &entry->customApiNames : nullptr;
}

const UString* ToolkitAPIData::GetAPILogName(const UString& toolkit) const {
  const ToolkitAPIEntry* entry = Find(toolkit);
  return entry != nullptr ? &entry->logName : nullptr;
}

void ToolkitAPIData::SetAPILogName(const UString& toolkit, const UString& name) {
  if (ToolkitAPIEntry* entry = Find(toolkit)) entry->logName = name;
}

std::int32_t ToolkitAPIData::GetAPILogLevel(const UString& toolkit) const {
  const ToolkitAPIEntry* entry = Find(toolkit);
  return entry != nullptr ? entry->logLevel : 0;
}

void ToolkitAPIData::SetAPILogLevel(const UString& toolkit, std::int32_t level) {
  if (ToolkitAPIEntry* entry = Find(toolkit)) entry->logLevel = level;
}

std::int32_t ToolkitAPIData::GetAPILogStatus(const UString& toolkit) const {
  const ToolkitAPIEntry* entry = Find(toolkit);
  return entry != nullptr ? entry->logStatus : 0;
}

void ToolkitAPIData::SetAPILogStatus(const UString& toolkit, std::int32_t status) {
  if (ToolkitAPIEntry* entry = Find(toolkit)) entry->logStatus = status;
}

ToolkitApiRegister::ToolkitApiRegister(const UString& fileName)
    : m_callTimer(CLOCK_create_timer(0)),
      m_totalTimer(CLOCK_create_timer(0)),
      m_fileName(fileName) {}

ToolkitApiRegister::~ToolkitApiRegister() {
  if (m_file != 0) CFI_close_file(&m_file, CFI_CLOSE_KEEP);
  CLOCK_delete_timer(m_callTimer);
  CLOCK_delete_timer(m_totalTimer);
}

void ToolkitApiRegister::RegisterAPI(const UString& name) {
  m_timings.try_emplace(name, std::make_unique<APICallTimes>());
}

void ToolkitApiRegister::RegisterIncludeAPI(const UString& name) { m_includes.insert(name); }

void ToolkitApiRegister::Write(const UString& line) { CFI_write_line(m_file, line.view()); }

void ToolkitApiRegister::DumpHeader(const UString& workPartName) {
  if (m_file == 0) {
    const int code = CFI_open_file(m_fileName.c_str(), CFI_ACCESS_APPEND, CFI_TYPE_LOG,
                                   CFI_FORMAT_TEXT, &m_file);
    if (code != 0 || m_file == 0) {
      m_file = 0;
      return;
    }
  }
  CLOCK_start_timer(m_totalTimer);
  date_s now{};
  CLOCK_local_decoded_time(&now);
  const Memory::SMPtr<char> date(CLOCK_format_date_time(now, CLOCK_DATE_ISO, CLOCK_TIME_ISO));
  Write(Format("Name of workpart: %U", workPartName));
  Write(Format("Local date and time: %s", date.get()));
  Write("");
}

void ToolkitApiRegister::StartLog(const UString& apiName) {
  if (m_file == 0 || ++m_depth != 1) return;
  m_currentApi = apiName;
  CLOCK_start_timer(m_callTimer);
  if (m_includes.contains(apiName)) {
    m_pendingLine = Format("Start calling %U ", apiName);
    m_pending = true;
  }
}

void ToolkitApiRegister::DumpLog(const UString& parameter, const UString& label) {
  // An exit whose entry came before the header would take the depth below 0 and hide every later
  // outermost call.
  if (m_file == 0 || m_depth == 0 || --m_depth >= 1) return;
  const CLOCK_timer_values_s reading = ReadAndReset(m_callTimer);
  const auto timing = m_timings.find(m_currentApi);
  if (timing != m_timings.end()) {
    timing->second->cpuTime += reading.cpu_time;
    timing->second->realTime += reading.real_time;
    ++timing->second->calls;
    if (m_pending) {
      m_pendingLine = Format("%-60U[%U] --> Run time: %-10lg [msec] Parameter: %U", m_pendingLine,
                             label, reading.real_time, parameter);
      Write(m_pendingLine);
    }
  }
  // Cleared at every outermost exit, so that the line of an untimed API never reaches a later one.
  m_pending = false;
}

void ToolkitApiRegister::DumpTimes() {
  if (m_file == 0) return;
  const CLOCK_timer_values_s total = ReadAndReset(m_totalTimer);
  constexpr const char* kSeconds = "%-40U%-10lg [sec]";
  constexpr const char* kEnd = "********************* END ************************";
  for (const char* line : {"", "*************** TIME-MEASUREMENT *****************", ""}) {
    Write(line);
  }
  double cpuSum = 0;
  double realSum = 0;
  for (const auto& [name, times] : m_timings) {
    if (times->cpuTime > 0) Write(Format(kSeconds, name, times->cpuTime));
    cpuSum += times->cpuTime;
    realSum += times->realTime;
    times->cpuTime = 0;
    times->realTime = 0;
  }
  Write("");
  Write(Format(kSeconds, "API total cpu time:", cpuSum));
  Write(Format(kSeconds, "API total real time:", realSum));
  Write("");
  Write(Format(kSeconds, "Vyrn total cpu time:", total.cpu_time));
  Write(Format(kSeconds, "Vyrn total real time:", total.real_time));
  for (const char* line :
       {"", kEnd, "", "", "************ Number of Function calls *************", ""}) {
    Write(line);
  }
  for (const auto& [name, times] : m_timings) {
    // The count is written whole, whatever its size.
    if (times->calls > 0) Write(Format("%-40U%-10u", name, times->calls));
    times->calls = 0;
  }
  for (const char* line : {"", kEnd, "", ""}) Write(line);
  CFI_close_file(&m_file, CFI_CLOSE_KEEP);
  m_file = 0;
  CLOCK_reset_timer(m_callTimer);
  // A call still open is forgotten with its depth, and so is its line: written later, it would
  // stand under the name of another API.
  m_depth = 0;
  m_pending = false;
}

ToolkitAPIData& GetApiDebugData() {
  static ToolkitAPIData* data = [] {
    auto* made = new ToolkitAPIData;
    InitializeAPILog(*made);
    return made;
  }();
  return *data;
}

void InitializeAPILog(ToolkitAPIData& data) {
  for (const char* toolkit : kToolkits) {
    const ApiMap* apis = FindApiMap(toolkit);
    if (apis == nullptr) continue;
    std::vector<UString>& names = *data.GetAPIVector(toolkit);
    names.clear();
    for (const auto& [level, name] : *apis) names.push_back(name);
    SortApiNames(names);
  }
  for (const char* toolkit : kToolkits) {
    data.SetAPILogLevel(toolkit, IPW_ENGINE_ask_log_state());
    data.SetAPILogStatus(toolkit, IPW_ENGINE_ask_log_state());
  }
  data.SetAPILogName("YVTK", LogNameFrom("YVADE_LOG_API"));
  data.SetAPILogName("QRMTK", LogNameFrom("QRM_LOG_API"));
  data.SetGougeCheckerType(GOUGE_CHECK_ENGINE_ask_checker_type());
  data.SetFringePlotMergeType(FRINGEPLOT_MERGE_ENGINE_ask_merge_type());
  data.SetRGEScale(IPW_ENGINE_ask_box_scale());
  data.SetCollPairDump(COLLISION_CHECK_ENGINE_ask_log_state());
  const char* journalDir = QRMTK_DEBUG_GetJournalDir();
  data.SetJournalFolder(journalDir != nullptr ? journalDir : "");
  data.SetJournal(QRMTK_DEBUG_DoJournaling());
  data.SetFrlDump(QRMTK_DEBUG_DoFrlDump());
}

void ResetAPILogData(ToolkitAPIData& data) {
  for (const char* toolkit : kToolkits) {
    data.SetAPILogLevel(toolkit, kDefaultLogState);
    data.SetAPILogStatus(toolkit, kDefaultLogState);
    data.SetAPILogName(toolkit, "");
  }
  data.SetJournalFolder("");
  data.SetGougeCheckerType(kDefaultCheckerType);
  data.SetFringePlotMergeType(kDefaultMergeType);
  data.SetRGEScale(kDefaultBoxScale);
  data.SetCollPairDump(kDefaultCollisionLogState);
  data.SetJournal(false);
  data.SetFrlDump(false);
}

void RegisterAPIMap(const UString& toolkit, ApiMap* apiByLevel) {
  ApiMaps().try_emplace(toolkit, apiByLevel);
}

void API_RegisterLogLevel(const UString& toolkit, const UString& level,
                          std::vector<UString>& apiList) {
  const ApiMap* apis = FindApiMap(toolkit);
  if (apis == nullptr) return;
  apiList.clear();
  const auto [first, last] = apis->equal_range(level);
  for (auto api = first; api != last; ++api) apiList.push_back(api->second);
  SortApiNames(apiList);
}

void CreateAPIDump(const UString& dumpName, const UString& fileName,
                   const std::vector<UString>& apiNames,
                   const std::vector<UString>& includeApiNames) {
  if (Dumps().contains(dumpName)) return;
  auto dump = std::make_unique<ToolkitApiRegister>(fileName);
  for (const UString& name : apiNames) dump->RegisterAPI(name);
  for (const UString& name : includeApiNames) {
    dump->RegisterAPI(name);
    dump->RegisterIncludeAPI(name);
  }
  Dumps().emplace(dumpName, std::move(dump));
}

ToolkitApiRegister* GetAPIDump(const UString& dumpName) {
  const auto found = Dumps().find(dumpName);
  return found != Dumps().end() ? found->second.get() : nullptr;
}

void ReleaseAPIDump(const UString& dumpName) { Dumps().erase(dumpName); }

void WriteHeader(const UString& dumpName, const UString& workPartName) {
  if (ToolkitApiRegister* dump = GetAPIDump(dumpName)) dump->DumpHeader(workPartName);
}

void CloseAPILog(const UString& dumpName) {
  if (ToolkitApiRegister* dump = GetAPIDump(dumpName)) dump->DumpTimes();
}

}  // namespace Zanth::Log
