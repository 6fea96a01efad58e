// The stored state of a discovery content, as any numbers that the user profile may hold.
#include <cstring>

#include "fuzz.h"
#include "korv/user_profile.h"
#include "qelutils/vaziver/discovery_manager.h"
#include "support/fakes/event_loop.h"

// The stored numbers must be in the profile before the content of that name is made. The content
// is then weighed, handed to the manager, bookmarked or not, displayed and removed, and a second
// content of the same name reads back what is left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Zanth::Vaziver::Discovery;
  using Zanth::System::UserProfile::UserProfile;
  static test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  (void)loop;
  constexpr const char* kKeys[] = {
      "CueState",        "Bookmarked",
      "FirstEvent:Time", "FirstEvent:SessionNumber",
      "MostRecent:Time", "MostRecent:SessionNumber",
      "CurrState:Time",  "CurrState:SessionNumber",
      "CountTriggered",
  };
  fuzz::Input input(data, size);
  UserProfile* profile = UserProfile::GetInstance();
  if (profile == nullptr) return 0;
  for (const char* key : kKeys) {
    const std::string_view bytes = input.Bytes(4);
    if (bytes.empty()) continue;  // left without a value
    std::int32_t value = 0;
    // When fewer than four bytes are left, only that many are copied and the rest of `value` stays
    // zero.
    std::memcpy(&value, bytes.data(), bytes.size());
    profile->SetInt(std::string("Fuzz:Stored:") + key, value);
  }
  auto content = std::make_shared<DiscoveryContent>("Fuzz.Stored");
  // The remainder keeps the category between 0 and 5, so a byte of 13 gives 1.
  content->SetCategory(static_cast<DiscoveryCategory>(input.Byte() % 6));
  content->CalculatePriority();
  fuzz::Require(content->GetPriority() >= 0 && content->GetPriority() <= 540, "a weighed priority");
  DiscoveryManager& manager = *DiscoveryManager::GetInstance();
  manager.AddContent(content);
  manager.GetDiscoveryContentData();
  content->RespondUserEvent("UserEvent:Cue:Bookmarked", input.Byte() % 2 == 0 ? "true" : "false");
  content->Display(false);
  manager.RemoveContent("Fuzz.Stored");
  // Built from the name alone, this content has only the stored state to go by, which displaying
  // the first one must have left at Followed.
  const DiscoveryContent again("Fuzz.Stored");
  fuzz::Require(again.GetDiscoveryState() == DiscoveryState::Followed, "the state is stored again");
  return 0;
}
