// Rule files of discovery content read from any bytes, then a few firings of the events that
// their rules answer. The first byte chooses the content's state; the next ones the payloads.
#include <string>

#include "fuzz.h"
#include "qelutils/vaziver/discovery_manager.h"
#include "qelutils/vaziver/discovery_rule_loader.h"
#include "qelutils/vaziver/rule_manager.h"
#include "support/errors.h"
#include "support/fakes/event_loop.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Zanth::Vaziver::Discovery;
  static test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  static DiscoveryManager* manager = DiscoveryManager::GetInstance();
  (void)loop;
  (void)manager;
  fuzz::Input input(data, size);
  const auto state = static_cast<DiscoveryState>(input.Byte() % 6);
  const std::string payloads(input.Until('\n'));
  const std::string file = test::WriteTempFile("rules.xml", input.Rest());

  test::LogCapture log;
  auto content = std::make_shared<DiscoveryContent>("Fuzz.Content");
  // The user's profile keeps the count from the runs before.
  const int triggered = content->GetNumTimesTriggered();
  content->UpdateState(state);
  const bool read = RuleLoader::LoadDiscoveryContentRulesFromFile(content.get(), file.c_str());
  fuzz::Require(read == (log.log().find("ERROR:") == std::string::npos),
                "a file is refused exactly when an error is logged");
  // Firing only the events that the listening content answers keeps no event for later runs.
  for (char payload : payloads.substr(0, 8)) {
    if (!content->AreEventsActive()) break;
    const std::vector<Zanth::Memory::SharedPtr<IRule>> rules = content->GetRules();
    for (const auto& rule : rules) {
      if (content->AreEventsActive()) RuleManager::Fire(rule->GetId(), std::string(1, payload));
    }
  }
  fuzz::Require(content->GetNumTimesTriggered() <= triggered + 1,
                "a content triggers once while it listens");
  return 0;
}
