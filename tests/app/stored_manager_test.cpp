#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "kog/properties.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "korv/om/undo.h"
#include "qelutils/app/stored_state.h"
#include "qelutils/app/stored_state_manager.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using namespace Zanth;
using namespace Zanth::State;
using testing::ElementsAre;

class Count : public INotifier {
 public:
  void OnStateChanged(int, int, bool, void*) override { ++reports; }
  int reports = 0;
};

OM::Object* NewObject() { return OM::Create<OM::TaggedObject>(); }

const EnablerData* RecordOf(const OManager& manager, int stateId) {
  return OM::Cast<EnablerData>(manager.AskEnablers()->find(stateId));
}

/// (state, value, localized) of each entry.
std::vector<std::string> Entries(EnablerDataEv* record) {
  std::vector<std::string> entries;
  for (int i = 0; record != nullptr && i < record->Size(); ++i) {
    entries.push_back(std::to_string(record->GetState(i)) + "=" + record->GetValue(i) + "/" +
                      std::to_string(record->GetValueLocalized(i)));
  }
  return entries;
}

// Only the factories and the object manager make these objects.
template <class T>
concept OpenlyConstructed = requires { T::kCreateCallback; };
static_assert(OpenlyConstructed<OM::TaggedObject>);
static_assert(!OpenlyConstructed<OData> && !OpenlyConstructed<OValue> &&
              !OpenlyConstructed<SList> && !OpenlyConstructed<OManager> &&
              !OpenlyConstructed<EnablerData> && !OpenlyConstructed<EnablerDataEv>);

TEST(StoredStateSchema, AttributesReachTheObjectManagerWithTheirTypeCodes) {
  const struct {
    int classId;
    const char* attribute;
    std::uint32_t typeCode;
  } cases[] = {
      {OData::ThisClassId, "m_enablerToStatePlusValueMap", 0x4},
      {OData::ThisClassId, "m_stateToValueMap", 0x4},
      {OData::ThisClassId, "m_responders", 0xffff0004},
      {OData::ThisClassId, "m_stateLists", 0xffff0004},
      {SList::ThisClassId, "m_stateIDs", 0xffff0003},
      {OValue::ThisClassId, "m_responders", 0xffff0004},
      {OValue::ThisClassId, "m_actions", 0xffff000d},
      {OValue::ThisClassId, "m_mutuallyExclusiveGroupName", 0xd},
      {OValue::ThisClassId, "m_state", 0x0},
      {OManager::ThisClassId, "m_stateData", 0x4},
      {OManager::ThisClassId, "m_stateNotifier", 0xf},
      {OManager::ThisClassId, "m_enablerMap", 0x4},
      {OManager::ThisClassId, "m_enablers", 0xffff0004},
      {OManager::ThisClassId, "m_enablerDataEvs", 0xffff0004},
      {EnablerData::ThisClassId, "m_enabler", 0x4},
      {EnablerData::ThisClassId, "m_enablerValue", 0xd},
      {EnablerData::ThisClassId, "m_valueLocalized", 0x3},
      {EnablerDataEv::ThisClassId, "m_state", 0xffff0003},
      {EnablerDataEv::ThisClassId, "m_enablerValue", 0xffff000d},
      {EnablerDataEv::ThisClassId, "m_valueLocalized", 0xffff0003},
  };
  for (const auto& c : cases) {
    const OM::ClassDescription* description = OM::ClassRegistrant::GetDescription(c.classId);
    ASSERT_NE(description, nullptr) << c.attribute;
    const auto found = std::ranges::find_if(description->attributes, [&](const auto& attribute) {
      return std::string_view(attribute.name) == c.attribute;
    });
    ASSERT_NE(found, description->attributes.end()) << description->name << " " << c.attribute;
    const std::uint32_t shape = found->shape == OM::kVariableArray ? 0xffff0000 : 0;
    EXPECT_EQ(shape | static_cast<std::uint32_t>(found->type), c.typeCode)
        << description->name << " " << c.attribute;
  }
}

TEST(StoredManager, EachStateKeepsItsFirstEnablerAndEachEnablerEveryPair) {
  OManager* manager = OManagerFactory::Create(nullptr);
  OM::Object* toggle = NewObject();
  OM::Object* choice = NewObject();
  char on[] = "1";
  manager->AddStateAndEnabler(500, "Mode", toggle, on);
  manager->AddStateAndEnabler(500, "Mode", toggle, on);
  manager->AddStateAndEnablerLocalized(501, "Shape", choice, "Arc");
  manager->AddStateAndEnabler(502, "Shape", choice, const_cast<char*>("Line"));
  manager->AddStateAndEnabler(500, "Mode", choice, const_cast<char*>("Line"));
  manager->AddStateAndEnabler(503, "Mode", toggle, nullptr);
  manager->AddStateAndEnabler(504, "Mode", nullptr, on);

  IdVector ids;
  EXPECT_EQ(manager->AskAllStates(ids), 3);
  EXPECT_EQ(manager->AskEnablers()->size(), 3);
  EXPECT_EQ(RecordOf(*manager, 500)->GetEnabler(), toggle);
  EXPECT_STREQ(RecordOf(*manager, 500)->GetValue(), "1");
  EXPECT_EQ(RecordOf(*manager, 501)->GetValueLocalized(), 1);
  EXPECT_EQ(RecordOf(*manager, 502)->GetValueLocalized(), 0);
  EXPECT_THAT(Entries(manager->GetEnablerDataEv(toggle)), ElementsAre("500=1/0"));
  EXPECT_THAT(Entries(manager->GetEnablerDataEv(choice)),
              ElementsAre("501=Arc/1", "502=Line/0", "500=Line/0"));

  EnablerDataEv* record = manager->GetEnablerDataEv(choice);
  EXPECT_EQ(record->Resize(), 3);
  EXPECT_EQ(record->Size(), 4);
  EXPECT_EQ(test::RaisedCode([&] { record->SetState(5, 1); }), OM::kErrorIndexOutOfRange);
  test::LogCapture log;
  EXPECT_EQ(manager->GetEnablerDataEv(nullptr), nullptr);
  EXPECT_THAT(log.assertions(), testing::HasSubstr("enabler != nullptr"));
  struct Plain : IEnabler {
  } plain;
  EXPECT_EQ(test::RaisedCode([&] { plain.GetCurrentState(); }), OM::kErrorAbstractMethod);
  EXPECT_THAT(
      test::RaisedMessage([&] { plain.GetCurrentState(); }),
      testing::HasSubstr("Attempt to invoke abstract method IEnabler::GetCurrentState on &"));

  // Deleting the manager deletes its records, and neither enablers nor responders.
  manager->BindStateToResponder(500, choice, kVisibilityOff);
  const OM::Object* first = RecordOf(*manager, 500);
  OM_delete_object(manager);
  EXPECT_FALSE(OM_valid_pointer(first));
  EXPECT_FALSE(OM_valid_pointer(record));
  EXPECT_TRUE(OM_valid_pointer(toggle));
  EXPECT_TRUE(OM_valid_pointer(choice));
}

TEST(StoredManager, UndoBringsEveryAnswerBack) {
  OManager* manager = OManagerFactory::Create(nullptr);
  OM::Object* field = NewObject();
  OM::Object* toggle = NewObject();
  manager->AddStateAndEnabler(500, "Mode", toggle, const_cast<char*>("1"));
  manager->AddState(501, "Mode");
  manager->BindStateToResponder(500, field, kVisibilityOff);
  const int mark = UNDO_set_mark();
  manager->BindStateToResponder(501, field, kSensitivityOff);
  manager->SetState(501, true, false);
  manager->RemoveState(500);
  manager->Clear();
  UNDO_to_mark(mark);
  IdVector ids;
  EXPECT_EQ(manager->AskAllStates(ids), 2);
  EXPECT_FALSE(manager->AskState(501));
  EXPECT_EQ(manager->AskStateActions(500, field), kVisibilityOff);
  EXPECT_EQ(manager->AskStateActions(501, field), Actions{});
  ids.clear();
  EXPECT_EQ(manager->AskStatesOnResponder(field, ids), 1);
  EXPECT_STREQ(manager->AskMutuallyExclusive(500), "Mode");
  EXPECT_EQ(RecordOf(*manager, 500)->GetEnabler(), toggle);

  // A deleted responder leaves a working table.
  OM_delete_object(field);
  Count count;
  manager->SetNotifier(&count);
  manager->Refresh();
  EXPECT_EQ(count.reports, 0) << "the deleted responder is passed over";
  EXPECT_EQ(manager->AskRespondersOnState(500)->Size(), 1);
}

std::string SourceOf(const OManager& manager) {
  std::vector<String> lines;
  std::list<Property::Info> infos;
  manager.GenerateTableStrings(lines, &infos);
  std::string text;
  for (const auto& line : lines) text += std::string(line) + "\n";
  return text;
}

TEST(StoredManager, ATableOwnedInAPartLoadsEqualInANewProcess) {
  const std::string path = test::TempPath("states.prt");
  const std::string source = test::TempPath("states.txt");
  test::InNewProcess([&] {
    Zanth::PART_part* part = PART_create();
    OM::HostObject* dialog = part->CreateHostObject();
    OM::HostObject* field = part->CreateHostObject();
    OM::HostObject* toggle = part->CreateHostObject();
    Count count;
    OManager* manager = OManagerFactory::Create(&count);
    dialog->AddSubObject(manager);
    manager->AddStateAndEnabler(500, "Mode", toggle, const_cast<char*>("1"));
    manager->AddStateAndEnablerLocalized(501, "Mode", toggle, "0");
    manager->AddState(502, nullptr);
    manager->BindStateToResponder(500, field, kVisibilityOff);
    manager->BindStateToResponder(501, field, kVisibilityOff | kSensitivityOff);
    manager->SetState(501, true, false);
    PART_save(part, path);
    test::WriteTempFile("states.txt", SourceOf(*manager));
  });
  Zanth::PART_part* part = PART_load(path);
  const auto* dialog = OM::Cast<OM::HostObject>(part->GetObjects()[0]);
  OM::Object* field = part->GetObjects()[1];
  OM::Object* toggle = part->GetObjects()[2];
  ASSERT_NE(dialog, nullptr);
  auto* manager = OM::Cast<OManager>(dialog->GetSubObjects()[0]);
  ASSERT_NE(manager, nullptr);
  IdVector ids;
  EXPECT_EQ(manager->AskAllStates(ids), 3);
  EXPECT_TRUE(manager->AskState(501));
  EXPECT_STREQ(manager->AskMutuallyExclusive(500), "Mode");
  EXPECT_STREQ(manager->AskMutuallyExclusive(502), "");
  EXPECT_EQ(manager->AskStateActions(501, field), kVisibilityOff | kSensitivityOff);
  ids.clear();
  manager->AskStatesOnResponder(field, ids);
  EXPECT_THAT(ids, ElementsAre(500, 501));
  EXPECT_EQ(RecordOf(*manager, 501)->GetEnabler(), toggle);
  EXPECT_EQ(RecordOf(*manager, 501)->GetValueLocalized(), 1);
  EXPECT_THAT(Entries(manager->GetEnablerDataEv(toggle)), ElementsAre("500=1/0", "501=0/1"));
  EXPECT_EQ(SourceOf(*manager), test::ReadFile(source));
  EXPECT_NE(test::ReadFile(source), "");

  // Loaded without a dialog, it drops its reports until one attaches.
  manager->SetState(500, true, false);
  Count count;
  manager->SetNotifier(&count);
  manager->SetState(500, true, false);
  EXPECT_EQ(count.reports, 2);
  EXPECT_FALSE(manager->AskState(501));
}

}  // namespace
