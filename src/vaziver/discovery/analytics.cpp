#include <algorithm>

#include "discovery/debug_tokens.h"
#include "kog/analytics.h"
#include "korv/debug.h"
#include "korv/log.h"
#include "qelutils/vaziver/discovery_manager.h"

namespace Zanth::Vaziver::Discovery {

namespace {

constexpr const char* kRecordName = "Customer Self Service Discovery";
constexpr int kRecordKind = 2;

}  // namespace

Analytics::Analytics() {
  AddWebContentToWhitelist("Discovery:Highlights:Tips");
  AddWebContentToWhitelist("Discovery:Highlights:Topics");
}

// Every loaded content joins this list, so the test for a duplicate must not walk it.
void Analytics::AddWebContentToWhitelist(const UString& contentId) {
  if (m_contentWhitelisted.insert(contentId).second) m_contentWhitelist.push_back(contentId);
}

void Analytics::AddWebEventToWhitelist(const UString& eventId) {
  if (std::find(m_webEventWhitelist.begin(), m_webEventWhitelist.end(), eventId) ==
      m_webEventWhitelist.end()) {
    m_webEventWhitelist.push_back(eventId);
  }
}

void Analytics::LogEvent(const UString& contentId, const UString& eventId, const UString& value) {
  if (contentId.empty() || eventId.empty()) return;
  LogEventDataToAnalytics(contentId, eventId, value.empty() ? UString("No Value") : value);
}

void Analytics::LogWebEvent(const UString& contentId, const UString& eventId,
                            const UString& value) {
  if (!m_contentWhitelisted.contains(contentId)) return;
  if (std::find(m_webEventWhitelist.begin(), m_webEventWhitelist.end(), eventId) ==
      m_webEventWhitelist.end()) {
    return;
  }
  if (CheckEventLoggedMap(contentId, eventId)) return;
  LogEvent(contentId, eventId, value);
}

// Answers whether the pair was logged before, and remembers it from now on.
bool Analytics::CheckEventLoggedMap(const UString& contentId, const UString& eventId) {
  if (contentId.empty() || eventId.empty()) return true;
  return !m_loggedEvents[contentId].emplace(eventId, true).second;
}

void Analytics::LogEventDataToAnalytics(const UString& contentId, const UString& eventId,
                                        const UString& value) {
  if (RDEBUG_is_on(kAnalyticsToken)) {
    ERROR_lprintf("CSS Content Debug : Content ID=%s; Event ID=%s; Value=%s; Count=%s\n", contentId,
                  eventId, value, "1");
  }
  KOG::IAnalytics::GetAnalytics()
      .CreateRecord(kRecordName, kRecordKind)
      .Add("Content ID", contentId)
      .Add("Event ID", eventId)
      .Add("Value", value);
}

}  // namespace Zanth::Vaziver::Discovery
