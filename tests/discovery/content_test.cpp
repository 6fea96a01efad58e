/*
 * Drives single contents through loading, state changes, rule registration and copying, and reads
 * the outcome from the content, the user profile and the log. A content's state is stored in the
 * profile under keys made from its id, so a later object with the same id takes it up again. The
 * rules a content holds are registered with RuleManager while it listens, and its state decides
 * when that ends. An event fired with no rule to hear it is kept and replayed to a rule registered
 * later, so the order of firing and registering decides the counts.
 */
#include "qelutils/vaziver/discovery_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korv/environment.h"
#include "korv/user_profile.h"
#include "qelutils/app/usage_data.h"
#include "qelutils/vaziver/rule_manager.h"
#include "support/errors.h"
#include "support/fakes/clock.h"
#include "support/fakes/content_repository.h"
#include "support/files.h"

using testing::ElementsAre;
using Zanth::UString;
using Zanth::Memory::SharedPtr;
using Zanth::System::UserProfile::UserProfile;
using namespace Zanth::Vaziver::Discovery;

namespace {

constexpr const char* kSessions = "Usage:Session:General:Usage Count";

UserProfile& Profile() { return *UserProfile::GetInstance(); }
// A key that was never written reads as -1, which keeps it apart from a stored 0.
int Stored(const std::string& key) { return Profile().GetInt(key).value_or(-1); }

void SetSessions(int sessions) { Profile().SetInt(kSessions, sessions); }

struct ContentTest : ::testing::Test {
  ContentTest() {
    // The instance is fetched before the count is set, so that whatever its construction writes to
    // the profile cannot replace the 10 the tests count from.
    Zanth::System::UserProfile::UsageDataUtilities::GetInstance();
    SetSessions(10);
  }
  test::FakeClock clock;
  test::LogCapture log;
};

// `fired` is held by reference and must outlive any firing of the rule.
SharedPtr<IRule> CountingRule(const char* event, int& fired) {
  return std::make_shared<Rule>(
      event, [](auto, auto) { return true; }, [&fired](auto, auto) { ++fired; });
}

}  // namespace

TEST_F(ContentTest, TheStateIsSavedUnderTheIdWithColonsAndReadBack) {
  {
    auto content = std::make_shared<DiscoveryContent>("Onboarding.NewUserIntroduction");
    content->UpdateState(DiscoveryState::Followed);
    content->UpdateBookmark(true);
  }
  // The dot of the id becomes a colon in the key, and the states are stored as numbers: Followed
  // is 3 and, below, Dismissed is 4. The trigger count is written as 0 although nothing has
  // triggered the content.
  EXPECT_EQ(Stored("Onboarding:NewUserIntroduction:CueState"), 3);
  EXPECT_EQ(Stored("Onboarding:NewUserIntroduction:Bookmarked"), 1);
  EXPECT_EQ(Stored("Onboarding:NewUserIntroduction:CurrState:SessionNumber"), 10);
  EXPECT_EQ(Stored("Onboarding:NewUserIntroduction:CountTriggered"), 0);

  DiscoveryContent plain("Plain");
  plain.UpdateState(DiscoveryState::Dismissed);
  EXPECT_EQ(Stored("Plain:CueState"), 4);

  const DiscoveryContent again("Onboarding.NewUserIntroduction");
  EXPECT_EQ(again.GetDiscoveryState(), DiscoveryState::Followed);
  EXPECT_TRUE(again.IsBookmarked());
  EXPECT_EQ(again.GetCurrentStateSessionCount(), 10);
}

// The demotion happens when the content is constructed again. Two pairs of limits show in the
// cases: 6 sessions with more than 86400 seconds, or 2 sessions with more than 604800. Both parts
// of a pair must hold, so 5 sessions at exactly 604800 seconds and 1 session after 9000000 both
// stay New.
TEST_F(ContentTest, ANewContentIsDemotedAfterEnoughSessionsAndTimeKeepingItsBookmark) {
  const struct {
    int sessions;
    int seconds;
    DiscoveryState expected;
  } cases[] = {
      {6, 86'400, DiscoveryState::New},    {6, 86'401, DiscoveryState::Normal},
      {5, 604'800, DiscoveryState::New},   {2, 604'801, DiscoveryState::Normal},
      {1, 9'000'000, DiscoveryState::New},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A fresh id for each case keeps the state stored by one case out of the next.
    const UString id = "Explore.Case" + std::to_string(n++);
    SetSessions(10);
    {
      DiscoveryContent content(id);
      content.UpdateState(DiscoveryState::New);
      content.UpdateBookmark(true);
    }
    SetSessions(10 + c.sessions);
    clock.Advance(c.seconds);
    const DiscoveryContent later(id);
    EXPECT_EQ(later.GetDiscoveryState(), c.expected) << c.sessions << " sessions, " << c.seconds;
    EXPECT_TRUE(later.IsBookmarked()) << c.sessions << " sessions, " << c.seconds;
    // Turns the clock back so that the next case starts from the same time.
    clock.Advance(-c.seconds);
  }
}

TEST_F(ContentTest, UpdateStateStampsAndFiresOnlyWhenTheActivityChanges) {
  std::vector<bool> fired;
  // The event is static and shared by all contents, while the handler writes to a local vector; it
  // has to be removed before the test ends.
  const auto id = DiscoveryContent::GetContentUpdateEvent().Add(
      [&](DiscoveryContent*, bool flag) { fired.push_back(flag); });
  DiscoveryContent content("Explore.Stamps");
  content.UpdateState(DiscoveryState::New);
  EXPECT_EQ(fired.size(), 1u);
  const int stamped = content.GetCurrentStateDateTime();
  clock.Advance(60);
  // Neither call fires: the first repeats the state, and New to Normal stays on the active side.
  // The time is stamped anew all the same, since it ends 60 seconds later.
  content.UpdateState(DiscoveryState::New);
  content.UpdateState(DiscoveryState::Normal);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(content.GetCurrentStateDateTime(), stamped + 60);
  // Suppressed is on the inactive side, so this fires, and so does the way back to Followed
  // through Display, whose event carries the flag true.
  content.UpdateState(DiscoveryState::Suppressed);
  EXPECT_EQ(fired.size(), 2u);
  content.Display(true);
  EXPECT_EQ(content.GetDiscoveryState(), DiscoveryState::Followed);
  EXPECT_THAT(fired, ElementsAre(false, false, true));
  DiscoveryContent::GetContentUpdateEvent().Remove(id);
}

// The bonus goes by id, whatever the category or state, and shows by itself in the inactive rows:
// 3 for Onboarding.DesignQuickCourses and 2 for Onboarding.NewUserIntroduction. An inactive state
// also cancels the share of the category, so a suppressed Onboarding content without a bonus
// weighs 0.
TEST_F(ContentTest, PriorityWeighsCategoryStateAndTheOnboardingBonus) {
  const struct {
    const char* id;
    DiscoveryCategory category;
    DiscoveryState state;
    int priority;
  } cases[] = {
      {"Onboarding.DesignQuickCourses", DiscoveryCategory::Onboarding, DiscoveryState::Inactive, 3},
      {"H", DiscoveryCategory::Highlight, DiscoveryState::New, 140},
      {"O", DiscoveryCategory::Onboarding, DiscoveryState::Suppressed, 0},
      {"Onboarding.NewSketcherIntroduction", DiscoveryCategory::Event, DiscoveryState::Dismissed,
       411},
      {"T", DiscoveryCategory::Tip, DiscoveryState::Followed, 320},
      {"X", DiscoveryCategory::None, DiscoveryState::Normal, 30},
      // A state outside the enumeration, as a profile may hold, is inactive and weighs nothing.
      {"T9", DiscoveryCategory::Tip, static_cast<DiscoveryState>(9), 0},
      {"E-3", DiscoveryCategory::Event, static_cast<DiscoveryState>(-3), 0},
      {"Onboarding.NewUserIntroduction", DiscoveryCategory::Onboarding,
       static_cast<DiscoveryState>(6), 2},
  };
  for (const auto& c : cases) {
    DiscoveryContent content(c.id);
    content.SetCategory(c.category);
    content.UpdateState(c.state);
    content.CalculatePriority();
    EXPECT_EQ(content.GetPriority(), c.priority) << c.id;
  }
}

TEST_F(ContentTest, LoadingReadsTextsMediaSynonymsAndCategory) {
  // Set before loading, because the link of the first "moreInfo" entry refers to it. A variable
  // that is not set leaves its link as written.
  ENV_set_variable("DISCOVERY_MEDIA", "/media");
  auto content = std::make_shared<DiscoveryContent>("Explore.Ribs");
  content->LoadContent(test::MakeContent({
      {"synonyms", " Web , stiffener,"},
      {"category", "EXPLORE"},
      {"cue|title", "Ribs"},
      {"cue|description", ""},
      {"page|pageContent",
       test::FakeProperty({{{"title", "Draw"}, {"video", "rib.mp4"}}, {{"title", ""}}})},
      {"page|moreInfo", test::FakeProperty({{{"title", "Help"}, {"link", "$DISCOVERY_MEDIA/r"}},
                                            {{"link", "$NO_SUCH_VARIABLE_HERE/x"}}})},
  }));
  EXPECT_EQ(content->GetCategory(), DiscoveryCategory::Explore);
  // The data keeps the text as given; the comparison with the known categories ignores case.
  EXPECT_EQ(content->GetData().category, "EXPLORE");
  // Blanks around a synonym are trimmed, and the comma at the end yields an empty last one.
  EXPECT_THAT(content->GetSynonyms(), ElementsAre("Web", "stiffener", ""));
  ASSERT_EQ(content->GetData().page.pageContents.size(), 2u);
  EXPECT_EQ(content->GetData().page.pageContents[0].video, "rib.mp4");
  ASSERT_EQ(content->GetData().page.moreInfo.size(), 2u);
  EXPECT_EQ(content->GetData().page.moreInfo[0].link, "/media/r");
  EXPECT_EQ(content->GetData().page.moreInfo[1].link, "$NO_SUCH_VARIABLE_HERE/x");
  // Without rules and not a tip: New.
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::New);

  std::vector<UString> search;
  EXPECT_TRUE(content->GetSearchProperties(search));
  // All texts are in lower case, in the order title, description, page titles, synonyms. The empty
  // description keeps its place, but the empty page title, the entry without a title and the empty
  // synonym are left out.
  EXPECT_THAT(search, ElementsAre("ribs", "", "draw", "help", "web", "stiffener"));

  const struct {
    const char* text;
    DiscoveryCategory category;
  } categories[] = {{"Tip", DiscoveryCategory::Tip},
                    {"TIP", DiscoveryCategory::Tip},
                    {"tips", DiscoveryCategory::None},
                    {"onBoarding", DiscoveryCategory::Onboarding}};
  // The whole word must match, so "tips" gives None. A tip waits as Inactive to be chosen, while
  // the others start as New.
  for (const auto& c : categories) {
    auto other = std::make_shared<DiscoveryContent>(UString("Cat.") + c.text);
    other->LoadContent(test::MakeContent({{"category", c.text}}));
    EXPECT_EQ(other->GetCategory(), c.category) << c.text;
    EXPECT_EQ(other->GetDiscoveryState(),
              c.category == DiscoveryCategory::Tip ? DiscoveryState::Inactive : DiscoveryState::New)
        << c.text;
  }
}

TEST_F(ContentTest, UserEventsFollowDismissAndBookmark) {
  DiscoveryContent content("Explore.Events");
  content.RespondUserEvent("UserEvent:Detail:Video:Play", "");
  EXPECT_EQ(content.GetDiscoveryState(), DiscoveryState::Followed);
  content.RespondUserEvent("UserEvent:Cue:Bookmarked", "true");
  EXPECT_TRUE(content.IsBookmarked());
  // The bookmark holds the dismissal back: IsDismissed reports the wish, and the state stays
  // Followed until the bookmark goes.
  content.RespondUserEvent("UserEvent:Rule:Suppressed", "");
  EXPECT_TRUE(content.IsDismissed());
  EXPECT_EQ(content.GetDiscoveryState(), DiscoveryState::Followed);
  content.RespondUserEvent("UserEvent:Cue:Dismissed", "");
  EXPECT_EQ(content.GetDiscoveryState(), DiscoveryState::Followed);
  // Only "true" bookmarks; unbookmarking a content the user wanted dismissed dismisses it.
  content.RespondUserEvent("UserEvent:Cue:Bookmarked", "True");
  EXPECT_FALSE(content.IsBookmarked());
  EXPECT_EQ(content.GetDiscoveryState(), DiscoveryState::Dismissed);

  DiscoveryContent other("Explore.Other");
  other.RespondUserEvent("UserEvent:Rule:Suppressed", "");
  EXPECT_EQ(other.GetDiscoveryState(), DiscoveryState::Dismissed);
  // Without a bookmark the dismissal takes effect at once and no wish is left pending, so
  // IsDismissed is false although the state is Dismissed.
  EXPECT_FALSE(other.IsDismissed());
}

TEST_F(ContentTest, RulesAreKeptOnceAndRegisteredOnlyWhileListening) {
  auto content = std::make_shared<DiscoveryContent>("Explore.Rules");
  int fired = 0;
  const SharedPtr<IRule> rule = CountingRule("Event:UI:Dialog:OK", fired);
  content->AddRule(rule);
  // The second add is refused with an assertion in the log, and the list stays at one.
  content->AddRule(rule);
  EXPECT_EQ(content->GetRules().size(), 1u);
  EXPECT_NE(log.assertions().find("Never condition true: it != m_eventHandlers.end()"),
            std::string::npos);

  // Apply is fired here and not OK, because an OK without a registered rule would be kept and
  // replayed by SetEventsActive, which would make the count below 2.
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Dialog:Apply", ""));
  content->SetEventsActive(true);
  EXPECT_TRUE(RuleManager::Fire("Event:UI:Dialog:OK", ""));
  EXPECT_EQ(fired, 1);
  content->RemoveRule(rule);
  // The removed rule no longer hears the event, which is kept for the AddRule that follows.
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Dialog:OK", ""));
  // Added while listening, the rule is registered at once and hears the event kept meanwhile.
  content->AddRule(rule);
  EXPECT_EQ(fired, 2);
  // Leaving the active states also ends the listening, so the rule is deregistered without a call
  // to SetEventsActive.
  content->UpdateState(DiscoveryState::Suppressed);
  EXPECT_FALSE(content->AreEventsActive());
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Dialog:OK", ""));
  EXPECT_EQ(fired, 2);
}

// A kept event replayed by the first registration triggers the content, which stops listening:
// the rules after it must not be registered behind its back.
TEST_F(ContentTest, ATriggerDuringRegistrationLeavesNoRuleRegistered) {
  // Nothing is registered yet, so the event is kept and waits for the first rule of that name.
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Search:Activate", "kept"));
  auto content = std::make_shared<DiscoveryContent>("Explore.Replay");
  // The rule is held by the content, so capturing a shared pointer in its action would form a
  // cycle and the content would never be freed.
  DiscoveryContent* raw = content.get();
  int later = 0;
  content->AddRule(std::make_shared<Rule>(
      "Event:UI:Search:Activate", [](auto, auto) { return true; },
      [raw](auto event, auto rule) { raw->TriggerAction(event, rule); }));
  content->AddRule(CountingRule("Event:UI:Dialog:Cancel", later));
  content->SetEventsActive(true);
  EXPECT_EQ(content->GetNumTimesTriggered(), 1);
  EXPECT_FALSE(content->AreEventsActive());
  // False means that no rule is registered under the name, so the second rule was not left behind.
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Dialog:Cancel", ""));
  EXPECT_EQ(later, 0);
}

TEST_F(ContentTest, ADestroyedContentDeregistersItsRules) {
  int fired = 0;
  {
    auto content = std::make_shared<DiscoveryContent>("Explore.Gone");
    content->AddRule(CountingRule("Event:UI:Dialog:OK", fired));
    content->SetEventsActive(true);
  }
  // The closing scope dropped the last owner of the content; its rule must have gone from
  // RuleManager with it.
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Dialog:OK", ""));
  EXPECT_EQ(fired, 0);
}

TEST_F(ContentTest, TriggeringAnInactiveContentAnnouncesItTwice) {
  int fired = 0;
  const auto id =
      DiscoveryContent::GetContentUpdateEvent().Add([&](DiscoveryContent*, bool) { ++fired; });
  auto content = std::make_shared<DiscoveryContent>("Explore.Twice");
  // A null rule is accepted here. One call on an inactive content raises the shared event twice,
  // so handlers must cope with the repeat.
  content->TriggerAction(std::make_shared<Event>("Event:UI:Dialog:OK", ""), nullptr);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(content->GetFirstActivatedDateTime(), content->GetMostRecentActivatedDateTime());
  EXPECT_NE(content->GetFirstActivatedDateTime(), 0);
  DiscoveryContent::GetContentUpdateEvent().Remove(id);
}

TEST_F(ContentTest, ACopySharesTheRulesAndAVariantGivesTheContent) {
  auto content = std::make_shared<DiscoveryContent>("Explore.Copied");
  int fired = 0;
  content->AddRule(CountingRule("Event:UI:Dialog:OK", fired));
  content->SetTitle("Copied");
  const DiscoveryContent copy(*content);
  // The lists hold the same rule objects, as shared pointers compare by address. The link is not
  // shared: the copy has its own.
  EXPECT_EQ(copy.GetRules(), content->GetRules());
  EXPECT_EQ(copy.GetTitle(), "Copied");
  EXPECT_NE(copy.GetLink(), content->GetLink());

  test::FakeContentRepository repository;
  repository.AddPackage("Explore.Variant",
                        {{"category", "highlight"}, {"cue|title", "From a variant"}});
  const auto packages = repository.GetPackages("DiscoveryContent.contentTemplate", 1);
  const DiscoveryContent variant(packages.at("Explore.Variant")->GetVariants().front());
  // A variant brings texts and a category but no id, and without rules the content starts as New.
  EXPECT_EQ(variant.GetId(), "");
  EXPECT_EQ(variant.GetTitle(), "From a variant");
  EXPECT_EQ(variant.GetDiscoveryState(), DiscoveryState::New);
}

// The rule file named by the content is read in its language's variant when there is one, and as
// named otherwise.
TEST_F(ContentTest, TheRuleFileOfTheUsersLanguageIsReadFirst) {
  // The two files differ in their event, so the id of the one rule loaded tells which file was
  // read. There is no folder for "french", so that case falls back to the path as named.
  const auto ruleFile = [](const char* event) {
    return "<DiscoveryContent id=\"Explore.Local\"><RuleList><Rule name=\"R\" event-id=\"" +
           std::string(event) +
           "\" states=\"Inactive\"><Condition/><Action><TriggerContent/></Action></Rule>"
           "</RuleList></DiscoveryContent>";
  };
  const std::string named = test::WriteTempFile("local/rules.xml", ruleFile("Event:UI:Dialog:OK"));
  test::WriteTempFile("local/german/rules.xml", ruleFile("Event:UI:Dialog:Cancel"));
  const struct {
    const char* language;
    const char* event;
  } cases[] = {{"german", "Event:UI:Dialog:Cancel"}, {"french", "Event:UI:Dialog:OK"}};
  for (const auto& c : cases) {
    ENV_set_variable("RIZED_LANG", c.language);
    auto content = std::make_shared<DiscoveryContent>("Explore.Local");
    content->LoadContent(test::MakeContent({{"package_rules", named.c_str()}}));
    ASSERT_EQ(content->GetRules().size(), 1u) << c.language;
    EXPECT_EQ(content->GetRules()[0]->GetId(), c.event) << c.language;
  }
}
