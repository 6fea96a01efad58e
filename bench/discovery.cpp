#include <string>

#include "bench.h"
#include "qelutils/vaziver/discovery_manager.h"
#include "qelutils/vaziver/discovery_rule_loader.h"
#include "qelutils/vaziver/rule_manager.h"
#include "support/fakes/content_repository.h"
#include "support/fakes/event_loop.h"
#include "support/files.h"

namespace {

using namespace Zanth::Vaziver::Discovery;

constexpr int kRules = 50;

// Rules of a file on one event, each with a payload check that counts its matches and whose count
// is never reached, so that every firing walks all of them.
std::string FiftyRules() {
  std::string rules;
  for (int i = 0; i < kRules; ++i) {
    rules += "<Rule name=\"R" + std::to_string(i) +
             "\" event-id=\"Event:UI:Command:Activate\" states=\"New\"><Condition "
             "count=\"2000000000\"><Or><Data>miss</Data><Data>hole</Data></Or></Condition>"
             "<Action><TriggerContent/></Action></Rule>";
  }
  return test::WriteTempFile("bench_rules.xml", "<DiscoveryContent id=\"Bench.Rules\"><RuleList>" +
                                                    rules + "</RuleList></DiscoveryContent>");
}

void FireOverFiftyRules(bench::Timer& timer, std::size_t firings) {
  static const std::string path = FiftyRules();
  auto content = std::make_shared<DiscoveryContent>("Bench.Rules");
  content->UpdateState(DiscoveryState::New);
  bench::Require(RuleLoader::LoadDiscoveryContentRulesFromFile(content.get(), path.c_str()),
                 "the rules are read");
  timer.Measure([&] {
    for (std::size_t i = 0; i < firings; ++i) {
      RuleManager::Fire("Event:UI:Command:Activate", i % 2 == 0 ? "Hole" : "slot");
    }
  });
  int matched = 0;
  for (const auto& rule : content->GetRules()) matched += rule->GetConditionCount();
  bench::Require(matched == kRules * static_cast<int>((firings + 1) / 2),
                 "every rule counts every matching firing");
}

// Contents of every kind, a tenth of them tips, loaded through the application's repository.
void LoadAndAskForTheFeed(bench::Timer& timer, std::size_t count) {
  static test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  static test::FakeContentRepository repository;
  static const bool started = [] {
    DiscoveryManager::GetInstance();
    DiscoveryManager::Init();
    return true;
  }();
  (void)loop;
  (void)started;
  static const char* const kCategories[] = {"tip",     "explore", "onboarding", "highlight",
                                            "event",   "explore", "event",      "highlight",
                                            "explore", "event"};
  auto packages = std::make_shared<test::FakePackageRepository>();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string id = "Bench." + std::to_string(count) + "." + std::to_string(i);
    packages->AddPackage(id, {{"category", kCategories[i % std::size(kCategories)]},
                              {"cue|title", id.c_str()},
                              {"synonyms", "one, two, three"}});
  }
  std::size_t listed = 0;
  timer.Measure([&] {
    DiscoveryManager::SetPackageRepository(packages);
    listed = DiscoveryManager::GetInstance()->GetDiscoveryContentData().size();
  });
  // Every content but the tips is New; one tip is the tip of the day.
  bench::Require(listed == count - count / 10 + 1, "the feed lists the active contents");
}

const bench::GrowthRow kFire({.area = bench::Area::kDiscovery,
                              .name = "discovery/fire an event over 50 rules",
                              .run = FireOverFiftyRules,
                              .size = 10'000,
                              .limit = 25});

const bench::GrowthRow kLoad({.area = bench::Area::kDiscovery,
                              .name = "discovery/load contents and ask for the feed",
                              .run = LoadAndAskForTheFeed,
                              .size = 200,
                              .limit = 25});

}  // namespace
