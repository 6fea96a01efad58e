// The voluntary usage-data programme, and the user's own session counters.
//
// With the user's consent the application records how it is used, and on what hardware, in the
// recorder of kog/analytics.h, which keeps it on this machine. All of it belongs to the UI thread.
#pragma once

#include "korv/clock.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

/// Takes consent from the preference "Vyrn_Veltrane" and sets the recorder up. The first time that
/// a user takes part, and if "Vyrn_VeltraneMessage" allows, it shows the programme's notice through
/// the information dialog; that chance passes even when no dialog hook is installed yet.
QELUTILS_API void BI_initialize();

/// Starts the two graphics lists, with the screen's resolution and the display drivers' versions.
QELUTILS_API void BI_begin_graphics_info();
/// Adds a text to "GraphicsInformation"; no effect outside a begin and its end.
QELUTILS_API void BI_add_graphics_item(const char* text);
/// Records "DisplayDeviceDriverVersions" and "GraphicsInformation".
QELUTILS_API void BI_end_graphics_info();

/// Records the process's memory peaks as "MEMORY".
QELUTILS_API void BI_report_memory_values();

namespace Zanth::System::UserProfile {

/// How often and since when this user has run the application: in all, and in this release. The
/// figures lie in the user's own profile, and do not depend on consent.
class QELUTILS_API UsageDataUtilities {
 public:
  /// The first call counts this session. The instance lives for the run.
  static UsageDataUtilities& GetInstance();

  /// 0 when the profile has no count.
  int GetGeneralSessionsCount() const { return SessionsCount(m_generalPrefix); }
  int GetReleaseSessionsCount() const { return SessionsCount(m_releasePrefix); }

  /// The seconds from the start of the first session to that of the last.
  CLOCK_time64_t GetGeneralUsageDuration() const { return UsageDuration(m_generalPrefix); }
  CLOCK_time64_t GetReleaseUsageDuration() const { return UsageDuration(m_releasePrefix); }

 private:
  UsageDataUtilities();

  void Initialize() const;
  int SessionsCount(const UString& prefix) const;
  CLOCK_time64_t UsageDuration(const UString& prefix) const;

  UString m_generalPrefix;
  UString m_releasePrefix;
  UString m_usageCount = "Usage Count";
  UString m_initialUsage = "Initial Usage";
  UString m_lastUsage = "Last Usage";
};

}  // namespace Zanth::System::UserProfile
