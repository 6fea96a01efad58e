// One item of discovery content: a tip, a topic to explore, an on-boarding lesson, a highlight or
// an event. It holds the texts and media of one package of the content repository, the rules that
// trigger it when the application fires events, the user's state of it, which the user profile
// keeps from run to run, and a priority that orders the discovery feed.
//
//   auto content = std::make_shared<DiscoveryContent>("Tips.HoleWizard");  // reads the user's
//   state content->LoadContent(repositoryContent);  // texts, media and the rules of its rule file
//   DiscoveryManager::GetInstance()->AddContent(content);
//
// A content listens for events, its rules registered with the rule manager, only while it is
// switched on with SetEventsActive; a rule that triggers it switches it off again. The plain
// records carry the data to the UI. Everything belongs to the UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "korv/event_source.h"
#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vaziver/discovery_rule.h"

namespace Zanth::ContentManager::Repository {
class IContent;
class IVariantContent;
}  // namespace Zanth::ContentManager::Repository

namespace Zanth::Vaziver::Discovery {

/// The user's state of a content; its number is what the profile stores.
enum class DiscoveryState : std::int32_t {
  Inactive = 0,
  New = 1,
  Normal = 2,
  Followed = 3,
  Dismissed = 4,
  Suppressed = 5,
};

enum class DiscoveryCategory : std::int32_t {
  None = 0,
  Tip = 1,
  Explore = 2,
  Onboarding = 3,
  Highlight = 4,
  Event = 5,
};

/// Texts on the library's allocator.
using DiscoveryText = std::basic_string<char, std::char_traits<char>, Memory::SMAlloc<char>>;

/// The short presentation of a content.
struct QELUTILS_API CueData {
  virtual ~CueData() = default;
  DiscoveryText title;
  DiscoveryText description;
  DiscoveryText icon;
};

/// One item of the detail page.
struct QELUTILS_API PageContentData {
  virtual ~PageContentData() = default;
  DiscoveryText title;
  DiscoveryText image;
  DiscoveryText video;
  DiscoveryText audio;
};

/// One more-information link.
struct QELUTILS_API MoreInfoData {
  virtual ~MoreInfoData() = default;
  DiscoveryText title;
  DiscoveryText icon;
  DiscoveryText link;
};

struct QELUTILS_API PageData {
  virtual ~PageData() = default;
  std::vector<PageContentData> pageContents;
  std::vector<MoreInfoData> moreInfo;
};

struct QELUTILS_API DiscoveryContentData {
  virtual ~DiscoveryContentData() = default;
  DiscoveryText id;
  DiscoveryState state = DiscoveryState::Inactive;
  DiscoveryText category;  ///< As the repository wrote it.
  std::int32_t mostRecentActivatedDateTime = 0;
  bool bookmarked = false;
  CueData cue;
  PageData page;
};

struct QELUTILS_API DiscoveryContentVectorData {
  virtual ~DiscoveryContentVectorData() = default;
  std::vector<DiscoveryContentData> contents;
};

class DiscoveryContent;

/// Fired with the content and the display flag when a content's activity or display changes.
using DiscoveryContentUpdateEvent = System::EventSource<void(DiscoveryContent*, bool)>;

/// Times are seconds of local time from the start of 2000; session counts are the application
/// sessions of the user. A content must be held by a SharedPtr for its rules to act on it: they
/// keep it alive while they run, and answer false once it is gone.
class QELUTILS_API DiscoveryContent : public std::enable_shared_from_this<DiscoveryContent>,
                                      public Memory::Allocated {
 public:
  /// Reads the user's state of `id`.
  explicit DiscoveryContent(const UString& id);
  /// Reads the user's state of the empty id, then loads the variant's default content; the content
  /// keeps the empty id.
  explicit DiscoveryContent(
      const Memory::SharedPtr<ContentManager::Repository::IVariantContent>& variant);
  /// The copy shares the rule objects of `other` and takes over its listening flag; the rules
  /// still act on `other`. Deregistering them, also by destroying the copy, deregisters them for
  /// `other` too.
  DiscoveryContent(const DiscoveryContent& other);
  DiscoveryContent& operator=(const DiscoveryContent& other);
  /// Deregisters every rule.
  virtual ~DiscoveryContent();

  /// Fills the content from one repository content: synonyms, category, cue, page and rules. A
  /// content without rules that is no tip becomes New when it is Inactive.
  void LoadContent(Memory::SharedPtr<ContentManager::Repository::IContent> content);

  UString GetId() const { return UString(m_data.id.c_str()); }
  UString GetTitle() const { return UString(m_data.cue.title.c_str()); }
  UString GetDescription() const { return UString(m_data.cue.description.c_str()); }
  UString GetIcon() const { return UString(m_data.cue.icon.c_str()); }
  void SetTitle(const UString& title) { m_data.cue.title = title.c_str(); }
  void SetDescription(const UString& description) { m_data.cue.description = description.c_str(); }
  void SetIcon(const UString& icon) { m_data.cue.icon = icon.c_str(); }

  const DiscoveryContentData& GetData() const { return m_data; }
  DiscoveryState GetDiscoveryState() const { return m_data.state; }
  bool IsActiveState() const;
  bool IsBookmarked() const { return m_data.bookmarked; }
  bool IsDismissed() const { return m_dismissed; }
  /// Valid after CalculatePriority.
  int GetPriority() const { return m_priority; }
  DiscoveryCategory GetCategory() const { return m_category; }
  void SetCategory(DiscoveryCategory category) { m_category = category; }
  bool AreEventsActive() const { return m_eventsActive; }
  const std::vector<Memory::SharedPtr<IRule>>& GetRules() const { return m_eventHandlers; }
  const std::vector<UString>& GetSynonyms() const { return m_synonyms; }

  int GetFirstActivatedDateTime() const { return m_firstActivatedDateTime; }
  int GetFirstActivatedSessionCount() const { return m_firstActivatedSessionCount; }
  int GetMostRecentActivatedDateTime() const { return m_data.mostRecentActivatedDateTime; }
  int GetMostRecentActivatedSessionCount() const { return m_mostRecentActivatedSessionCount; }
  int GetCurrentStateDateTime() const { return m_currentStateDateTime; }
  int GetCurrentStateSessionCount() const { return m_currentStateSessionCount; }
  int GetNumTimesTriggered() const { return m_numTimesTriggered; }

  /// Appends, lower-cased, the title and description, then every title of the page and every
  /// synonym that is not empty. Answers true.
  bool GetSearchProperties(std::vector<UString>& properties) const;

  /// The user events that the discovery pages may report, from "UserEvent:Rule:Triggered" on.
  static const std::vector<UString>& GetSupportedUserEvents();
  /// One event for the process, fired on a copy of its handlers.
  static DiscoveryContentUpdateEvent& GetContentUpdateEvent();

  /// Stores the state and stamps it; New also stamps the activation. Suppressed stops listening.
  /// The content-update event fires when the content becomes active or inactive.
  void UpdateState(DiscoveryState state);
  /// The UI shows the content: it becomes Followed and stops listening.
  void Display(bool flag);
  /// A rule triggers the content: it becomes New, once more triggered, and stops listening.
  void TriggerAction(Memory::SharedPtr<IEvent> event, Memory::SharedPtr<IRule> rule);
  /// What the user did on a discovery page.
  void RespondUserEvent(const UString& eventId, const UString& value);
  void UpdateBookmark(bool bookmarked);
  /// The category's weight and the state's, and a bonus for three on-boarding lessons.
  void CalculatePriority();

  /// Reads the user's state; nothing without a user profile. A New content that has waited long
  /// enough in that state becomes Normal.
  void LoadUserProfileData();
  /// Writes the nine values of the user's state with one commit; nothing without a user profile.
  void SaveUserProfileData() const;

  /// A rule already there is reported as an assertion and refused.
  void AddRule(Memory::SharedPtr<IRule> rule);
  /// A rule that is not there is ignored.
  void RemoveRule(Memory::SharedPtr<IRule> rule);
  /// Registers or deregisters every rule when the flag changes.
  void SetEventsActive(bool active);

  /// Where the rules of this content find it while it lives; area-private.
  struct Link {
    DiscoveryContent* content;
  };
  const std::shared_ptr<Link>& GetLink() const { return m_link; }

 private:
  void LoadRulesFromFile(const UString& path);
  void FireContentUpdate(bool flag);
  void Stamp(bool firstActivation, bool activation);

  DiscoveryCategory m_category = DiscoveryCategory::None;
  bool m_eventsActive = false;
  std::vector<Memory::SharedPtr<IRule>> m_eventHandlers;
  std::int32_t m_firstActivatedDateTime = 0;
  std::int32_t m_firstActivatedSessionCount = 0;
  std::int32_t m_mostRecentActivatedSessionCount = 0;
  std::int32_t m_currentStateDateTime = 0;
  std::int32_t m_currentStateSessionCount = 0;
  std::int32_t m_numTimesTriggered = 0;
  bool m_dismissed = false;
  DiscoveryContentData m_data;
  std::vector<UString> m_synonyms;
  std::int32_t m_priority = 0;
  std::shared_ptr<Link> m_link = std::make_shared<Link>(Link{this});
};

}  // namespace Zanth::Vaziver::Discovery
