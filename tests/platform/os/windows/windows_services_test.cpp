// On Windows the calls of korv/windows.h and the per-user registry answer as Windows itself does,
// whatever the host put in the tables.
#include <gmock/gmock.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After the system's own headers, which it needs.
#include <msi.h>

#include <string>

#include "korv/registry.h"
#include "korv/storage.h"
#include "korv/windows.h"

namespace {

namespace Windows = Zanth::Windows;

// The marks in the pattern are literal text to Windows itself, so the system's own calls given
// this path reach a key spelled exactly so, while the REG_ routines fill them in first. The
// UserRegistry tests rest on that difference.
constexpr const char* kUserKey = R"(Software\Morlane Solutions\###\@@@@\Tests)";
/// Where the routines keep the values of kUserKey: its pattern filled with product and release.
constexpr const char* kFilledKey = R"(Software\Morlane Solutions\Vyrn\2206\Tests)";
// The path has no root: Windows::RegOpenKeyExA takes it as it is, but REG_ask_string needs the
// root's name put in front.
constexpr const char* kVersionKey = R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion)";

// Mismatches are reported with EXPECT, so one differing device does not end the walk through the
// others.
void ExpectSameDevice(const Windows::DisplayDevice& ours, const DISPLAY_DEVICEA& system) {
  EXPECT_EQ(ours.name, system.DeviceName);
  EXPECT_EQ(ours.description, system.DeviceString);
  EXPECT_EQ(ours.key, system.DeviceKey);
}

TEST(WindowsServices, ListTheDisplayAdaptersAndMonitorsThatWindowsLists) {
  Windows::SetDisplayAdapters({{{"DISPLAY9", "Table card", R"(\Registry\Machine\Video\9)"}}});
  unsigned adapters = 0;
  for (;; ++adapters) {
    // Windows needs cb set before the call; without it the call fails and the list would look
    // empty.
    DISPLAY_DEVICEA system{.cb = sizeof(DISPLAY_DEVICEA)};
    Windows::DisplayDevice ours;
    const bool listed = EnumDisplayDevicesA(nullptr, adapters, &system, 0) != 0;
    // Comparing the results before leaving the loop also compares where the lists end: both must
    // refuse the same first index, so an extra or a lost adapter shows.
    ASSERT_EQ(Windows::EnumDisplayDevicesA(nullptr, adapters, &ours), listed);
    if (!listed) break;
    ExpectSameDevice(ours, system);
    // Given an adapter's name instead of null, the same call lists the monitors on that adapter,
    // again up to the first index that is refused.
    for (unsigned monitor = 0;; ++monitor) {
      DISPLAY_DEVICEA shown{.cb = sizeof(DISPLAY_DEVICEA)};
      Windows::DisplayDevice our_monitor;
      const bool present = EnumDisplayDevicesA(system.DeviceName, monitor, &shown, 0) != 0;
      ASSERT_EQ(Windows::EnumDisplayDevicesA(system.DeviceName, monitor, &our_monitor), present);
      if (!present) break;
      ExpectSameDevice(our_monitor, shown);
    }
  }
  // Two empty lists would agree with each other and prove nothing.
  EXPECT_GT(adapters, 0U);
}

TEST(WindowsServices, TellTheScreensResolutionAsWindowsDoes) {
  // An unlikely resolution, so that an answer from the table would differ from what the real
  // screen reports.
  Windows::SetScreenResolution(1234);
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  const int expected = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(Windows::GetDeviceCaps(Windows::kLogicalPixelsY), expected);
  // GetDeviceCaps gives 0 when it fails, and two failures would compare equal above.
  EXPECT_GT(expected, 0);
}

TEST(WindowsServices, ReadTheMachineRegistry) {
  char expected[512] = {};
  DWORD size = sizeof expected;
  ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, kVersionKey, "ProductName", RRF_RT_REG_SZ, nullptr,
                         expected, &size),
            ERROR_SUCCESS);
  Windows::RegistryKey key;
  // The added backslash checks that a path ending in a separator still opens the key.
  ASSERT_EQ(Windows::RegOpenKeyExA(std::string(kVersionKey) + "\\", &key), Windows::kSuccess);
  Zanth::UString value;
  // Registry value names ignore case, so the lower-case spelling must find ProductName.
  ASSERT_EQ(Windows::RegQueryValueExA(key, "productname", 512, &value), Windows::kSuccess);
  EXPECT_EQ(value, expected);
  // The room offered is the text's length without its closing zero: a text of 10 characters is
  // offered 10 bytes but needs 11.
  EXPECT_EQ(Windows::RegQueryValueExA(key, "ProductName", value.size(), &value),
            Windows::kErrorMoreData);
  EXPECT_EQ(Windows::RegQueryValueExA(key, "NoSuchValue", 512, &value), Windows::kErrorNotFound);
  EXPECT_EQ(Windows::RegOpenKeyExA(R"(SOFTWARE\No Such Maker)", &key), Windows::kErrorNotFound);

  char* text = nullptr;
  ASSERT_EQ(REG_ask_string((std::string("HKEY_LOCAL_MACHINE\\") + kVersionKey).c_str(),
                           "ProductName", &text, "", nullptr),
            0);
  EXPECT_STREQ(text, expected);
  // The text handed out belongs to the caller and comes from the SM_ storage, so it goes back
  // through SM_free.
  SM_free(text);
}

TEST(WindowsServices, AskTheInstallerOfWindows) {
  constexpr const char* kProduct = "{11111111-2222-3333-4444-555555555555}";
  // The table claims the product is installed, while Windows is expected not to know it, so the
  // two sources give different answers.
  Windows::SetInstalledProduct(kProduct, "InstallLocation", R"(C:\Vyrn\)");
  // One code is well formed but unknown and the other is malformed; Windows refuses them for
  // different reasons, and the results must agree for both.
  for (const char* product : {kProduct, "not a product code"}) {
    char ours[64] = "unchanged";
    char system[64] = "unchanged";
    // The length is read as the buffer's size and may be written back, so each call gets its own.
    unsigned our_length = sizeof ours;
    DWORD system_length = sizeof system;
    EXPECT_EQ(Windows::MsiGetProductInfoA(product, "InstallLocation", ours, &our_length),
              MsiGetProductInfoA(product, "InstallLocation", system, &system_length))
        << product;
  }
  unsigned length = 0;
  // A null buffer only asks for the length, and an unknown product must be refused in that form
  // too.
  EXPECT_EQ(Windows::MsiGetProductInfoA(kProduct, "InstallLocation", nullptr, &length),
            Windows::kErrorUnknownProduct);
}

TEST(WindowsServices, AFaultStillFailsTheCall) {
  // A fault's number becomes the result of RegOpenKeyExA itself, and an empty function takes the
  // fault away again. The calls further down have no error code to return, so a nonzero fault
  // turns into their own sign of failure: false, or 0.
  Windows::SetFault(Windows::Call::RegOpenKey, [] { return 5; });
  Windows::RegistryKey key;
  EXPECT_EQ(Windows::RegOpenKeyExA(kVersionKey, &key), 5);
  Windows::SetFault(Windows::Call::RegOpenKey, {});
  EXPECT_EQ(Windows::RegOpenKeyExA(kVersionKey, &key), Windows::kSuccess);

  Windows::SetFault(Windows::Call::EnumDisplayDevices, [] { return 1; });
  Windows::DisplayDevice device;
  EXPECT_FALSE(Windows::EnumDisplayDevicesA(nullptr, 0, &device));
  Windows::SetFault(Windows::Call::GetDeviceCaps, [] { return 1; });
  EXPECT_EQ(Windows::GetDeviceCaps(Windows::kLogicalPixelsY), 0);
}

TEST(WindowsServices, SwitchOffTheThreadNoticesAsWindowsDoes) {
  // Windows refuses for a library that has thread-local storage of its own, which the compiler's
  // run-time gives each of the project's libraries; a system library has none.
  for (const wchar_t* name : {L"libqelutils.dll", L"msi.dll"}) {
    const HMODULE library = LoadLibraryW(name);
    ASSERT_NE(library, nullptr);
    const bool system = ::DisableThreadLibraryCalls(library) != 0;
    // The system is asked first and its answer is the expected one, so the test holds no fixed
    // result for either library.
    EXPECT_EQ(Windows::DisableThreadLibraryCalls(library), system);
    FreeLibrary(library);
  }
}

class UserRegistry : public testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so no values leak into the next test. Both spellings are
  // deleted because a test may write to either; the results are ignored, as a key that was not
  // made cannot be deleted.
  void TearDown() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, kUserKey);
    RegDeleteTreeA(HKEY_CURRENT_USER, kFilledKey);
  }

  static std::string Key() { return std::string("HKEY_CURRENT_USER\\") + kUserKey + "\\"; }
};

TEST_F(UserRegistry, KeepsTheValuesInTheRegistryOfWindows) {
  ASSERT_EQ(REG_store_int(Key().c_str(), "SmartSelectionActivate", 7, nullptr), 0);
  // Reading the filled path through Windows proves both that the pattern was filled and that the
  // value is a real DWORD.
  DWORD number = 0;
  DWORD size = sizeof number;
  ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, kFilledKey, "SmartSelectionActivate", RRF_RT_REG_DWORD,
                         nullptr, &number, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(number, 7U);

  ASSERT_EQ(REG_store_string(Key().c_str(), "Title", "Größe", nullptr), 0);
  wchar_t text[16] = {};
  // Windows overwrote size with the length of the number, so it must be set again. It counts
  // bytes, not characters: 32 for these 16.
  size = sizeof text;
  // The wide call returns the stored UTF-16 whatever the code page, so it shows whether the umlaut
  // and the sharp s were converted properly.
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Morlane Solutions\\Vyrn\\2206\\Tests",
                         L"Title", RRF_RT_REG_SZ, nullptr, text, &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(text, L"Größe");
}

TEST_F(UserRegistry, ReadsWhatWindowsHolds) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // Zero differs from both the starting -1 and the default 5, so a stored zero cannot be mistaken
  // for a missing value.
  const DWORD stored = 0;
  RegSetValueExA(key, "Popup Handled", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored),
                 sizeof stored);
  RegCloseKey(key);

  // Builds that kept the pattern unfilled stored their values there; they are still read.
  int value = -1;
  EXPECT_EQ(REG_ask_int(Key().c_str(), "POPUP HANDLED", &value, 5, nullptr), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(REG_ask_int(Key().c_str(), "Missing", &value, 5, nullptr), REG_ERROR_NOT_FOUND);
  // A missing value is reported in the result, and the default is still delivered.
  EXPECT_EQ(value, 5);
  // A workspace keeps values of its own, in the user profile.
  EXPECT_EQ(REG_ask_int(Key().c_str(), "Popup Handled", &value, 5, "Drafting"),
            REG_ERROR_NOT_FOUND);
}

}  // namespace
