#include "qelutils/vaziver/discovery_content.h"

#include <algorithm>
#include <climits>

#include "discovery/debug_tokens.h"
#include "discovery/discovery_clock.h"
#include "korv/content_repository.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_types.h"
#include "korv/search_services.h"
#include "korv/user_profile.h"
#include "qelutils/app/toggles.h"
#include "qelutils/app/usage_data.h"
#include "qelutils/vaziver/console.h"
#include "qelutils/vaziver/discovery_rule_loader.h"
#include "qelutils/vaziver/rule_manager.h"

namespace Zanth::Vaziver::Discovery {

namespace {

constexpr const char* kSourceName = "Vaziver_Discovery_DiscoveryContent";

namespace Repository = ContentManager::Repository;
using System::UserProfile::UsageDataUtilities;
using System::UserProfile::UserProfile;

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;

struct CategoryRow {
  const char* keyword;
  DiscoveryCategory category;
  int weight;
};

// In the order in which a category text is tried.
constexpr CategoryRow kCategories[] = {
    {"onboarding", DiscoveryCategory::Onboarding, 500},
    {"highlight", DiscoveryCategory::Highlight, 100},
    {"tip", DiscoveryCategory::Tip, 300},
    {"explore", DiscoveryCategory::Explore, 200},
    {"event", DiscoveryCategory::Event, 400},
};

DiscoveryCategory CategoryOf(const UString& text) {
  for (const CategoryRow& row : kCategories) {
    if (text.equal_i(row.keyword)) return row.category;
  }
  return DiscoveryCategory::None;
}

int CategoryWeight(DiscoveryCategory category) {
  for (const CategoryRow& row : kCategories) {
    if (row.category == category) return row.weight;
  }
  return 0;
}

// By state, from Inactive to Suppressed; Inactive and Suppressed weigh nothing.
constexpr int kStateWeights[] = {0, 40, 30, 20, 10, 0};

int StateWeight(DiscoveryState state) {
  const auto value = static_cast<std::size_t>(state);
  return value < std::size(kStateWeights) ? kStateWeights[value] : 0;
}

struct OnboardingBonus {
  const char* id;
  int bonus;
};

constexpr OnboardingBonus kOnboardingBonuses[] = {
    {"Onboarding.DesignQuickCourses", 3},
    {"Onboarding.NewUserIntroduction", 2},
    {"Onboarding.NewSketcherIntroduction", 1},
};

// The nine values of the user's state, in the order in which they are saved.
constexpr const char* kCueState = "CueState";
constexpr const char* kBookmarked = "Bookmarked";
constexpr const char* kFirstTime = "FirstEvent:Time";
constexpr const char* kFirstSession = "FirstEvent:SessionNumber";
constexpr const char* kRecentTime = "MostRecent:Time";
constexpr const char* kRecentSession = "MostRecent:SessionNumber";
constexpr const char* kStateTime = "CurrState:Time";
constexpr const char* kStateSession = "CurrState:SessionNumber";
constexpr const char* kCountTriggered = "CountTriggered";

UString ProfileKey(const DiscoveryText& id, const char* name) {
  return UString(id.c_str()).replace_all(".", ":") + ":" + name;
}

int SessionsNow() { return UsageDataUtilities::GetInstance().GetGeneralSessionsCount(); }

UString Text(const Repository::IContent& content, const char* name) {
  return content.GetProperty(name)->GetText();
}

bool IsActive(DiscoveryState state) {
  return state == DiscoveryState::New || state == DiscoveryState::Normal ||
         state == DiscoveryState::Followed;
}

}  // namespace

DiscoveryContent::DiscoveryContent(const UString& id) {
  m_data.id = id.c_str();
  LoadUserProfileData();
}

DiscoveryContent::DiscoveryContent(const Memory::SharedPtr<Repository::IVariantContent>& variant) {
  LoadUserProfileData();
  if (variant) LoadContent(variant->GetContent(""));
}

// A copy has a link of its own: the rules that it shares with `other` still find `other`.
DiscoveryContent::DiscoveryContent(const DiscoveryContent& other)
    : std::enable_shared_from_this<DiscoveryContent>(other) {
  *this = other;
}

DiscoveryContent& DiscoveryContent::operator=(const DiscoveryContent& other) {
  if (this == &other) return *this;
  m_category = other.m_category;
  m_eventsActive = other.m_eventsActive;
  m_eventHandlers = other.m_eventHandlers;
  m_firstActivatedDateTime = other.m_firstActivatedDateTime;
  m_firstActivatedSessionCount = other.m_firstActivatedSessionCount;
  m_mostRecentActivatedSessionCount = other.m_mostRecentActivatedSessionCount;
  m_currentStateDateTime = other.m_currentStateDateTime;
  m_currentStateSessionCount = other.m_currentStateSessionCount;
  m_numTimesTriggered = other.m_numTimesTriggered;
  m_dismissed = other.m_dismissed;
  m_data = other.m_data;
  m_synonyms = other.m_synonyms;
  m_priority = other.m_priority;
  return *this;
}

DiscoveryContent::~DiscoveryContent() {
  m_link->content = nullptr;
  for (const Memory::SharedPtr<IRule>& rule : m_eventHandlers) RuleManager::DeregisterRule(rule);
}

void DiscoveryContent::LoadContent(Memory::SharedPtr<Repository::IContent> content) {
  if (Error::Never(!content, "!content", kSourceName, __LINE__)) return;
  m_synonyms.clear();
  for (const UString& synonym : Text(*content, "synonyms").split(",")) {
    m_synonyms.push_back(synonym.trim());
  }
  const UString category = Text(*content, "category");
  m_data.category = category.c_str();
  m_category = CategoryOf(category);
  m_data.cue.title = Text(*content, "cue|title").c_str();
  m_data.cue.description = Text(*content, "cue|description").c_str();
  m_data.cue.icon = Text(*content, "cue|icon").c_str();

  if (const auto items = content->GetProperty("page|pageContent"); items->HasValue()) {
    for (const Memory::SharedPtr<Repository::IContent>& child : items->GetChildContents()) {
      if (!child) continue;
      PageContentData item;
      item.title = Text(*child, "title").c_str();
      item.image = Text(*child, "image").c_str();
      item.video = Text(*child, "video").c_str();
      item.audio = Text(*child, "audio").c_str();
      m_data.page.pageContents.push_back(item);
    }
  }
  if (const auto items = content->GetProperty("page|moreInfo"); items->HasValue()) {
    for (const Memory::SharedPtr<Repository::IContent>& child : items->GetChildContents()) {
      if (!child) continue;
      MoreInfoData item;
      item.title = Text(*child, "title").c_str();
      item.icon = Text(*child, "icon").c_str();
      const UString link = Text(*child, "link");
      item.link = ENV_expand_name(link.c_str()).value_or(link).c_str();
      m_data.page.moreInfo.push_back(item);
    }
  }

  const auto rules = content->GetProperty("package_rules");
  if (rules->GetKind() == Repository::kKindText && rules->HasValue() && !rules->GetText().empty()) {
    LoadRulesFromFile(rules->GetText());
  }

  const auto structured = content->GetProperty("rules");
  if (Toggles::Architecture_UseLogicEditorForDiscoveryRules::IsEnabled() &&
      structured->GetKind() == Repository::kKindStructured) {
    IDiscoveryContentRuleLoader* loader = IDiscoveryContentRuleLoader::GetInstance();
    if (Error::Always(loader != nullptr, "ruleLoader", kSourceName, __LINE__)) {
      const std::vector<Memory::SharedPtr<IRule>> loaded = loader->LoadRules(GetId(), structured);
      for (const Memory::SharedPtr<IRule>& rule : loaded) AddRule(rule);
      SetEventsActive(!loaded.empty());
    }
  }

  if (m_eventHandlers.empty() && m_category != DiscoveryCategory::Tip &&
      m_data.state == DiscoveryState::Inactive) {
    UpdateState(DiscoveryState::New);
  }
}

// A path that cannot be split or has no localised variant is read as written.
void DiscoveryContent::LoadRulesFromFile(const UString& given) {
  UString path = given;
  UString directory;
  UString name;
  if (CFI_split_filespec(given.c_str(), CFI_TYPE_ANY, &directory, &name) == 0) {
    const UString localized = System::SearchServices::LocateLocalizedConfigFile(name, {directory});
    if (!localized.empty()) path = localized;
  }
  RuleLoader::LoadDiscoveryContentRulesFromFile(this, path.c_str());
}

bool DiscoveryContent::IsActiveState() const { return IsActive(m_data.state); }

bool DiscoveryContent::GetSearchProperties(std::vector<UString>& properties) const {
  properties.push_back(GetTitle().to_lower());
  properties.push_back(GetDescription().to_lower());
  const auto offer = [&](const DiscoveryText& text) {
    if (!text.empty()) properties.push_back(UString(text.c_str()).to_lower());
  };
  for (const PageContentData& item : m_data.page.pageContents) offer(item.title);
  for (const MoreInfoData& item : m_data.page.moreInfo) offer(item.title);
  for (const UString& synonym : m_synonyms) {
    if (!synonym.empty()) properties.push_back(synonym.to_lower());
  }
  return true;
}

const std::vector<UString>& DiscoveryContent::GetSupportedUserEvents() {
  static const auto& events = *new std::vector<UString>{
      "UserEvent:Rule:Triggered",    "UserEvent:Rule:Suppressed",    "UserEvent:Cue:Followed",
      "UserEvent:Cue:Dismissed",     "UserEvent:Detail:RequestInfo", "UserEvent:Detail:ViewSample",
      "UserEvent:Detail:Video:Play", "UserEvent:Detail:Video:Pause", "UserEvent:Detail:Video:Stop",
  };
  return events;
}

DiscoveryContentUpdateEvent& DiscoveryContent::GetContentUpdateEvent() {
  static auto& event = *new DiscoveryContentUpdateEvent;
  return event;
}

void DiscoveryContent::FireContentUpdate(bool flag) {
  GetContentUpdateEvent().FireOnCopy(this, flag);
}

// Now and the session count go to the current state, and to the activations that are asked for.
void DiscoveryContent::Stamp(bool firstActivation, bool activation) {
  const std::int32_t now = DiscoveryNow();
  const int sessions = SessionsNow();
  if (firstActivation) {
    m_firstActivatedDateTime = now;
    m_firstActivatedSessionCount = sessions;
  }
  if (activation) {
    m_mostRecentActivatedSessionCount = sessions;
    m_data.mostRecentActivatedDateTime = now;
  }
  m_currentStateDateTime = now;
  m_currentStateSessionCount = sessions;
}

// Each operation that fires the content-update event holds the content: a handler may drop the
// last other owner, as the manager does when it reloads.
void DiscoveryContent::UpdateState(DiscoveryState state) {
  const Memory::SharedPtr<DiscoveryContent> hold = weak_from_this().lock();
  const bool wasActive = IsActiveState();
  m_data.state = state;
  const bool activated = state == DiscoveryState::New;
  Stamp(activated && m_numTimesTriggered == 1, activated);
  if (state == DiscoveryState::Suppressed) SetEventsActive(false);
  SaveUserProfileData();
  if (wasActive != IsActiveState()) FireContentUpdate(false);
}

void DiscoveryContent::Display(bool flag) {
  const Memory::SharedPtr<DiscoveryContent> hold = weak_from_this().lock();
  Stamp(m_firstActivatedDateTime == 0, true);
  m_data.state = DiscoveryState::Followed;
  SaveUserProfileData();
  FireContentUpdate(flag);
  SetEventsActive(false);
}

void DiscoveryContent::TriggerAction(Memory::SharedPtr<IEvent>, Memory::SharedPtr<IRule> rule) {
  const Memory::SharedPtr<DiscoveryContent> hold = weak_from_this().lock();
  if (m_numTimesTriggered < INT_MAX) ++m_numTimesTriggered;
  UpdateState(DiscoveryState::New);
  FireContentUpdate(false);
  if (RDEBUG_is_on(kEventsToken)) {
    Console::Write(Console::Priority::Developer, Format("Discovery Triggered: %s", m_data.id),
                   Format("<Rule %s>", rule ? rule->GetId() : UString()));
  }
  SetEventsActive(false);
}

void DiscoveryContent::RespondUserEvent(const UString& eventId, const UString& value) {
  const Memory::SharedPtr<DiscoveryContent> hold = weak_from_this().lock();
  if (eventId == "UserEvent:Cue:Followed" || eventId == "UserEvent:Detail:ViewSample" ||
      eventId == "UserEvent:Detail:Video:Play" || eventId == "UserEvent:Detail:RequestInfo") {
    UpdateState(DiscoveryState::Followed);
  } else if (eventId == "UserEvent:Rule:Suppressed") {
    if (IsBookmarked()) {
      m_dismissed = true;
    } else {
      UpdateState(DiscoveryState::Dismissed);
    }
  } else if (eventId == "UserEvent:Cue:Bookmarked") {
    if (value == "true") {
      UpdateBookmark(true);
    } else {
      UpdateBookmark(false);
      if (m_dismissed) UpdateState(DiscoveryState::Dismissed);
    }
  }
}

void DiscoveryContent::UpdateBookmark(bool bookmarked) {
  m_data.bookmarked = bookmarked;
  SaveUserProfileData();
}

void DiscoveryContent::CalculatePriority() {
  // Only a state with a weight lets the category count: Inactive, Suppressed and any number
  // outside the enumeration that a profile held weigh nothing at all.
  const int stateWeight = StateWeight(m_data.state);
  int priority = stateWeight > 0 ? CategoryWeight(m_category) + stateWeight : 0;
  for (const OnboardingBonus& row : kOnboardingBonuses) {
    if (m_data.id == row.id) priority += row.bonus;
  }
  m_priority = priority;
}

// "Bookmarked" is read before a New content is demoted, since the demotion saves every value.
void DiscoveryContent::LoadUserProfileData() {
  UserProfile* profile = UserProfile::GetInstance();
  if (profile == nullptr) return;
  const auto read = [&](const char* name) {
    return profile->GetInt(ProfileKey(m_data.id, name).str()).value_or(0);
  };
  const std::optional<int> state = profile->GetInt(ProfileKey(m_data.id, kCueState).str());
  m_data.bookmarked = read(kBookmarked) != 0;
  if (!state) return;
  m_data.state = static_cast<DiscoveryState>(*state);
  m_firstActivatedDateTime = read(kFirstTime);
  m_firstActivatedSessionCount = read(kFirstSession);
  m_data.mostRecentActivatedDateTime = read(kRecentTime);
  m_mostRecentActivatedSessionCount = read(kRecentSession);
  m_currentStateDateTime = read(kStateTime);
  m_currentStateSessionCount = read(kStateSession);
  m_numTimesTriggered = read(kCountTriggered);
  if (m_data.state != DiscoveryState::New) return;
  const std::int64_t seconds = std::int64_t{DiscoveryNow()} - m_currentStateDateTime;
  const std::int64_t sessions = std::int64_t{SessionsNow()} - m_currentStateSessionCount;
  if ((sessions >= 6 && seconds > kSecondsPerDay) || (sessions >= 2 && seconds > kSecondsPerWeek)) {
    UpdateState(DiscoveryState::Normal);
  }
}

void DiscoveryContent::SaveUserProfileData() const {
  UserProfile* profile = UserProfile::GetInstance();
  if (profile == nullptr) return;
  const std::pair<const char*, int> values[] = {
      {kCueState, static_cast<int>(m_data.state)},
      {kBookmarked, m_data.bookmarked ? 1 : 0},
      {kFirstTime, m_firstActivatedDateTime},
      {kFirstSession, m_firstActivatedSessionCount},
      {kRecentTime, m_data.mostRecentActivatedDateTime},
      {kRecentSession, m_mostRecentActivatedSessionCount},
      {kStateTime, m_currentStateDateTime},
      {kStateSession, m_currentStateSessionCount},
      {kCountTriggered, m_numTimesTriggered},
  };
  profile->InTransaction([&] {
    for (const auto& [name, value] : values)
      profile->SetInt(ProfileKey(m_data.id, name).str(), value);
  });
}

void DiscoveryContent::AddRule(Memory::SharedPtr<IRule> rule) {
  const auto it = std::find(m_eventHandlers.begin(), m_eventHandlers.end(), rule);
  if (Error::Never(it != m_eventHandlers.end(), "it != m_eventHandlers.end()", kSourceName,
                   __LINE__))
    return;
  m_eventHandlers.push_back(rule);
  if (m_eventsActive) RuleManager::RegisterRule(rule);
}

void DiscoveryContent::RemoveRule(Memory::SharedPtr<IRule> rule) {
  const auto it = std::find(m_eventHandlers.begin(), m_eventHandlers.end(), rule);
  if (it == m_eventHandlers.end()) return;
  if (m_eventsActive) RuleManager::DeregisterRule(rule);
  m_eventHandlers.erase(std::find(m_eventHandlers.begin(), m_eventHandlers.end(), rule));
}

// Registering a rule may replay a kept event that triggers this content, which stops it
// listening: the registration ends there, so that no rule stays registered behind the flag.
void DiscoveryContent::SetEventsActive(bool active) {
  if (m_eventsActive == active) return;
  const Memory::SharedPtr<DiscoveryContent> hold = weak_from_this().lock();
  m_eventsActive = active;
  const std::vector<Memory::SharedPtr<IRule>> rules = m_eventHandlers;
  for (const Memory::SharedPtr<IRule>& rule : rules) {
    if (m_eventsActive != active) break;
    if (active) {
      RuleManager::RegisterRule(rule);
    } else {
      RuleManager::DeregisterRule(rule);
    }
  }
}

}  // namespace Zanth::Vaziver::Discovery
