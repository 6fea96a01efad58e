// The owner of all discovery content of a run. It builds one content for each package of the
// content repository's discovery template, keeps the tips apart, chooses a tip of the day, answers
// the sorted feed and the global search, and reports what users do with the contents.
//
//   DiscoveryManager* manager = DiscoveryManager::GetInstance();  // needs the "EVTProcs" table
//   manager->Init();                        // asks "libdravel" for the content repository
//   for (const auto& [id, content] : manager->GetDiscoveryContentData()) Show(*content);
//
// There is no repository in this library: the application's content library offers an
// IRepositoryBuilder (korv/content_repository.h) under the name "libdravel". Without it discovery
// stays empty, and contents can still be added one by one. Everything belongs to the UI thread.
#pragma once

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "korv/content_repository.h"
#include "korv/event_source.h"
#include "qelutils/vaziver/discovery_content.h"
#include "qelutils/vaziver/search.h"

struct EVT_registered_timeout_s;

namespace Zanth::Vaziver::Discovery {

/// What users do with discovery content, for the usage analytics: the category "Customer Self
/// Service Discovery" with the texts "Content ID", "Event ID" and "Value".
class QELUTILS_API Analytics {
 public:
  Analytics();
  virtual ~Analytics() = default;

  /// Each text is held once.
  void AddWebContentToWhitelist(const UString& contentId);
  void AddWebEventToWhitelist(const UString& eventId);

  /// Sends a record when both ids are given; an empty value is sent as "No Value".
  void LogEvent(const UString& contentId, const UString& eventId, const UString& value);
  /// Sends through LogEvent only for a whitelisted content and event, and each pair, whatever its
  /// letter case, only once in a run.
  void LogWebEvent(const UString& contentId, const UString& eventId, const UString& value);

 private:
  bool CheckEventLoggedMap(const UString& contentId, const UString& eventId);
  void LogEventDataToAnalytics(const UString& contentId, const UString& eventId,
                               const UString& value);

  using EventIds = std::map<UString, bool, UString::BytewiseComparatorNoCase>;
  std::map<UString, EventIds, UString::BytewiseComparatorNoCase> m_loggedEvents;
  std::vector<UString> m_contentWhitelist;
  std::unordered_set<UString> m_contentWhitelisted;  ///< The same, for a quick test.
  std::vector<UString> m_webEventWhitelist;
};

/// A content and what the global search matched in it.
using DiscoverySearchResult = std::pair<Memory::SharedPtr<DiscoveryContent>,
                                        Memory::SharedPtr<GlobalSearch::PropertiesTextMatchHolder>>;

class QELUTILS_API DiscoveryManager {
 public:
  using ContentMap = std::unordered_map<UString, Memory::SharedPtr<DiscoveryContent>>;
  using FeedEntry = std::pair<UString, Memory::SharedPtr<DiscoveryContent>>;

  /// Made on first use and kept for the run. Making it adds a timeout of 24 hours, which changes
  /// the tip of the day once; when the event loop cannot take it the error travels on and no
  /// manager is made.
  static DiscoveryManager* GetInstance();
  /// Starts loading, once, when the manager exists.
  static void Init();
  /// Empties the contents and tips and loads them again; makes the manager when there is none.
  static void Reload();
  /// Sets an application repository whose packages replace the content repository's, and reloads.
  static void SetPackageRepository(
      Memory::SharedPtr<ContentManager::Repository::IPackageRepository> repository);
  /// Fired after the timeout has chosen a new tip of the day.
  static System::EventSource<void()>& GetFeedUpdateEvent();
  /// The timeout's callback; answers 0, so that it runs once.
  static unsigned UpdateTimeoutCb(void* clientData);

  bool DiscoveryContentLoaded() const { return m_loadState == kLoaded; }
  Analytics& GetAnalytics() { return m_analytics; }

  /// A content whose id is known already is not added.
  void AddContent(Memory::SharedPtr<DiscoveryContent> content);
  void RemoveContent(const UString& id);
  /// Among the contents, then among the tips; null when there is none.
  Memory::SharedPtr<DiscoveryContent> GetDiscoveryContent(const UString& id) const;
  /// Bookmarked tips and tips of the day, then the active contents, the most recently activated
  /// first and, at equal times, the higher priority first.
  std::vector<FeedEntry> GetDiscoveryContentData();
  /// Whether a content, tips aside, is New.
  bool HasNewDiscoveryContent() const;

  void AddToTipsOfTheDay(Memory::SharedPtr<DiscoveryContent> content);
  void RemoveFromTipsOfTheDay(const UString& id);
  const std::vector<Memory::SharedPtr<DiscoveryContent>>& GetTipsOfTheDay() const {
    return m_tipsOfTheDay;
  }
  /// Chooses a tip when there is none yet; otherwise makes the first one Inactive.
  void RedisplayTipOfTheDay();

  /// Hands the user's event to the content of that id among the contents and among the tips.
  void RespondUserEvent(const UString& contentId, const UString& eventId, const UString& value);
  /// Appends every tip and content that the matcher finds; "@dictionary" takes all of them.
  void SearchContent(Memory::SharedPtr<GlobalSearch::IGenericTextMatcher> matcher,
                     std::vector<DiscoverySearchResult>* results);

  void UpdateTimeout();

  virtual ~DiscoveryManager();

 private:
  static constexpr int kNotLoaded = 0;
  static constexpr int kLoadRequested = 1;
  static constexpr int kLoaded = 2;

  DiscoveryManager();
  void LoadAllContentAsync();
  void LoadAllContent();
  void LoadPackage(const ContentManager::Repository::IPackage& package);
  void Insert(Memory::SharedPtr<DiscoveryContent> content);
  void ChooseRandomTip();

  EVT_registered_timeout_s* m_timeout = nullptr;
  Memory::SharedPtr<ContentManager::Repository::IPackageRepository> m_packageRepository;
  Memory::SharedPtr<ContentManager::Repository::IContentRepository> m_contentRepository;
  ContentMap m_contents;
  ContentMap m_tips;
  std::vector<Memory::SharedPtr<DiscoveryContent>> m_tipsOfTheDay;
  Analytics m_analytics;
  int m_loadState = kNotLoaded;
  ContentManager::Repository::IRepositoryBuilder* m_builder = nullptr;
  bool m_builderAsked = false;
};

}  // namespace Zanth::Vaziver::Discovery
