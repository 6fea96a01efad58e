// A tip that a rule file brings: it waits in the discovery content until the user has run the hole
// command three times, and then shows in the feed.
#include <cstdio>
#include <memory>
#include <string>

#include "korv/file_system.h"
#include "qelutils/vaziver/discovery_manager.h"
#include "qelutils/vaziver/rule_manager.h"
#include "scenes.h"
#include "support/fakes/content_repository.h"
#include "support/fakes/event_loop.h"

namespace {

using namespace Zanth::Vaziver::Discovery;

// Shows the tip on the third use of the hole command.
constexpr const char* kRules = R"(<DiscoveryContent id="Explore.HoleWizard">
  <TranslationTable><text id="hole">Hole</text></TranslationTable>
  <RuleList>
    <Rule name="ThirdHole" event-id="Event:UI:Command:Activate" states="Inactive">
      <Condition count="3"><Data>{{i18n.hole}}</Data></Condition>
      <Action><TriggerContent/></Action>
    </Rule>
  </RuleList>
</DiscoveryContent>)";

void PrintFeed(DiscoveryManager& manager) {
  for (const auto& [id, content] : manager.GetDiscoveryContentData()) {
    std::printf("  feed: %s (%s, priority %d)\n", content->GetTitle().c_str(), id.c_str(),
                content->GetPriority());
  }
}

}  // namespace

void DiscoveryScene() {
  test::FakeEventLoop::Install();  // the manager's daily timeout needs the event loop
  DiscoveryManager& manager = *DiscoveryManager::GetInstance();

  const std::string rules = TemporaryPath("hole_wizard.xml");
  Require(CFI_write_file(rules.c_str(), kRules) == 0);
  auto content = std::make_shared<DiscoveryContent>("Explore.HoleWizard");
  content->UpdateState(DiscoveryState::Inactive);  // as for a user who has never seen it
  content->LoadContent(test::MakeContent({{"category", "explore"},
                                          {"cue|title", "Holes in one dialog"},
                                          {"package_rules", rules.c_str()}}));
  manager.AddContent(content);
  Require(content->AreEventsActive() && manager.GetDiscoveryContentData().empty());

  for (const char* command : {"Hole", "Extrude", "hole", "HOLE"}) {
    RuleManager::Fire("Event:UI:Command:Activate", command);
    std::printf("  command %s: the tip is %s\n", command,
                content->IsActiveState() ? "in the feed" : "waiting");
  }
  Require(content->GetDiscoveryState() == DiscoveryState::New && !content->AreEventsActive());
  PrintFeed(manager);
}
