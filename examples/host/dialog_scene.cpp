// A toggle of a dialog hides the depth field while it is set, and a part's object tells the
// releases in which it was made and changed.
#include <cstdio>
#include <string>
#include <vector>

#include "korv/om/part.h"
#include "qelutils/app/stored_state_manager.h"
#include "qelutils/app/versioning_service.h"
#include "scenes.h"

using namespace Zanth;

namespace {

class Dialog : public State::INotifier {
 public:
  explicit Dialog(void* depth) : m_depth(depth) {}

  void OnStateChanged(int, int action, bool value, void* responder) override {
    if (responder == m_depth && action == static_cast<int>(State::kVisibilityBit))
      depthShown = value;
  }

  bool depthShown = true;

 private:
  void* m_depth;
};

}  // namespace

void DialogScene() {
  PART_part* part = PART_create();
  OM::HostObject* owner = part->CreateHostObject();
  OM::HostObject* toggle = part->CreateHostObject();
  OM::HostObject* depth = part->CreateHostObject();

  constexpr int kRoughOnly = 500;
  Dialog dialog(depth);
  State::OManager* states = State::OManagerFactory::Create(&dialog);
  owner->AddSubObject(states);
  states->AddStateAndEnabler(kRoughOnly, "Mode", toggle, const_cast<char*>("1"));
  states->BindStateToResponder(kRoughOnly, depth, State::kVisibilityOff);
  states->SetState(kRoughOnly, true, false);
  std::printf("With the toggle set the depth is %s", dialog.depthShown ? "shown" : "hidden");
  Require(!dialog.depthShown);
  states->SetState(kRoughOnly, false, false);
  std::printf(", and with it clear %s.\n", dialog.depthShown ? "shown" : "hidden");
  Require(dialog.depthShown);

  System::NativeVersioningService* history = System::NativeVersioningServiceFactory::Create(11000);
  owner->AddSubObject(history);
  history->AddUpdateHistoryWithCurrentVersion();
  history->RenewObjectVersion(nullptr, nullptr);
  std::vector<UString> lines;
  history->GetObjectInceptionAndEvolutionHistory(lines);
  for (const UString& line : lines) std::printf("%s\n", line.c_str());
  Require(lines.size() == 3);
  PART_close(part);
}
