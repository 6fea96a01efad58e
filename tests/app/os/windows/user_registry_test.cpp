// On Windows the library keeps its per-user switches in the user's own registry: what it stores,
// Windows' registry calls read back, and what Windows holds there, the library reads.
#include <gtest/gtest.h>

#include <optional>

#include "qelutils/app/selection.h"
#include "qelutils/app/usage_data.h"
#include "qelutils/vaziver/notification_client.h"
#include "support/windows_text.h"
#include "yoxt/preferences.h"

namespace {

// The key patterns of the library, as the registry routines fill them.
using Zanth::SmartSelection::StateManager;
using Zanth::Vaziver::Notification::FilterContainer;

constexpr const char* kSelectionKey =
    R"(Software\Morlane Solutions\Vyrn\2206\Selection\SmartSelection)";
constexpr const char* kSelectionValue = "SmartSelectionActivate";
constexpr const char* kUsageDataKey = R"(Software\Morlane Solutions\Vyrn\2206\General\Veltrane)";
constexpr const char* kLayoutKey = R"(Software\Morlane Solutions\Vyrn\2206\Layout)";

/// The number that Windows holds as `name` in the user's `key`; none when it holds no number.
std::optional<DWORD> StoredNumber(const char* key, const char* name) {
  DWORD number = 0;
  DWORD size = sizeof number;
  if (RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &number, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return number;
}

void StoreNumber(const char* key, const char* name, DWORD number) {
  ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, key, name, REG_DWORD, &number, sizeof number),
            ERROR_SUCCESS);
}

TEST(UserRegistry, TheSmartSelectionSwitchIsTheUsersRegistryValue) {
  for (const bool available : {false, true}) {
    StateManager::SetAvailability(available);
    EXPECT_EQ(StoredNumber(kSelectionKey, kSelectionValue), available ? 1U : 0U);
  }
  for (const DWORD stored : {0U, 1U, 2U}) {
    StoreNumber(kSelectionKey, kSelectionValue, stored);
    EXPECT_EQ(StateManager::GetAvailability(), stored == 1) << stored;
  }
}

TEST(UserRegistry, TheUsageDataNoticeIsMarkedInTheUsersRegistry) {
  EXPECT_EQ(StoredNumber(kUsageDataKey, "Popup Handled"), std::nullopt);
  YOXT_set_logical("Vyrn_Veltrane", true);
  YOXT_set_logical("Vyrn_VeltraneMessage", false);
  BI_initialize();
  EXPECT_EQ(StoredNumber(kUsageDataKey, "Popup Handled"), 1U);
}

TEST(UserRegistry, NotificationFilterStatesAreTheUsersRegistryValues) {
  StoreNumber(kLayoutKey, "Stored7", 0);
  FilterContainer container("Stored", "Stored", "", nullptr);
  container.SetSessionSave(true);
  container.InsertFilter(7, "seven", "", true, false);
  container.InsertFilter(8, "eight", "", true, false);
  EXPECT_TRUE(container.GetFilterItems()[0].IsFilterOff());
  EXPECT_TRUE(container.GetFilterItems()[1].IsFilterOn());

  container.GetFilterItems()[0].SetFilter(true);
  container.GetFilterItems()[1].SetFilter(false);
  container.OnFilterUpdate();
  EXPECT_EQ(StoredNumber(kLayoutKey, "Stored7"), 1U);
  EXPECT_EQ(StoredNumber(kLayoutKey, "Stored8"), 0U);
}

}  // namespace
