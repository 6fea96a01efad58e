#include <limits>

#include "korv/error.h"
#include "korv/product.h"
#include "korv/user_profile.h"
#include "qelutils/app/usage_data.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "System_UserProfile_UsageDataUtilities";

namespace Zanth::System::UserProfile {

UsageDataUtilities& UsageDataUtilities::GetInstance() {
  static auto* instance = new UsageDataUtilities;
  return *instance;
}

UsageDataUtilities::UsageDataUtilities() {
  const UString delimiter = UserProfile::GetDelimiter();
  const int release = VersionInformation::GetInstance().GetReleaseVersion();
  m_generalPrefix = Format("Usage%USession%UGeneral%U", delimiter, delimiter, delimiter);
  m_releasePrefix =
      Format("Usage%USession%URelease%U%d%U", delimiter, delimiter, delimiter, release, delimiter);
  Initialize();
}

void UsageDataUtilities::Initialize() const {
  date_s date;
  CLOCK_gmt_decoded_time(&date);
  const CLOCK_time64_t now = CLOCK_date_to_time64(date);
  if (Error::Never(now == std::numeric_limits<CLOCK_time64_t>::min(),
                   "currentGmtTime == ((std::numeric_limits<CLOCK_time64_t>::min)())", kSourceName,
                   __LINE__)) {
    return;
  }
  UserProfile* profile = UserProfile::GetInstance();
  if (profile == nullptr) return;
  // In one transaction, so that sessions that start together are each counted.
  profile->InTransaction([&] {
    for (const UString& prefix : {m_generalPrefix, m_releasePrefix}) {
      profile->SetInt64(prefix + m_usageCount, std::int64_t{SessionsCount(prefix)} + 1);
      if (!profile->GetInt64(prefix + m_initialUsage))
        profile->SetInt64(prefix + m_initialUsage, now);
      profile->SetInt64(prefix + m_lastUsage, now);
    }
  });
}

int UsageDataUtilities::SessionsCount(const UString& prefix) const {
  const UserProfile* profile = UserProfile::GetInstance();
  return profile != nullptr ? profile->GetInt(prefix + m_usageCount).value_or(0) : 0;
}

CLOCK_time64_t UsageDataUtilities::UsageDuration(const UString& prefix) const {
  const UserProfile* profile = UserProfile::GetInstance();
  if (profile == nullptr) return 0;
  // Unsigned, so that no stored values can make the difference overflow.
  const std::uint64_t last = profile->GetInt64(prefix + m_lastUsage).value_or(0);
  const std::uint64_t initial = profile->GetInt64(prefix + m_initialUsage).value_or(0);
  return static_cast<CLOCK_time64_t>(last - initial);
}

}  // namespace Zanth::System::UserProfile
