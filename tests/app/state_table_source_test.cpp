#include <gmock/gmock.h>

#include <string>

#include "kog/properties.h"
#include "korv/om/object.h"
#include "qelutils/app/stored_state_manager.h"
#include "support/files.h"

namespace {

using namespace Zanth;
using Lines = std::vector<State::String>;
namespace State = Zanth::State;

/// Where the dialog's blocks and their names live, for the table and for the source it gives.
struct Dialog {
  OM::Object* block = OM::Create<OM::TaggedObject>();
  OM::Object* toggle = OM::Create<OM::TaggedObject>();
  OM::Object* choice = OM::Create<OM::TaggedObject>();
  OM::Object* depth = OM::Create<OM::TaggedObject>();
  OM::Object* width = OM::Create<OM::TaggedObject>();
  std::list<Property::Info> infos;

  Dialog() {
    Name(block, "Dialog");
    Name(toggle, "toggle");
    Name(choice, "curve", "curveTypes");
    Name(depth, "depth");
    Name(width, "width");
  }

  void Name(OM::Object* object, const char* api_name, const char* enum_name = nullptr) {
    Property::List list;
    const Property::String name(api_name);
    list.SetValue("API Name", &name);
    if (enum_name != nullptr) {
      const Property::String type(enum_name);
      list.SetValue("API Enumeration Type Name", &type);
    }
    infos.emplace_back(object, std::move(list));
  }

  /// The text of the generated lines, one to a line.
  std::string Source(const State::OManager& manager) {
    Lines lines;
    manager.GenerateTableStrings(lines, &infos);
    std::string text;
    for (const auto& line : lines) text += std::string(line) + "\n";
    return text;
  }
};

State::OManager* TheTable(Dialog& dialog) {
  State::OManager* manager = State::OManagerFactory::Create(nullptr);
  manager->AddStateAndEnabler(500, "Mode", dialog.toggle, const_cast<char*>("1"));
  manager->AddStateAndEnabler(501, "Shape", dialog.choice, const_cast<char*>("Arc"));
  manager->AddStateAndEnabler(502, nullptr, dialog.toggle, const_cast<char*>("0"));
  manager->AddStateAndEnabler(503, "Dialog", dialog.block, const_cast<char*>("x"));
  manager->AddStateAndEnabler(504, "Shape", dialog.choice, const_cast<char*>("1/2\" \\ up"));
  manager->BindStateToResponder(500, dialog.depth, State::kVisibilityOff);
  manager->BindStateToResponder(501, dialog.depth, State::kVisibilityOff | State::kSensitivityOff);
  manager->BindStateToResponder(501, dialog.width, State::kSensitivityOff);
  manager->BindStateToResponder(503, dialog.block, State::kVisibilityOff);
  manager->BindStateToResponder(504, dialog.width, State::kVisibilityOff);
  return manager;
}

// What the dialog's own code defines around the generated source.
constexpr int STATE_SET_VISIBILITY_OFF_MASK = 1;
constexpr int STATE_SET_SENSITIVITY_OFF_MASK = 2;
#define LOCALIZE(key, text, context) (text)

/// Runs the checked-in source against a new manager.
State::OManager* Rebuilt(Dialog& dialog) {
  State::OManager* built = State::OManagerFactory::Create(nullptr);
  const auto GetStateMgr = [&] { return built; };
  const auto ask_types_block = [&] { return dialog.block; };
  OM::Object* m_toggle = dialog.toggle;
  OM::Object* m_curve = dialog.choice;
  OM::Object* m_depth = dialog.depth;
  OM::Object* m_width = dialog.width;
#include "fixtures/app/state_table.inc"
  return built;
}

TEST(StateTableSource, TheCheckedInSourceIsWhatIsGeneratedAndRebuildsTheTable) {
  Dialog dialog;
  const State::OManager* manager = TheTable(dialog);
  const std::string text = dialog.Source(*manager);
  const std::string fixture =
      test::ReadFile(test::SourcePath("tests/fixtures/app/state_table.inc"));
  EXPECT_EQ(text, fixture);

  const State::OManager* built = Rebuilt(dialog);
  State::IdVector ids, rebuilt_ids;
  manager->AskAllStates(ids);
  built->AskAllStates(rebuilt_ids);
  EXPECT_EQ(rebuilt_ids, ids);
  for (const int id : ids) {
    for (OM::Object* responder : {dialog.depth, dialog.width, dialog.block}) {
      EXPECT_EQ(built->AskStateActions(id, responder), manager->AskStateActions(id, responder))
          << id;
    }
    const auto* record = OM::Cast<State::EnablerData>(manager->AskEnablers()->find(id));
    const auto* rebuilt = OM::Cast<State::EnablerData>(built->AskEnablers()->find(id));
    ASSERT_TRUE(record != nullptr && rebuilt != nullptr) << id;
    EXPECT_STREQ(rebuilt->GetValue(), record->GetValue()) << id;
  }
  // A state of no group comes back in the group "Dialog".
  EXPECT_STREQ(built->AskMutuallyExclusive(502), "Dialog");
}

TEST(StateTableSource, AnEnablerWithoutNamesIsWrittenWithAWarningInDialogGroups) {
  Dialog dialog;
  OM::Object* unnamed = OM::Create<OM::TaggedObject>();
  State::OManager* manager = State::OManagerFactory::Create(nullptr);
  manager->AddStateAndEnabler(500, "SubDialogMode", unnamed, const_cast<char*>("on"));
  manager->AddStateAndEnabler(501, "Mode", unnamed, const_cast<char*>("off"));
  EXPECT_THAT(dialog.Source(*manager),
              testing::HasSubstr("// Warning : Variable Name is Empty, So code might not build\n"
                                 "#define m__0 LOCALIZE(\"_0\", \"on\", lcx)\n"
                                 "mgr->AddStateAndEnablerLocalized(500, \"SubDialogMode\", m_, "
                                 "m__0);\n\n\n"
                                 "#define m__1 LOCALIZE(\"_1\", \"off\", lcx)\n"));
}

TEST(StateTableSource, OnlyStatesWithActionsGiveRows) {
  Dialog dialog;
  State::OManager* manager = State::OManagerFactory::Create(nullptr);
  EXPECT_EQ(dialog.Source(*manager), "");
  manager->AddState(500, "Mode");
  manager->AddState(501, "Mode");
  manager->BindStateToResponder(500, dialog.depth, State::kVisibilityOff);
  manager->BindStateToResponder(501, dialog.width, State::Actions{});
  const std::string text = dialog.Source(*manager);
  EXPECT_THAT(text, testing::StartsWith("// Acquire the state manager for this block.\n"
                                        "State::OManager *mgr = GetStateMgr();\n"
                                        "//Bind a responder"));
  EXPECT_THAT(text, testing::EndsWith("State::BindingTable stateTable[] = {\n"
                                      "{(Zanth::OM::Object*)(m_depth), 500, "
                                      "STATE_SET_VISIBILITY_OFF_MASK},\n"
                                      "};\n"
                                      "mgr->BindResponders(stateTable, 1);\n"));
}

}  // namespace
