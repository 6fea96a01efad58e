#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "korv/om/undo.h"
#include "korv/storage.h"
#include "qelutils/app/state_manager.h"
#include "qelutils/app/stored_state.h"
#include "support/errors.h"

namespace {

using namespace Zanth;
using namespace Zanth::State;
using testing::ElementsAre;

/// Records reports as the in-memory manager passes them on.
class Reports : public IManagerData {
 public:
  void IterateMethod(int, bool, int) override {}
  void OnStateChanged(int stateId, int action, bool value, void* responder) override {
    lines.push_back(std::to_string(stateId) + ":" + std::to_string(action) + ":" +
                    (value ? "1" : "0") + ":" + (responder == first ? "a" : "b"));
  }
  void* first = nullptr;
  std::vector<std::string> lines;
};

class StoredState : public testing::Test {
 protected:
  OData* data = ODataFactory::Create();
  OM::Object* a = OM::Create<OM::TaggedObject>();
  OM::Object* b = OM::Create<OM::TaggedObject>();
};

TEST_F(StoredState, OneListPerResponderAndMasksAreReplaced) {
  data->AddState(500, "Mode");
  data->AddState(501, "Mode");
  data->AddStateAndBindResponder(500, kVisibilityOff, a);
  data->AddStateAndBindResponder(501, kVisibilityOff, a);
  data->AddStateAndBindResponder(501, kSensitivityOff, a);  // replaces
  EXPECT_EQ(data->AskStateActions(501, a), kSensitivityOff);
  IdVector ids = {7};
  EXPECT_EQ(data->AskStatesOnResponder(a, ids), 3) << "appends";
  EXPECT_THAT(ids, ElementsAre(7, 500, 501));
  EXPECT_EQ(data->AskStatesOnResponder(b, ids), 0);

  data->AddStateAndBindResponder(500, kVisibilityOff | kSensitivityOff, b);
  char* text = data->AskRespondersOnState(500)->AskStateActionsStr(b);
  EXPECT_STREQ(text, "STATE_SET_VISIBILITY_OFF_MASK| STATE_SET_SENSITIVITY_OFF_MASK");
  SM_free(text);

  Reports reports;
  reports.first = a;
  data->SetState(500, true, &reports, false, false);
  data->SetState(501, true, &reports, false, false);  // 500 goes off silently
  EXPECT_FALSE(data->AskState(500));
  EXPECT_THAT(reports.lines, ElementsAre("500:0:0:a", "500:1:1:a", "500:0:0:b", "500:1:0:b",
                                         "501:0:1:a", "501:1:0:a"));
}

TEST_F(StoredState, RemovalKeepsTheOrderOfTheOthers) {
  OM::Object* c = OM::Create<OM::TaggedObject>();
  OValue* value = OValueFactory::Create(nullptr);
  for (OM::Object* responder : {a, b, c}) value->AddResponder(responder, kVisibilityOff);
  EXPECT_TRUE(value->RemoveResponder(a));
  EXPECT_EQ(value->AskResponder(0), b);
  EXPECT_EQ(value->AskResponder(1), c);
  EXPECT_FALSE(value->RemoveResponder(a));
  value->AddResponder(b, kVisibilityOff | kSensitivityOff);
  value->RemoveActions(b, kVisibilityOff);
  EXPECT_EQ(value->AskStateActions(b), kSensitivityOff);
  value->RemoveActions(c, kVisibilityOff);
  EXPECT_EQ(value->Size(), 1);
  EXPECT_STREQ(value->AskMutuallyExclusiveGroup(), "");
  OM_delete_object(value);
}

TEST_F(StoredState, AStoredMaskOfAnyOtherFormThrows) {
  data->AddStateAndBindResponder(500, kVisibilityOff, a);
  auto* value = const_cast<OValue*>(static_cast<const OValue*>(data->AskRespondersOnState(500)));
  for (const char* text : {"1", "011", "2x", ""}) {
    OM::SetElement(value, OValue::m_actionsAttId, 0, text);
    EXPECT_THROW(data->AskStateActions(500, a), std::invalid_argument) << text;
  }
  OM::SetElement(value, OValue::m_actionsAttId, 0, "10");
  EXPECT_EQ(data->AskStateActions(500, a), kSensitivityOff);
}

TEST_F(StoredState, ANullResponderIsRefusedAndADeletedOneKeepsItsPlace) {
  data->AddState(500, "");
  test::LogCapture log;
  data->BindResponder(500, nullptr);
  EXPECT_EQ(log.log(), "");
  MACH__checking_level = 1;
  data->BindResponder(500, nullptr);
  EXPECT_EQ(log.log(), "Cannot bind a null responder to state 500\n");
  MACH__checking_level = 0;
  // Looking a null responder up is a failed assertion, at every checking level.
  IdVector ids;
  EXPECT_EQ(data->AskStatesOnResponder(nullptr, ids), 0);
  EXPECT_THAT(log.assertions(), testing::HasSubstr("responder != nullptr"));
  log.Clear();
  data->UnbindResponder(500, nullptr);
  EXPECT_THAT(log.assertions(), testing::HasSubstr("responder != nullptr"));
  data->AddStateAndBindResponder(500, kVisibilityOff, a);
  data->AddStateAndBindResponder(500, kVisibilityOff, b);
  OM_delete_object(a);
  Reports reports;
  data->SetState(500, true, &reports, false, false);
  EXPECT_THAT(reports.lines, ElementsAre("500:0:0:b", "500:1:1:b"));
  EXPECT_EQ(data->AskRespondersOnState(500)->Size(), 2);
}

TEST_F(StoredState, ClearAndUndoRestoreEveryAnswer) {
  data->AddState(500, "Mode");
  data->AddStateAndBindResponder(500, kVisibilityOff, a);
  const int mark = UNDO_set_mark();
  data->AddState(501, "Mode");
  data->AddStateAndBindResponder(501, kSensitivityOff, b);
  data->SetState(501, true, nullptr, false, false);
  data->RemoveState(500);
  data->Clear();
  EXPECT_EQ(data->Size(), 0);
  IdVector ids;
  EXPECT_EQ(data->AskAllStates(ids), 0);
  EXPECT_EQ(data->AskStatesOnResponder(a, ids), 0);
  UNDO_to_mark(mark);
  EXPECT_EQ(data->Size(), 1);
  EXPECT_FALSE(data->Exists(501));
  EXPECT_EQ(data->AskStateActions(500, a), kVisibilityOff);
  EXPECT_EQ(data->AskStatesOnResponder(a, ids), 1);
  EXPECT_EQ(data->AskForNewStateId(nullptr), 501);
  EXPECT_EQ(data->AskUniqueMutExGroupName(nullptr, "Mode"), "Mode1");
}

TEST_F(StoredState, DeletingTheDataLeavesOnlyTheResponders) {
  data->AddStateAndBindResponder(500, kVisibilityOff, a);
  data->AddStateAndBindResponder(501, kVisibilityOff, b);
  const OM::Object* value = static_cast<const OValue*>(data->AskRespondersOnState(500));
  data->destroy();  // the object manager runs the same again
  OM_delete_object(data);
  EXPECT_FALSE(OM_valid_pointer(data));
  EXPECT_FALSE(OM_valid_pointer(value));
  EXPECT_TRUE(OM_valid_pointer(a));
  EXPECT_TRUE(OM_valid_pointer(b));
}

TEST_F(StoredState, ListsRewriteThemselvesAndRaiseBeyondTheirEnd) {
  SList* list = SListFactory::Create();
  for (int id : {5, 6, 5}) list->SetStateID(list->Size(), id);
  list->RemoveStateId(5);
  EXPECT_EQ(list->Size(), 1);
  EXPECT_EQ(list->GetStateID(0), 6);
  list->RemoveStateId(9);
  EXPECT_EQ(list->GetStateID(0), 6);
  EXPECT_EQ(test::RaisedCode([&] { list->SetStateID(3, 1); }), OM::kErrorIndexOutOfRange);
  EXPECT_EQ(test::RaisedCode([&] { list->GetStateID(1); }), OM::kErrorIndexOutOfRange);
  OM_delete_object(list);
}

}  // namespace
