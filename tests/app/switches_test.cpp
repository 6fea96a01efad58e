/*
 * Exercises settings that switch behaviour: a selection predictor, a search for preference names
 * by pattern, and a group of feature toggles. Each test writes through the preference, registry or
 * toggle-manager calls and then asks again, so the expected answers track the current stores.
 * Order matters within a test, because later expectations build on values written earlier.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "korv/feature_toggles.h"
#include "korv/om/undo.h"
#include "korv/registry.h"
#include "korv/storage.h"
#include "qelutils/app/matching_defaults.h"
#include "qelutils/app/selection.h"
#include "qelutils/app/toggles.h"
#include "support/errors.h"
#include "yoxt/preferences.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Copies the names into strings before SM_free_texts releases the C array, so callers hold none of
// its storage. With a count of 0 the pointer must be null, and the range constructor then yields
// an empty vector.
std::vector<std::string> Matching(const char* pattern) {
  char** names = nullptr;
  const int count = YOXT_ask_matching_defaults(pattern, &names);
  EXPECT_EQ(names == nullptr, count == 0);
  const std::vector<std::string> copies(names, names + count);
  SM_free_texts(count, names);
  return copies;
}

TEST(SmartSelection, NeedsThePreferenceAndAStoredOneOrNothing) {
  using Zanth::SmartSelection::StateManager;
  EXPECT_FALSE(StateManager::IsEnabled());
  YOXT_set_logical("Selection_Prediction_Activate", true);
  EXPECT_TRUE(StateManager::IsEnabled());
  // Before this loop no integer is stored and the preference alone is enough. Once one is stored,
  // it must be exactly 1: both 0 and 2 disable.
  for (int value : {0, 1, 2}) {
    REG_store_int(
        R"(HKEY_CURRENT_USER\Software\Morlane Solutions\###\@@@@\Selection\SmartSelection\)",
        "SmartSelectionActivate", value, nullptr);
    EXPECT_EQ(StateManager::IsEnabled(), value == 1) << value;
  }
}

TEST(MatchingDefaults, FollowsTheStoreAndIsNotUndone) {
  const int mark = UNDO_set_mark();
  YOXT_set_int("CAM_Feed", 1);
  YOXT_set_string("CAM_Post", "");
  // Contains CAM_ but not at the start, so the anchored pattern leaves it out.
  YOXT_set_logical("Drafting_CAM_", true);
  EXPECT_THAT(Matching("^CAM_"), UnorderedElementsAre("CAM_Feed", "CAM_Post"));
  // The undo leaves both CAM_ preferences in place; CAM_Feed disappears later only because it is
  // unset explicitly.
  UNDO_to_mark(mark);
  YOXT_unset("CAM_Feed");
  YOXT_set_int("CAM_Speed", 2);
  EXPECT_THAT(Matching("^CAM_"), UnorderedElementsAre("CAM_Post", "CAM_Speed"));
  EXPECT_THAT(Matching("^cam"), ElementsAre());
}

TEST(MatchingDefaults, ABadPatternRaisesOnceThereIsAPreference) {
  EXPECT_THAT(Matching("(a"), ElementsAre());
  // The C++ literal denotes a pattern of one letter and a trailing backslash. It raises even with
  // no preferences set, unlike the unclosed group above.
  EXPECT_NE(test::RaisedCode([] { Matching("a\\"); }), 0);
  YOXT_set_int("a", 1);
  EXPECT_EQ(test::RaisedCode([] { Matching("(a"); }), 935007);
}

TEST(Toggles, EachRegistersWhenFirstAskedAndIsOnOnlyForExactlyOn) {
  using namespace Zanth::Toggles;
  const struct {
    bool (*isEnabled)();
    const char *name, *type;
  } toggles[] = {
      {Architecture_UseLogicEditorForDiscoveryRules::IsEnabled,
       "Architecture_UseLogicEditorForDiscoveryRules", "NonProduction"},
      {Assemblies_ASMDMU021V2212::IsEnabled, "Assemblies_ASMDMU021V2212", "NonProduction"},
      {Assemblies_EnableImprovedAutoExplosion::IsEnabled, "Assemblies_EnableImprovedAutoExplosion",
       "Production"},
      {Cloud_PartsControlToggle::IsEnabled, "Cloud_PartsControlToggle", "Production"},
      {RSD_ElectricalApplication::IsEnabled, "RSD_ElectricalApplication", "Production"},
  };
  FeatureToggleManager& manager = FeatureToggleManager::GetInstance();
  for (const auto& toggle : toggles) {
    SCOPED_TRACE(toggle.name);
    EXPECT_EQ(manager.GetState(toggle.name), "Off");
    // Setting a state does not register the toggle: the lookup stays null until isEnabled runs for
    // the first time.
    manager.SetState(toggle.name, "On");
    EXPECT_EQ(manager.FindFeatureToggle(toggle.name), nullptr);
    EXPECT_TRUE(toggle.isEnabled());
    ASSERT_NE(manager.FindFeatureToggle(toggle.name), nullptr);
    EXPECT_EQ(manager.FindFeatureToggle(toggle.name)->GetType(), toggle.type);
    manager.SetState(toggle.name, "on");
    EXPECT_FALSE(toggle.isEnabled());
  }
}

}  // namespace
