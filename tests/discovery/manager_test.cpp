/*
 * Runs the manager of all contents from start-up to shutdown of a content: loading packages from a
 * fake repository, building the feed, choosing tips, searching and passing on user events.
 * Creating the manager and loading are two steps, so the tests fetch the instance, or call Init
 * once, before the Init that loads. Loaded contents register their rules, a fired event triggers
 * them through RuleManager, and the result shows in the feed order and in the analytics records.
 * Clock, event loop and log are replaced by the fixture, so time passes when a test advances it.
 */
#include "qelutils/vaziver/discovery_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kog/analytics.h"
#include "korv/debug.h"
#include "korv/feature_toggles.h"
#include "korv/library_callbacks.h"
#include "korv/user_profile.h"
#include "qelutils/app/usage_data.h"
#include "qelutils/vaziver/discovery_rule_loader.h"
#include "qelutils/vaziver/rule_manager.h"
#include "support/errors.h"
#include "support/fakes/clock.h"
#include "support/fakes/content_repository.h"
#include "support/fakes/event_loop.h"
#include "support/files.h"
#include "support/process.h"

using testing::ElementsAre;
using Zanth::UString;
using Zanth::KOG::IAnalytics;
using Zanth::Memory::SharedPtr;
using namespace Zanth::Vaziver::Discovery;

namespace {

// A rule file for `id` whose one rule triggers the content at the count-th firing of `event`
// whose payload is the translation of "word".
std::string RuleFile(const std::string& id, const std::string& event, int count,
                     const std::string& states = "Inactive") {
  // The condition's data is looked up in the translation table, so the payload to match is "Hole"
  // and not "word". The file is named after the id, and its path is what the "package_rules"
  // property takes.
  return test::WriteTempFile(
      id + ".xml", "<DiscoveryContent id=\"" + id +
                       "\">"
                       "<TranslationTable><text id=\"word\">Hole</text></TranslationTable>"
                       "<RuleList><Rule name=\"Counted\" event-id=\"" +
                       event + "\" states=\"" + states +
                       "\">"
                       "<Condition count=\"" +
                       std::to_string(count) +
                       "\"><Data>{{i18n.word}}</Data></Condition>"
                       "<Action><TriggerContent/></Action></Rule></RuleList></DiscoveryContent>");
}

// Two rules on the start-up event, each true at any payload.
std::string StartupRules(const std::string& id) {
  // The fixture's clock starts in 2024, so a range open from 2000 holds throughout.
  const std::string rule =
      "<Rule name=\"R\" event-id=\"Event:UI:Startup:Complete\" states=\"Inactive\"><Condition>"
      "<DateRange after=\"2000-01-01\"/></Condition><Action><TriggerContent/></Action></Rule>";
  return test::WriteTempFile(id + ".xml", "<DiscoveryContent id=\"" + id + "\"><RuleList>" + rule +
                                              rule + "</RuleList></DiscoveryContent>");
}

std::vector<std::string> FeedIds(DiscoveryManager& manager) {
  std::vector<std::string> ids;
  for (const auto& [id, content] : manager.GetDiscoveryContentData()) ids.push_back(id.str());
  return ids;
}

// Compares whole texts exactly, case included, and stops at the first that fits. Since contents
// offer their search texts in lower case, a query has to be in lower case to match.
class Matcher : public Zanth::GlobalSearch::IGenericTextMatcher {
 public:
  explicit Matcher(UString query) : m_query(std::move(query)) {}
  UString GetQueryText() const override { return m_query; }
  bool Matches(Zanth::GlobalSearch::PropertiesTextMatchHolder& holder) override {
    for (const auto& [text, category] : holder.GetProperties()) {
      if (text == m_query) {
        holder.AddMatchDetail(category);
        return true;
      }
    }
    return false;
  }

 private:
  UString m_query;
};

struct ManagerTest : ::testing::Test {
  ManagerTest() {
    Zanth::System::UserProfile::UsageDataUtilities::GetInstance();
    // Consent is given before a test logs anything, because some tests read the analytics records
    // back.
    IAnalytics::GetAnalytics().SetConsent(true);
  }

  DiscoveryManager& Manager() { return *DiscoveryManager::GetInstance(); }

  SharedPtr<DiscoveryContent> Added(const std::string& id, const char* category,
                                    DiscoveryState state) {
    auto content = std::make_shared<DiscoveryContent>(id);
    content->LoadContent(test::MakeContent({{"category", category}, {"cue|title", id.c_str()}}));
    // Comes after LoadContent, which sets a state of its own from the category; in the other order
    // the state asked for would be overwritten.
    content->UpdateState(state);
    Manager().AddContent(content);
    return content;
  }

  test::FakeClock clock{{2024, 3, 9, 12, 0, 0}};
  // Must be in place before the first call to Manager(), because creating the manager without an
  // event loop raises an error.
  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  test::LogCapture log;
};

}  // namespace

TEST_F(ManagerTest, ARuleFileBringsItsContentToTheTopOfTheFeed) {
  test::FakeContentRepository repository;
  repository.AddPackage("Explore.Earlier", {{"category", "explore"}});
  repository.AddPackage(
      "Explore.Hole",
      {{"category", "explore"},
       {"package_rules", RuleFile("Explore.Hole", "Event:UI:Command:Activate", 3).c_str()}});
  // The first Init creates the manager and loads nothing; the second asks the repository, which is
  // why the template is requested just once.
  DiscoveryManager::Init();
  EXPECT_FALSE(DiscoveryManager::GetInstance()->DiscoveryContentLoaded());
  DiscoveryManager::Init();
  ASSERT_TRUE(Manager().DiscoveryContentLoaded());
  EXPECT_THAT(repository.asked, ElementsAre("DiscoveryContent.contentTemplate"));

  const SharedPtr<DiscoveryContent> hole = Manager().GetDiscoveryContent("Explore.Hole");
  ASSERT_TRUE(hole);
  EXPECT_EQ(hole->GetDiscoveryState(), DiscoveryState::Inactive);
  EXPECT_TRUE(hole->AreEventsActive());
  // The content with a rule waits as Inactive and is kept out of the feed until it is triggered.
  EXPECT_THAT(FeedIds(Manager()), ElementsAre("Explore.Earlier"));

  // Gives the trigger a later time than the loading, which puts Explore.Hole ahead of
  // Explore.Earlier; with equal times the priority would decide.
  clock.Advance(3600);
  // The count of 3 is reached by "hole", "HOLE" and "Hole": case is ignored and "slot" does not
  // count. After the third call here the count is therefore 2 and the content still Inactive.
  RuleManager::Fire("Event:UI:Command:Activate", "hole");
  RuleManager::Fire("Event:UI:Command:Activate", "slot");
  RuleManager::Fire("Event:UI:Command:Activate", "HOLE");
  EXPECT_EQ(hole->GetDiscoveryState(), DiscoveryState::Inactive);
  RuleManager::Fire("Event:UI:Command:Activate", "Hole");
  EXPECT_EQ(hole->GetDiscoveryState(), DiscoveryState::New);
  EXPECT_FALSE(hole->AreEventsActive());
  EXPECT_THAT(FeedIds(Manager()), ElementsAre("Explore.Hole", "Explore.Earlier"));
  EXPECT_TRUE(Manager().HasNewDiscoveryContent());

  // Held by reference, so the same name shows the records added further down.
  const auto& records = IAnalytics::GetAnalytics().GetRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "Customer Self Service Discovery");
  EXPECT_EQ(records[0].kind, 2);
  ASSERT_EQ(records[0].properties.size(), 3u);
  EXPECT_EQ(std::get<UString>(records[0].properties[0].second), "Explore.Hole");
  EXPECT_EQ(std::get<UString>(records[0].properties[1].second), "Rule:Triggered");
  // The value joins the name of the rule and the payload of the event as fired.
  EXPECT_EQ(std::get<UString>(records[0].properties[2].second), "Counted:Hole");

  Analytics& analytics = Manager().GetAnalytics();
  RDEBUG_set_flag("Discovery_Analytics", 1);
  // Five calls add a single record. The second repeats the first in other case with another value,
  // the third names an id that was never loaded, the fourth is a bookmark and the last has no id.
  // An empty value is recorded as "No Value".
  analytics.LogWebEvent("Explore.Hole", "UserEvent:Cue:Followed", "");
  analytics.LogWebEvent("explore.hole", "USEREVENT:CUE:FOLLOWED", "again");
  analytics.LogWebEvent("Explore.Never", "UserEvent:Cue:Followed", "");
  analytics.LogWebEvent("Explore.Hole", "UserEvent:Cue:Bookmarked", "");
  analytics.LogEvent("", "Rule:New", "");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(std::get<UString>(records[1].properties[2].second), "No Value");
  EXPECT_NE(log.log().find(
                "CSS Content Debug : Content ID=Explore.Hole; Event ID=UserEvent:Cue:Followed; "
                "Value=No Value; Count=1\n"),
            std::string::npos);
}

// Each content's first registration hears the kept events; its first trigger stops it listening,
// and the replays keep nothing twice.
TEST_F(ManagerTest, KeptStartupEventsTriggerEachLoadedContentOnce) {
  // Fired before any rule exists, so both events are kept for the contents loaded below.
  RuleManager::Fire("Event:UI:Startup:Complete", "");
  RuleManager::Fire("Event:UI:Startup:Complete", "");
  test::FakeContentRepository repository;
  for (int i = 0; i < 40; ++i) {
    const std::string id = "Explore.Startup" + std::to_string(i);
    repository.AddPackage(id,
                          {{"category", "explore"}, {"package_rules", StartupRules(id).c_str()}});
  }
  DiscoveryManager::GetInstance();
  DiscoveryManager::Init();
  ASSERT_TRUE(Manager().DiscoveryContentLoaded());
  for (int i = 0; i < 40; ++i) {
    const auto content = Manager().GetDiscoveryContent("Explore.Startup" + std::to_string(i));
    ASSERT_TRUE(content);
    // Two rules and two kept events could trigger a content four times; the first trigger ends its
    // listening, so the count stays at 1.
    EXPECT_EQ(content->GetNumTimesTriggered(), 1) << i;
    EXPECT_FALSE(content->AreEventsActive()) << i;
  }
  int heard = 0;
  // The condition does the counting and runs once for each replayed event. Two calls show that the
  // replays to forty contents neither used up the kept events nor added to them.
  const SharedPtr<IRule> later = std::make_shared<Rule>(
      "Event:UI:Startup:Complete", [&](auto, auto) { return ++heard > 0; }, [](auto, auto) {});
  RuleManager::RegisterRule(later);
  EXPECT_EQ(heard, 2);
  // Without the later rule, the name has no rules at all: none of the contents' stayed behind.
  RuleManager::DeregisterRule(later);
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Startup:Complete", ""));
}

TEST_F(ManagerTest, TheUserStateOutlivesTheProcess) {
  constexpr const char* kSessions = "Usage:Session:General:Usage Count";
  auto& profile = *Zanth::System::UserProfile::UserProfile::GetInstance();
  // Stores New and the bookmark from another process, so what is read later can come from the
  // profile alone.
  test::InNewProcess([] {
    auto content = std::make_shared<DiscoveryContent>("Explore.Kept");
    content->UpdateState(DiscoveryState::New);
    content->RespondUserEvent("UserEvent:Cue:Bookmarked", "true");
  });
  // Six more sessions and two days exceed the limits of 6 sessions and 86400 seconds, so the next
  // construction demotes New to Normal.
  profile.SetInt(kSessions, profile.GetInt(kSessions).value_or(0) + 6);
  clock.Advance(2 * 86'400);
  // The second run checks that a further start leaves Normal and the bookmark as they are.
  for (int run = 0; run < 2; ++run) {
    test::InNewProcess([] {
      const DiscoveryContent content("Explore.Kept");
      EXPECT_EQ(content.GetDiscoveryState(), DiscoveryState::Normal);
      EXPECT_TRUE(content.IsBookmarked());
    });
  }
}

TEST_F(ManagerTest, BrokenPackagesAreSkippedOrRaisedByTheirKind) {
  MACH__checking_level = 1;
  test::FakeContentRepository repository;
  repository.AddPackage("Explore.A", {{"category", "explore"}});
  repository.AddFailingPackage("Explore.B", false);
  repository.AddPackage("Explore.C", {{"category", "explore"}}, 2);
  repository.AddPackage("Explore.Empty", {});
  DiscoveryManager::GetInstance();
  DiscoveryManager::Init();
  // Both contents have the same time, category and state, so nothing in the sorting fixes their
  // order. The package that fails and the one without properties are missing, and the others load
  // in spite of them.
  EXPECT_THAT(FeedIds(Manager()), testing::UnorderedElementsAre("Explore.A", "Explore.C"));
  EXPECT_NE(log.log().find("Error loading package from repository: Explore.B\n"),
            std::string::npos);
  // A package of two variants is read from its first, and reported.
  EXPECT_NE(log.logFile().find("variantList.size() == 1 [Vaziver_Discovery_DiscoveryManager:"),
            std::string::npos);

  repository.AddFailingPackage("Explore.D", true);
  // A package failing in this second way is logged as well, but its error also leaves Reload. The
  // second position names the manager, which shows that the error passed through it.
  const auto severe = test::Raised([] { DiscoveryManager::Reload(); });
  ASSERT_TRUE(severe);
  ASSERT_GE(severe->GetPositions().size(), 2u);
  EXPECT_EQ(severe->GetPositions()[1].file, "Vaziver_Discovery_DiscoveryManager");
  EXPECT_NE(log.log().find("Error loading package from repository: Explore.D\n"),
            std::string::npos);
}

TEST_F(ManagerTest, WithoutTheRepositoryLibraryDiscoveryStaysEmpty) {
  // Also creates the manager, so the single Init below goes straight to loading.
  Added("Tips.Alone", "tip", DiscoveryState::Inactive);
  DiscoveryManager::Init();
  EXPECT_NE(log.log().find("get_content_repository: Library libdravel could not be loaded.\n"),
            std::string::npos);
  EXPECT_FALSE(Manager().DiscoveryContentLoaded());
  RDEBUG_set_flag("Discovery_Debug", 1);
  DiscoveryManager::Reload();
  EXPECT_NE(
      log.log().find("Discovery: Package Repository not found.  This may be due to a feature "),
      std::string::npos);
  // Neither attempt to load makes a tip of the day out of the inactive tip added above.
  EXPECT_TRUE(Manager().GetTipsOfTheDay().empty());
}

TEST_F(ManagerTest, ARepositoryThatDeliversLaterAndAPackageRepository) {
  // With false the repository holds its packages back: Init returns with an empty feed, and the
  // contents arrive with Deliver.
  test::FakeContentRepository repository(false);
  repository.AddPackage("Explore.Own", {{"category", "explore"}});
  DiscoveryManager::GetInstance();
  DiscoveryManager::Init();
  EXPECT_TRUE(FeedIds(Manager()).empty());
  repository.Deliver();
  EXPECT_THAT(FeedIds(Manager()), ElementsAre("Explore.Own"));

  auto packages = std::make_shared<test::FakePackageRepository>();
  packages->AddPackage("Explore.Site", {{"category", "explore"}});
  // Takes effect without a call to Reload and replaces what was loaded, so Explore.Own is gone.
  DiscoveryManager::SetPackageRepository(packages);
  EXPECT_THAT(FeedIds(Manager()), ElementsAre("Explore.Site"));
}

TEST_F(ManagerTest, TheTimeoutChoosesOneNewTipOnce) {
  // Of the three tips just Tips.B is Inactive, that is not yet shown, so the choice is certain.
  Added("Tips.A", "tip", DiscoveryState::Normal);
  Added("Tips.B", "tip", DiscoveryState::Inactive);
  Added("Tips.C", "tip", DiscoveryState::Followed);
  int feeds = 0;
  // Added after the tips, so that updates caused by adding them are not counted.
  DiscoveryManager::GetFeedUpdateEvent().Add([&] { ++feeds; });
  EXPECT_EQ(loop.armed_timers(), 1u);
  loop.Advance(86'400'000);
  EXPECT_EQ(feeds, 1);
  // The timer runs once and is not armed again, so the second advance changes nothing.
  EXPECT_EQ(loop.armed_timers(), 0u);
  ASSERT_EQ(Manager().GetTipsOfTheDay().size(), 1u);
  EXPECT_EQ(Manager().GetTipsOfTheDay()[0]->GetId(), "Tips.B");
  EXPECT_EQ(Manager().GetTipsOfTheDay()[0]->GetDiscoveryState(), DiscoveryState::New);
  loop.Advance(86'400'000);
  EXPECT_EQ(feeds, 1);
}

TEST_F(ManagerTest, WhenEveryTipHasBeenShownOneComesRoundAgain) {
  const auto tip = Added("Tips.Only", "tip", DiscoveryState::Followed);
  // Moves the clock away from the time stamped in Added; if the call renewed only one of the two
  // times compared below, they would differ.
  clock.Advance(60);
  Manager().RedisplayTipOfTheDay();
  EXPECT_EQ(tip->GetDiscoveryState(), DiscoveryState::Normal);
  EXPECT_EQ(tip->GetMostRecentActivatedDateTime(), tip->GetCurrentStateDateTime());
  // The second round takes the same tip from Normal to Inactive, and the list still holds it just
  // once.
  Manager().RedisplayTipOfTheDay();
  EXPECT_EQ(tip->GetDiscoveryState(), DiscoveryState::Inactive);
  EXPECT_EQ(Manager().GetTipsOfTheDay().size(), 1u);
}

TEST_F(ManagerTest, TheFeedListsTipsOnceAndSortsByTimeThenPriority) {
  const auto tip = Added("Tips.Marked", "tip", DiscoveryState::Inactive);
  tip->UpdateBookmark(true);
  Manager().AddToTipsOfTheDay(tip);
  // Three of the four calls add nothing: the tip is already listed, Explore.NotATip has another
  // category, and the stranger was never added to the manager.
  Manager().AddToTipsOfTheDay(tip);
  Manager().AddToTipsOfTheDay(Added("Explore.NotATip", "explore", DiscoveryState::New));
  auto stranger = std::make_shared<DiscoveryContent>("Tips.Stranger");
  stranger->SetCategory(DiscoveryCategory::Tip);
  Manager().AddToTipsOfTheDay(stranger);
  EXPECT_EQ(Manager().GetTipsOfTheDay().size(), 1u);
  Added("Onboarding.Same", "onboarding", DiscoveryState::New);
  Added("Highlight.Same", "highlight", DiscoveryState::New);
  Added("Explore.Quiet", "explore", DiscoveryState::Dismissed);
  // Later contents come first, so Highlight.Late leads although its priority equals that of
  // Highlight.Same. Among the three with equal times the order is Onboarding, Explore, Highlight.
  clock.Advance(10);
  Added("Highlight.Late", "highlight", DiscoveryState::New);
  // The bookmarked tip was never activated (time 0), so it comes last.
  EXPECT_THAT(FeedIds(Manager()), ElementsAre("Highlight.Late", "Onboarding.Same",
                                              "Explore.NotATip", "Highlight.Same", "Tips.Marked"));
  RDEBUG_set_flag("Discovery_DisplayAll", 1);
  // The flag brings in the dismissed Explore.Quiet, which makes all six contents the manager
  // holds.
  EXPECT_EQ(FeedIds(Manager()).size(), 6u);
}

TEST_F(ManagerTest, SearchFindsSynonymsAndTheDictionaryTakesAll) {
  auto content = std::make_shared<DiscoveryContent>("Explore.Ribs");
  content->LoadContent(
      test::MakeContent({{"category", "explore"}, {"synonyms", "Web, Stiffener"}}));
  Manager().AddContent(content);
  Added("Tips.Other", "tip", DiscoveryState::Inactive);
  std::vector<DiscoverySearchResult> results;
  // "Stiffener" was loaded with a capital and is found in lower case; the detail names the kind of
  // text that matched.
  Manager().SearchContent(std::make_shared<Matcher>("stiffener"), &results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, content);
  EXPECT_THAT(results[0].second->GetMatchDetails(), ElementsAre("Content"));

  results.clear();
  // This query returns the inactive tip too and compares no texts, so the holders come back
  // without properties.
  Manager().SearchContent(std::make_shared<Matcher>("@dictionary"), &results);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].second->GetProperties().empty());
  results.clear();
  Manager().SearchContent(std::make_shared<Matcher>("@all"), &results);
  // "@all" gives nothing until the display flag is set, and then both contents.
  EXPECT_TRUE(results.empty());
  RDEBUG_set_flag("Discovery_DisplayAll", 1);
  Manager().SearchContent(std::make_shared<Matcher>("@all"), &results);
  EXPECT_EQ(results.size(), 2u);
  // A null matcher leaves the results as they were, here the two from the search before.
  Manager().SearchContent(nullptr, &results);
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(ManagerTest, UserEventsReachTheContentOfThatId) {
  const auto content = Added("Explore.Told", "explore", DiscoveryState::New);
  Manager().RespondUserEvent("Explore.Told", "UserEvent:Cue:Followed", "");
  // An id that the manager does not know is passed over without an error.
  Manager().RespondUserEvent("Explore.Nobody", "UserEvent:Cue:Followed", "");
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::Followed);
  // Drops the manager's hold on the content; the local pointer still keeps the object alive.
  Manager().RemoveContent("Explore.Told");
  EXPECT_FALSE(Manager().GetDiscoveryContent("Explore.Told"));
}

namespace {

// Records what it is asked and answers with one rule. The action finds the content through the
// manager when it runs, so the content must have been added by then.
struct FakeRuleLoader : IDiscoveryContentRuleLoader {
  std::vector<SharedPtr<IRule>> LoadRules(
      const UString& contentId,
      SharedPtr<Zanth::ContentManager::Repository::IContentProperty> rules) override {
    asked.push_back(contentId.str() + ":" + rules->GetText().str());
    const std::string& id = contentId.str();
    // The capture copies the string although `id` is a reference, so the rule does not depend on
    // `contentId` after the call.
    return {std::make_shared<Rule>(
        "Event:UI:Dialog:OK", [](auto, auto) { return true; },
        [id](auto event, auto rule) {
          DiscoveryManager::GetInstance()->GetDiscoveryContent(id)->TriggerAction(event, rule);
        })};
  }
  std::vector<std::string> asked;
};

}  // namespace

TEST_F(ManagerTest, WithTheToggleOnALoaderSuppliesTheRules) {
  FakeRuleLoader loader;
  const auto offer = Zanth::System::LibraryCallbackRegistrant::Offer<IDiscoveryContentRuleLoader>(
      IDiscoveryContentRuleLoader::kLibraryName, &loader);
  test::FakeContentRepository repository;
  repository.AddPackage("Explore.Logic",
                        {{"category", "explore"}, {"rules", test::FakeProperty("graph", 7)}});
  // The offer alone is not enough: the loader becomes visible when the toggle is on, so the toggle
  // has to be set before loading.
  EXPECT_EQ(IDiscoveryContentRuleLoader::GetInstance(), nullptr);
  Zanth::Toggles::FeatureToggleManager::GetInstance().SetState(
      "Architecture_UseLogicEditorForDiscoveryRules", "On");
  ASSERT_EQ(IDiscoveryContentRuleLoader::GetInstance(), &loader);
  DiscoveryManager::GetInstance();
  DiscoveryManager::Init();
  EXPECT_THAT(loader.asked, ElementsAre("Explore.Logic:graph"));
  const auto content = Manager().GetDiscoveryContent("Explore.Logic");
  ASSERT_TRUE(content);
  RuleManager::Fire("Event:UI:Dialog:OK", "");
  EXPECT_EQ(content->GetNumTimesTriggered(), 1);
}

TEST_F(ManagerTest, TheToggleWithoutALoaderIsReported) {
  Zanth::Toggles::FeatureToggleManager::GetInstance().SetState(
      "Architecture_UseLogicEditorForDiscoveryRules", "On");
  // The load goes on after the report and leaves the content without rules.
  auto content = std::make_shared<DiscoveryContent>("Explore.NoLoader");
  content->LoadContent(test::MakeContent({{"rules", test::FakeProperty("graph", 7)}}));
  EXPECT_NE(log.logFile().find("Always condition false: ruleLoader "
                               "[Vaziver_Discovery_DiscoveryContent:"),
            std::string::npos);
  EXPECT_TRUE(content->GetRules().empty());
}

// A handler that reloads drops the manager's hold on the content whose rule is running: the
// content must outlive its action, and its later rules answer false.
TEST_F(ManagerTest, AReloadDuringAFiringFreesNothingInUse) {
  auto content = std::make_shared<DiscoveryContent>("Explore.Reloaded");
  // Set before the handler below is added, so this change of state causes no reload. The rules are
  // limited to New and would not run in another state.
  content->UpdateState(DiscoveryState::New);
  const std::string rule =
      "<Rule name=\"R\" event-id=\"Event:UI:Dialog:Apply\" states=\"New\"><Condition>"
      "<DateRange after=\"2000-01-01\"/></Condition><Action><TriggerContent/></Action></Rule>";
  const std::string path =
      test::WriteTempFile("reloaded.xml", "<DiscoveryContent id=\"Explore.Reloaded\"><RuleList>" +
                                              rule + rule + "</RuleList></DiscoveryContent>");
  ASSERT_TRUE(RuleLoader::LoadDiscoveryContentRulesFromFile(content.get(), path.c_str()));
  Manager().AddContent(content);
  const std::weak_ptr<DiscoveryContent> watched = content;
  // From here the manager is the sole lasting owner, so the reload inside the handler takes away
  // the last hold but the one kept for the running rule.
  content.reset();
  const auto id = DiscoveryContent::GetContentUpdateEvent().Add(
      [](DiscoveryContent*, bool) { DiscoveryManager::Reload(); });
  RuleManager::Fire("Event:UI:Dialog:Apply", "");
  DiscoveryContent::GetContentUpdateEvent().Remove(id);
  // The content was kept for the length of the action and no longer.
  EXPECT_TRUE(watched.expired());
  // One record for two identical rules: the second one did not trigger the content again.
  EXPECT_EQ(IAnalytics::GetAnalytics().GetRecords().size(), 1u);
}

// Stands outside the fixture, which would install an event loop. The second call must build a
// complete manager with its timer, so the failed first one may leave no instance behind.
TEST(DiscoveryManagerStart, WithoutAnEventLoopNoManagerIsLeftHalfMade) {
  test::LogCapture log;
  EXPECT_NE(test::RaisedCode([] { DiscoveryManager::GetInstance(); }), 0);
  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  EXPECT_NE(DiscoveryManager::GetInstance(), nullptr);
  EXPECT_EQ(loop.armed_timers(), 1u);
}
