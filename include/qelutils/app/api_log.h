// The API log of the computation toolkits: timing of their API calls, a log file of chosen calls,
// and a summary of the times; and the log settings of the toolkits "YVTK" and "QRMTK".
//
//   using namespace Zanth::Log;
//   CreateAPIDump("collision", "/tmp/collision_api", {"CheckPair"}, {"Collide"});
//   WriteHeader("collision", "bracket.prt");     // opens the file and starts the total timer
//   ToolkitApiRegister* dump = GetAPIDump("collision");
//   dump->StartLog("Collide");                   // on entry to an API function
//   dump->DumpLog("tolerance=0.01", "Collide");  // on its exit: one line for an included API
//   CloseAPILog("collision");                    // the time summary; the file is closed
//
// Only outermost calls are timed and counted: a toolkit's API that calls another of its APIs
// counts once. The file is opened for appending, so each header starts a log behind the earlier
// ones. Times are the platform timer's seconds. Nothing here is locked: it belongs to the thread
// that runs the toolkits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/app/engine_switches.h"
#include "qelutils/export.h"

struct CLOCK_timer_s;

namespace Zanth {

template <class Key, class Value, class Compare = std::less<Key>>
using multimap = std::multimap<Key, Value, Compare, Memory::SMAlloc<std::pair<const Key, Value>>>;

}  // namespace Zanth

namespace Zanth::Log {

/// The order of API names and toolkit names: collation.
struct UStringLess {
  bool operator()(const UString& a, const UString& b) const { return a.collate(b) < 0; }
};

/// The API names of a toolkit by log-level text, owned by the toolkit that registers it.
using ApiMap = Zanth::multimap<UString, UString, UStringLess>;

/// The log settings of one toolkit.
struct ToolkitAPIEntry {
  std::vector<UString> apiNames;
  std::vector<UString> customApiNames;
  UString logName;
  std::int32_t logLevel = 0;
  std::int32_t logStatus = 0;
};

/// The settings of the toolkits and engines. The per-toolkit calls do nothing, or answer 0 or
/// null, for a toolkit other than "YVTK" and "QRMTK".
class QELUTILS_API ToolkitAPIData {
 public:
  ToolkitAPIData();

  std::vector<UString>* GetAPIVector(const UString& toolkit);
  std::vector<UString>* GetAPICustomVector(const UString& toolkit);
  const UString* GetAPILogName(const UString& toolkit) const;
  void SetAPILogName(const UString& toolkit, const UString& name);
  std::int32_t GetAPILogLevel(const UString& toolkit) const;
  void SetAPILogLevel(const UString& toolkit, std::int32_t level);
  std::int32_t GetAPILogStatus(const UString& toolkit) const;
  void SetAPILogStatus(const UString& toolkit, std::int32_t status);

  OPR_check_types_t GetGougeCheckerType() const { return m_gougeCheckerType; }
  void SetGougeCheckerType(OPR_check_types_t type) { m_gougeCheckerType = type; }
  YVTK_MergeType_e GetFringePlotMergeType() const { return m_mergeType; }
  void SetFringePlotMergeType(YVTK_MergeType_e type) { m_mergeType = type; }
  double GetRGEScale() const { return m_rgeScale; }
  void SetRGEScale(double scale) { m_rgeScale = scale; }
  std::int32_t GetCollPairDump() const { return m_collPairDump; }
  void SetCollPairDump(std::int32_t dump) { m_collPairDump = dump; }
  const UString& GetCollPairFolder() const { return m_collPairFolder; }
  void SetCollPairFolder(const UString& folder) { m_collPairFolder = folder; }
  const UString& GetJournalFolder() const { return m_journalFolder; }
  void SetJournalFolder(const UString& folder) { m_journalFolder = folder; }
  bool IsJournal() const { return m_journal; }
  void SetJournal(bool journal) { m_journal = journal; }
  bool IsFrlDump() const { return m_frlDump; }
  void SetFrlDump(bool dump) { m_frlDump = dump; }

 private:
  ToolkitAPIEntry* Find(const UString& toolkit);
  const ToolkitAPIEntry* Find(const UString& toolkit) const;

  std::map<UString, std::unique_ptr<ToolkitAPIEntry>, UStringLess> m_toolkits;
  OPR_check_types_t m_gougeCheckerType{};
  YVTK_MergeType_e m_mergeType{};
  double m_rgeScale = 1.0;
  std::int32_t m_collPairDump = 0;
  UString m_collPairFolder;
  UString m_journalFolder;
  bool m_journal = false;
  bool m_frlDump = false;
};

/// The timing record of one API.
struct APICallTimes {
  double realTime = 0;
  double cpuTime = 0;
  std::uint64_t calls = 0;
};

/// One API dump: the APIs that it times, those whose calls it writes, and its log file.
class QELUTILS_API ToolkitApiRegister {
 public:
  explicit ToolkitApiRegister(const UString& fileName);
  ToolkitApiRegister(const ToolkitApiRegister&) = delete;
  ToolkitApiRegister& operator=(const ToolkitApiRegister&) = delete;
  /// Closes an open log file, without the summary.
  ~ToolkitApiRegister();

  /// Times the API; one that is timed already keeps its record.
  void RegisterAPI(const UString& name);
  /// Writes the API's calls; only those of a timed API reach the file.
  void RegisterIncludeAPI(const UString& name);

  /// Opens the file unless it is open, starts the total timer and writes the header. When the
  /// file cannot be opened, nothing happens, and the calls below do nothing until a later header.
  void DumpHeader(const UString& workPartName);
  /// On entry to an API function.
  void StartLog(const UString& apiName);
  /// On exit from it; an outermost included API writes one line with its time, `label` and
  /// `parameter`. An exit without an entry since the header is ignored.
  void DumpLog(const UString& parameter, const UString& label);
  /// Writes the summary of times and counts, sets them to 0 and closes the file. A call still open
  /// is forgotten: its exit writes nothing.
  void DumpTimes();

 private:
  void Write(const UString& line);

  std::set<UString> m_includes;
  std::map<UString, std::unique_ptr<APICallTimes>, UStringLess> m_timings;
  CLOCK_timer_s* m_callTimer;
  CLOCK_timer_s* m_totalTimer;
  bool m_pending = false;
  UString m_pendingLine;
  UString m_fileName;
  std::int32_t m_file = 0;
  UString m_currentApi;
  std::int32_t m_depth = 0;
};

/// The settings of the toolkits, made and initialised by InitializeAPILog at the first call.
QELUTILS_API ToolkitAPIData& GetApiDebugData();
/// Fills the settings from the registered API maps, the engine switches and the variables
/// YVADE_LOG_API and QRM_LOG_API.
QELUTILS_API void InitializeAPILog(ToolkitAPIData& data);
/// Gives the settings their values at load; the collision-pair folder stays.
QELUTILS_API void ResetAPILogData(ToolkitAPIData& data);

/// Registers the toolkit's API map, which the caller owns and keeps; the first one stays.
QELUTILS_API void RegisterAPIMap(const UString& toolkit, ApiMap* apiByLevel);
/// For a registered toolkit, `apiList` becomes the sorted API names of `level`; otherwise it stays.
QELUTILS_API void API_RegisterLogLevel(const UString& toolkit, const UString& level,
                                       std::vector<UString>& apiList);

/// Makes a dump unless there is one of that name: every API of both lists is timed, and those of
/// `includeApiNames` are written too.
QELUTILS_API void CreateAPIDump(const UString& dumpName, const UString& fileName,
                                const std::vector<UString>& apiNames,
                                const std::vector<UString>& includeApiNames);
/// The dump, or null.
QELUTILS_API ToolkitApiRegister* GetAPIDump(const UString& dumpName);
/// Destroys the dump; an open file is closed without the summary.
QELUTILS_API void ReleaseAPIDump(const UString& dumpName);
/// DumpHeader and DumpTimes of the dump of that name; nothing for an unknown one.
QELUTILS_API void WriteHeader(const UString& dumpName, const UString& workPartName);
QELUTILS_API void CloseAPILog(const UString& dumpName);

}  // namespace Zanth::Log
