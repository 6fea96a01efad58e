#include "qelutils/vaziver/discovery_manager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "discovery/debug_tokens.h"
#include "korv/debug.h"
#include "korv/error.h"
#include "korv/library_callbacks.h"
#include "korv/log.h"
#include "qelutils/app/timeouts.h"

namespace Zanth::Vaziver::Discovery {

namespace {

constexpr const char* kSourceName = "Vaziver_Discovery_DiscoveryManager";

namespace Repository = ContentManager::Repository;
using ContentPtr = Memory::SharedPtr<DiscoveryContent>;

constexpr const char* kContentTemplate = "DiscoveryContent.contentTemplate";
constexpr int kListAllPackages = 1;
constexpr unsigned kTipOfTheDayInterval = 86'400'000;  // a day, in milliseconds

DiscoveryManager* stInstance = nullptr;

bool DisplayAll() { return RDEBUG_is_on(kDisplayAllToken); }

// The values of a map in its own order, so that callers may change the map while they walk.
std::vector<ContentPtr> ContentsOf(const DiscoveryManager::ContentMap& map) {
  std::vector<ContentPtr> contents;
  contents.reserve(map.size());
  for (const auto& [id, content] : map) contents.push_back(content);
  return contents;
}

}  // namespace

DiscoveryManager::DiscoveryManager() {
  for (const UString& event : DiscoveryContent::GetSupportedUserEvents()) {
    m_analytics.AddWebEventToWhitelist(event);
  }
  RDEBUG_register_token(kAnalyticsToken);
  RDEBUG_register_token(kDebugToken);
  RDEBUG_register_token(kDisplayAllToken);
  m_timeout = EVT_add_timeout(&DiscoveryManager::UpdateTimeoutCb, nullptr, kTipOfTheDayInterval);
}

DiscoveryManager::~DiscoveryManager() {
  for (const ContentPtr& content : ContentsOf(m_contents)) content->SetEventsActive(false);
  m_contents.clear();
  m_tips.clear();
  if (m_timeout != nullptr) EVT_remove_timeout(m_timeout);
}

// Kept only once it is whole: when the event loop refuses the timeout, nothing is left behind.
DiscoveryManager* DiscoveryManager::GetInstance() {
  if (stInstance == nullptr)
    stInstance = std::unique_ptr<DiscoveryManager>(new DiscoveryManager).release();
  return stInstance;
}

void DiscoveryManager::Init() {
  if (stInstance != nullptr && stInstance->m_loadState == kNotLoaded) {
    stInstance->LoadAllContentAsync();
  }
}

void DiscoveryManager::Reload() {
  DiscoveryManager* manager = GetInstance();
  manager->m_contents.clear();
  manager->m_tips.clear();
  manager->m_tipsOfTheDay.clear();
  manager->LoadAllContent();
}

void DiscoveryManager::SetPackageRepository(
    Memory::SharedPtr<Repository::IPackageRepository> repository) {
  GetInstance()->m_packageRepository = std::move(repository);
  Reload();
}

System::EventSource<void()>& DiscoveryManager::GetFeedUpdateEvent() {
  static auto& event = *new System::EventSource<void()>;
  return event;
}

unsigned DiscoveryManager::UpdateTimeoutCb(void*) {
  if (stInstance != nullptr) stInstance->UpdateTimeout();
  return 0;
}

void DiscoveryManager::UpdateTimeout() {
  ChooseRandomTip();
  GetFeedUpdateEvent().FireOnCopy();
}

void DiscoveryManager::LoadAllContentAsync() {
  m_loadState = kLoadRequested;
  if (m_builderAsked) return;
  m_builderAsked = true;
  m_builder = static_cast<Repository::IRepositoryBuilder*>(
      System::LibraryCallbackRegistrant::GetInterfaceInternal(
          Repository::IRepositoryBuilder::kLibraryName,
          System::LibraryCallbackRegistrant::TypeKey<Repository::IRepositoryBuilder>()));
  if (m_builder == nullptr) {
    ERROR_lprintf("%s: Library libdravel could not be loaded.\n", "get_content_repository");
    return;
  }
  m_builder->OnContentRepositoryReady(
      [this](Memory::SharedPtr<Repository::IContentRepository> ready) {
        m_contentRepository = std::move(ready);
        LoadAllContent();
      });
}

void DiscoveryManager::LoadAllContent() {
  if (!m_contentRepository) {
    if (RDEBUG_is_on(kDebugToken)) {
      ERROR_lprintf("Discovery: Package Repository not found.  This may be due to a feature ");
    }
    ChooseRandomTip();
    return;
  }
  Repository::PackageMap packages =
      m_contentRepository->GetPackages(kContentTemplate, kListAllPackages);
  if (m_packageRepository) packages = m_packageRepository->GetPackages(kContentTemplate);
  for (const auto& [name, package] : packages) {
    if (!package) continue;
    try {
      LoadPackage(*package);
    } catch (const std::exception& caught) {
      const Error::Exception error = Error::Capture(caught, kSourceName, __LINE__);
      ERROR_lprintf("Error loading package from repository: %s\n", name);
      if (!error.MayBeAbsorbed()) error.Rethrow();
    }
  }
  m_loadState = kLoaded;
  ChooseRandomTip();
}

void DiscoveryManager::LoadPackage(const Repository::IPackage& package) {
  const std::vector<Memory::SharedPtr<Repository::IVariantContent>> variants =
      package.GetVariants();
  if (variants.empty()) return;
  Error::Check(variants.size() == 1, "variantList.size() == 1", kSourceName, __LINE__);
  if (!variants.front()) return;
  const UString id = package.GetName();
  const Memory::SharedPtr<Repository::IContent> found = variants.front()->GetContent("");
  if (!found || found->GetKind() == Repository::kKindNone) return;
  const ContentPtr content = std::make_shared<DiscoveryContent>(id);
  content->LoadContent(found);
  m_analytics.AddWebContentToWhitelist(id);
  Insert(content);
}

void DiscoveryManager::Insert(ContentPtr content) {
  const UString id = content->GetId();
  if (GetDiscoveryContent(id)) return;
  ContentMap& map = content->GetCategory() == DiscoveryCategory::Tip ? m_tips : m_contents;
  map.emplace(id, std::move(content));
}

void DiscoveryManager::AddContent(ContentPtr content) {
  if (Error::Never(!content, "!content", kSourceName, __LINE__)) return;
  Insert(std::move(content));
}

void DiscoveryManager::RemoveContent(const UString& id) {
  RemoveFromTipsOfTheDay(id);
  // Held until both maps have let go: the content's destructor deregisters its rules.
  const ContentPtr hold = GetDiscoveryContent(id);
  m_contents.erase(id);
  m_tips.erase(id);
}

ContentPtr DiscoveryManager::GetDiscoveryContent(const UString& id) const {
  if (const auto found = m_contents.find(id); found != m_contents.end()) return found->second;
  if (const auto found = m_tips.find(id); found != m_tips.end()) return found->second;
  return nullptr;
}

std::vector<DiscoveryManager::FeedEntry> DiscoveryManager::GetDiscoveryContentData() {
  const bool all = DisplayAll();
  std::vector<FeedEntry> feed;
  const auto add = [&](const ContentPtr& content) {
    content->CalculatePriority();
    feed.emplace_back(content->GetId(), content);
  };
  const auto listed = [&](const ContentPtr& content) {
    return std::any_of(feed.begin(), feed.end(), [&](const FeedEntry& entry) {
      return entry.second == content && entry.first == content->GetId();
    });
  };
  if (!m_tips.empty()) {
    for (const ContentPtr& tip : ContentsOf(m_tips)) {
      if (all || tip->IsBookmarked()) add(tip);
    }
    if (!all) {
      for (const ContentPtr& tip : std::vector<ContentPtr>(m_tipsOfTheDay)) {
        if (!listed(tip)) add(tip);
      }
    }
  }
  for (const ContentPtr& content : ContentsOf(m_contents)) {
    if (all || content->IsActiveState()) add(content);
  }
  std::sort(feed.begin(), feed.end(), [](const FeedEntry& a, const FeedEntry& b) {
    const int timeA = a.second->GetMostRecentActivatedDateTime();
    const int timeB = b.second->GetMostRecentActivatedDateTime();
    if (timeA != timeB) return timeA > timeB;
    return a.second->GetPriority() > b.second->GetPriority();
  });
  return feed;
}

bool DiscoveryManager::HasNewDiscoveryContent() const {
  return std::any_of(m_contents.begin(), m_contents.end(), [](const auto& entry) {
    return entry.second->GetDiscoveryState() == DiscoveryState::New;
  });
}

void DiscoveryManager::AddToTipsOfTheDay(ContentPtr content) {
  if (!content || content->GetCategory() != DiscoveryCategory::Tip) return;
  const auto found = m_tips.find(content->GetId());
  if (found == m_tips.end()) return;
  const ContentPtr tip = found->second;
  if (std::find(m_tipsOfTheDay.begin(), m_tipsOfTheDay.end(), tip) == m_tipsOfTheDay.end()) {
    m_tipsOfTheDay.push_back(tip);
  }
}

void DiscoveryManager::RemoveFromTipsOfTheDay(const UString& id) {
  const auto found = m_tips.find(id);
  if (found == m_tips.end()) return;
  std::erase(m_tipsOfTheDay, found->second);
}

void DiscoveryManager::RedisplayTipOfTheDay() {
  if (m_tipsOfTheDay.empty()) {
    ChooseRandomTip();
  } else {
    const ContentPtr first = m_tipsOfTheDay.front();
    first->UpdateState(DiscoveryState::Inactive);
  }
}

void DiscoveryManager::ChooseRandomTip() {
  if (m_tips.empty()) return;
  const std::vector<ContentPtr> tips = ContentsOf(m_tips);
  std::vector<ContentPtr> candidates;
  for (const ContentPtr& tip : tips) {
    if (tip->GetDiscoveryState() == DiscoveryState::Inactive) candidates.push_back(tip);
  }
  const auto draw = static_cast<std::size_t>(std::rand());
  ContentPtr chosen;
  if (!candidates.empty()) {
    chosen = candidates[draw % candidates.size()];
    chosen->UpdateState(DiscoveryState::New);
  } else {
    // Every tip has been shown: one comes round again, with a fresh activation.
    chosen = tips[draw % tips.size()];
    chosen->UpdateState(DiscoveryState::New);
    chosen->UpdateState(DiscoveryState::Normal);
  }
  m_tipsOfTheDay.push_back(chosen);
}

void DiscoveryManager::RespondUserEvent(const UString& contentId, const UString& eventId,
                                        const UString& value) {
  const auto content = m_contents.find(contentId);
  const ContentPtr first = content != m_contents.end() ? content->second : nullptr;
  const auto tip = m_tips.find(contentId);
  const ContentPtr second = tip != m_tips.end() ? tip->second : nullptr;
  if (first) first->RespondUserEvent(eventId, value);
  if (second) second->RespondUserEvent(eventId, value);
}

void DiscoveryManager::SearchContent(Memory::SharedPtr<GlobalSearch::IGenericTextMatcher> matcher,
                                     std::vector<DiscoverySearchResult>* results) {
  if (!matcher || results == nullptr || (m_tips.empty() && m_contents.empty())) return;
  const UString query = matcher->GetQueryText();
  const bool takeAll = (query == "@all" && DisplayAll()) || query == "@dictionary";
  const auto tryContent = [&](const ContentPtr& content, const char* category) {
    auto holder = std::make_shared<GlobalSearch::PropertiesTextMatchHolder>();
    std::vector<UString> texts;
    content->GetSearchProperties(texts);
    if (takeAll) {
      results->emplace_back(content, holder);
      return;
    }
    std::vector<GlobalSearch::PropertiesTextMatchHolder::Property> properties;
    for (UString& text : texts) properties.emplace_back(std::move(text), category);
    holder->SetProperties(std::move(properties));
    if (matcher->Matches(*holder)) results->emplace_back(content, holder);
  };
  for (const ContentPtr& tip : ContentsOf(m_tips)) tryContent(tip, "Tips");
  for (const ContentPtr& content : ContentsOf(m_contents)) tryContent(content, "Content");
}

}  // namespace Zanth::Vaziver::Discovery
