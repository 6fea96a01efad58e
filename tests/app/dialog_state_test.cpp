#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "korv/om/object.h"
#include "korv/storage.h"
#include "qelutils/app/state_manager.h"
#include "qelutils/app/stored_state_manager.h"

namespace {

using namespace Zanth::State;
using testing::ElementsAre;

/// Writes each report as "state:action:value:responder".
class Recorder : public INotifier {
 public:
  void OnStateChanged(int stateId, int action, bool value, void* responder) override {
    reports.push_back(std::to_string(stateId) + ":" + std::to_string(action) + ":" +
                      (value ? "1" : "0") + ":" + Name(responder));
  }
  std::vector<std::string> Take() { return std::exchange(reports, {}); }

  /// A responder that has no name here is a text.
  std::string Name(void* responder) const {
    const auto named = names.find(responder);
    return named != names.end() ? named->second : static_cast<const char*>(responder);
  }

  std::map<void*, std::string> names;
  std::vector<std::string> reports;
};

char g_depth[] = "depth", g_width[] = "width", g_angle[] = "angle";

/// A dialog with three modes of one group, and a state of no group that disables the angle.
std::vector<std::vector<std::string>> Script(IManager& manager, Recorder& recorder, void* depth,
                                             void* width, void* angle) {
  recorder.names = {{depth, "depth"}, {width, "width"}, {angle, "angle"}};
  std::vector<std::vector<std::string>> steps;
  manager.AddState(500, "Mode");
  manager.AddState(501, "Mode");
  manager.AddState(502, "Mode");
  manager.AddState(510, nullptr);
  manager.BindStateToResponder(500, depth, kVisibilityOff);
  manager.BindStateToResponder(501, depth, kSensitivityOff);  // driven by two states
  manager.BindStateToResponder(501, width, kVisibilityOff | kSensitivityOff);
  manager.BindStateToResponder(502, angle, kVisibilityOff);
  manager.BindStateToResponder(510, angle, kSensitivityOff);
  manager.BindStateToResponder(599, width, kVisibilityOff);  // never added: ignored
  const auto step = [&] { steps.push_back(recorder.Take()); };
  manager.SetState(500, true, false);
  step();
  manager.SetState(501, true, false);  // 500 goes off silently
  step();
  manager.SetState(502, true, true);  // 501 goes off and reports
  step();
  manager.SetState(510, true, false);
  manager.SetState(599, true, false);
  step();
  manager.Refresh();
  step();
  manager.SetState(500, true, false);
  manager.Reset();
  step();
  return steps;
}

void ExpectTheReportsWrittenDown(const std::vector<std::vector<std::string>>& steps) {
  const std::vector<std::vector<std::string>> expected = {
      {"500:0:0:depth", "500:1:1:depth"},
      {"501:0:1:depth", "501:1:0:depth", "501:0:0:width", "501:1:0:width"},
      {"501:0:1:depth", "501:1:1:depth", "501:0:1:width", "501:1:1:width", "502:0:0:angle",
       "502:1:1:angle"},
      {"510:0:0:angle", "510:1:0:angle"},
      {"500:0:1:depth", "500:1:1:depth", "501:0:1:depth", "501:1:1:depth", "501:0:1:width",
       "501:1:1:width", "502:0:0:angle", "502:1:0:angle", "510:0:0:angle", "510:1:0:angle"},
      // Setting 500 switches 502 off silently, and then everything goes off.
      {"500:0:0:depth", "500:1:1:depth", "500:0:1:depth", "500:1:1:depth", "501:0:1:depth",
       "501:1:1:depth", "501:0:1:width", "501:1:1:width", "502:0:1:angle", "502:1:0:angle",
       "510:0:1:angle", "510:1:1:angle"},
  };
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], expected[i]) << "step " << i;
}

TEST(DialogState, BothManagersGiveTheReportsWrittenDown) {
  Recorder recorder;
  Manager manager(&recorder);
  ExpectTheReportsWrittenDown(Script(manager, recorder, g_depth, g_width, g_angle));
  IdVector ids;
  EXPECT_EQ(manager.AskStatesOnResponder(g_width, ids), 1);
  for (int id : {500, 501, 502, 510}) EXPECT_FALSE(manager.AskState(id)) << id;

  // The stored manager binds objects of the object manager.
  Recorder stored_recorder;
  OManager* stored = OManagerFactory::Create(&stored_recorder);
  const auto object = [] { return Zanth::OM::Create<Zanth::OM::TaggedObject>(); };
  ExpectTheReportsWrittenDown(Script(*stored, stored_recorder, object(), object(), object()));
}

TEST(DialogState, ARefreshKeepsTheFirstOfAGroupOn) {
  Recorder recorder;
  Manager manager(&recorder);
  manager.AddState(500, "Mode");
  manager.AddState(501, "Mode");
  manager.AddState(502, "");
  manager.AddState(503, "");
  manager.BindStateToResponder(501, g_depth, kVisibilityOff);
  // Switch both on behind the table's back, as a loaded table may have them.
  const_cast<IValue*>(manager.AskRespondersOnState(500))->SetState(true);
  const_cast<IValue*>(manager.AskRespondersOnState(501))->SetState(true);
  manager.Refresh();
  EXPECT_TRUE(manager.AskState(500));
  EXPECT_FALSE(manager.AskState(501));
  // Once switched off by the exclusion, once when the refresh reaches it.
  EXPECT_THAT(recorder.Take(),
              ElementsAre("501:0:1:depth", "501:1:1:depth", "501:0:1:depth", "501:1:1:depth"));
  // States of no group do not exclude one another.
  manager.SetState(502, true, true);
  manager.SetState(503, true, true);
  EXPECT_TRUE(manager.AskState(502));
  EXPECT_TRUE(manager.AskState(503));
}

TEST(DialogState, ValuesMergeMasksAndDropEmptyEntries) {
  Value value(g_depth, kVisibilityOff, nullptr);
  value.AddResponder(g_width, kSensitivityOff);
  value.AddResponder(g_depth, kSensitivityOff);
  EXPECT_EQ(value.Size(), 2);
  EXPECT_EQ(value.AskStateActions(g_depth), kVisibilityOff | kSensitivityOff);
  char* text = value.AskStateActionsStr(g_depth);
  EXPECT_STREQ(text, "STATE_SET_VISIBILITY_OFF| STATE_SET_SENSITIVITY_OFF");
  SM_free(text);
  text = value.AskStateActionsStr(g_width);
  EXPECT_STREQ(text, "STATE_SET_SENSITIVITY_OFF");
  SM_free(text);
  EXPECT_EQ(value.AskStateActionsStr(g_angle), nullptr);
  value.RemoveActions(g_width, kSensitivityOff);
  EXPECT_EQ(value.Size(), 1);
  EXPECT_EQ(value.AskResponder(1), nullptr);
  EXPECT_EQ(value.AskResponder(-1), nullptr);
  EXPECT_FALSE(value.RemoveResponder(g_width));
  EXPECT_TRUE(value.RemoveResponder(g_depth));
  EXPECT_STREQ(value.AskMutuallyExclusiveGroup(), "");
}

TEST(DialogState, BindingsOutliveTheirStatesUntilUnbound) {
  Recorder recorder;
  Manager manager(&recorder);
  manager.AddState(500, "A");
  manager.AddState(501, "B");
  manager.AddState(500, "C");  // only the group changes
  EXPECT_STREQ(manager.AskMutuallyExclusive(500), "C");
  const BindingTable table[] = {
      {reinterpret_cast<Zanth::OM::Object*>(g_depth), 500, 4},
      {reinterpret_cast<Zanth::OM::Object*>(g_width), 501, 3},
      {reinterpret_cast<Zanth::OM::Object*>(g_width), 500, 1},
      {reinterpret_cast<Zanth::OM::Object*>(g_angle), 777, 1},
  };
  manager.BindResponders(table, 4);
  EXPECT_EQ(manager.AskStateActions(501, g_width), kVisibilityOff | kSensitivityOff);
  // A binding without actions reports visible and sensitive whatever the state.
  manager.SetState(500, true, false);
  EXPECT_THAT(recorder.Take(),
              ElementsAre("500:0:1:depth", "500:1:1:depth", "500:0:0:width", "500:1:1:width"));
  IdVector ids = {42};
  EXPECT_EQ(manager.AskStatesOnResponder(g_angle, ids), 1) << "left alone";
  EXPECT_THAT(ids, ElementsAre(42));
  manager.AskStatesOnResponder(g_width, ids);
  EXPECT_THAT(ids, ElementsAre(501, 500));

  manager.RemoveState(501);
  EXPECT_EQ(manager.AskRespondersOnState(501), nullptr);
  manager.AskStatesOnResponder(g_width, ids);
  EXPECT_THAT(ids, ElementsAre(501, 500));
  manager.RemoveResponderOnState(501, g_width);
  manager.RemoveResponderActionOnState(500, g_width, kVisibilityOff);
  manager.AskStatesOnResponder(g_width, ids);
  EXPECT_THAT(ids, ElementsAre(500));
  EXPECT_EQ(manager.AskRespondersOnState(500)->Size(), 1) << "the width lost its only action";

  manager.AddStateAndEnabler(900, "E", nullptr, nullptr);
  EXPECT_FALSE(manager.Exists(900));
  manager.Clear();
  ids.clear();
  EXPECT_EQ(manager.AskAllStates(ids), 0);
  EXPECT_EQ(manager.AskStatesOnResponder(g_width, ids), 0);
}

TEST(DialogState, NewIdsAndGroupNamesAvoidBothTables) {
  Manager manager, other;
  EXPECT_EQ(manager.AskForNewStateId(nullptr), kFirstNewStateId);
  manager.AddState(7, "Mode");
  EXPECT_EQ(manager.AskForNewStateId(nullptr), 500);
  for (int id : {500, 501, 503}) manager.AddState(id, "");
  EXPECT_EQ(manager.AskForNewStateId(nullptr), 502);
  other.AddState(502, "Mode1");
  EXPECT_EQ(manager.AskForNewStateId(&other), 504);
  EXPECT_EQ(manager.AskUniqueMutExGroupName(nullptr, "Mode"), "Mode1");
  EXPECT_EQ(manager.AskUniqueMutExGroupName(&other, "Mode"), "Mode2");
  EXPECT_EQ(manager.AskUniqueMutExGroupName(&other, "Tool"), "Tool");

  IdVector ids = {1};
  EXPECT_EQ(manager.AskAllStates(ids), 4);
  EXPECT_THAT(ids, ElementsAre(1, 7, 500, 501, 503));
}

TEST(DialogState, CopiesShareOneTableAndAManagerWithoutNotifierIsSilent) {
  Manager original;
  Manager copy = original;
  copy.AddState(500, "");
  copy.BindStateToResponder(500, g_depth, kVisibilityOff);
  {
    Manager last = copy;
    original = Manager();
    last.SetState(500, true, false);
  }
  EXPECT_TRUE(copy.AskState(500));
  EXPECT_FALSE(original.Exists(500));
  EXPECT_NE(copy.AskStateData(), original.AskStateData());
}

}  // namespace
