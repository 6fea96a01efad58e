// The recorder of usage data. It keeps what it is given in memory, where the host can read it:
// nothing is written to a file, and nothing leaves the machine. Without consent, which is off at
// start, it keeps nothing and runs no callback. It belongs to the UI thread.
//
//   IAnalytics& analytics = IAnalytics::GetAnalytics();
//   analytics.CreateRecord("MEMORY", 2).Add("Peak Working Set Size", peak);
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "kog/export.h"
#include "korv/log.h"
#include "korv/ustring.h"

namespace Zanth::KOG {

struct AnalyticsRecord {
  using Value = std::variant<double, UString>;

  AnalyticsRecord& Add(UString property, Value value) {
    properties.emplace_back(std::move(property), std::move(value));
    return *this;
  }

  UString name;
  int kind = 0;  ///< The caller's; it is kept without being read.
  std::vector<std::pair<UString, Value>> properties;
};

struct AnalyticsList {
  UString name;
  int kind = 0;
  std::vector<UString> items;
};

class KOG_API IAnalytics {
 public:
  /// A list that is being filled.
  using ListHandle = std::shared_ptr<AnalyticsList>;

  static IAnalytics& GetAnalytics();

  virtual ~IAnalytics() = default;

  /// Withdrawing consent also forgets everything that was recorded.
  virtual void SetConsent(bool consent) = 0;
  virtual bool HasConsent() const = 0;

  /// `callback` records something when the host calls RunCallbacks. It replaces one of that name.
  virtual void RegisterCallback(const UString& name, std::function<void()> callback) = 0;

  virtual ListHandle CreateList() = 0;
  virtual void AddToList(const ListHandle& list, const UString& text) = 0;
  /// Keeps a copy of the list as it is now.
  virtual void RecordList(const UString& name, const ListHandle& list, int kind) = 0;

  /// A new record, to be filled at once: the reference lasts until the next call of the recorder.
  virtual AnalyticsRecord& CreateRecord(const UString& name, int kind) = 0;

  /// For the host: runs the callbacks in the order of their registration.
  virtual void RunCallbacks() = 0;
  /// For the host: what has been recorded, oldest first.
  virtual const std::vector<AnalyticsList>& GetLists() const = 0;
  virtual const std::vector<AnalyticsRecord>& GetRecords() const = 0;
};

namespace BI {

/// Counts one use of a programming tool, such as a call of an automation method.
KOG_API void LogProgrammingTools(const UString& name, int kind);
/// Moves the counts into records named "PROGRAMMING_TOOLS", one for each kind.
KOG_API void ReportProgrammingTools();

/// Traces of usage-data collection, switched by the debug token "BI_DEBUG".
struct KOG_API BI_Debug {
  static bool ShouldLog();

  /// Writes one line to the log.
  template <class... Args>
  static void PrintToLogs(const char* format, const Args&... args) {
    ERROR_lprintf("%s\n", Format(format, args...));
  }
};

}  // namespace BI
}  // namespace Zanth::KOG

/// Hears of the start of every automation call.
using KOG_start_cb_t = void (*)(const char* class_name, const char* method_name);

/// Adding a callback again changes nothing.
KOG_API void KOG_add_start_cb(KOG_start_cb_t callback);
/// Announces an automation call to those callbacks.
KOG_API void KOG_run_start_cbs(const char* class_name, const char* method_name);
