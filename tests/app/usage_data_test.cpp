#include "qelutils/app/usage_data.h"

#include <gmock/gmock.h>

#include <limits>

#include "kog/analytics.h"
#include "korv/debug.h"
#include "korv/memory.h"
#include "korv/product.h"
#include "korv/registry.h"
#include "korv/windows.h"
#include "qelutils/app/dialogs.h"
#include "qelutils/app/selection.h"
#include "qelutils/app/startup.h"
#include "support/errors.h"
#include "support/fakes/clock.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::VariantWith;
using Zanth::KOG::IAnalytics;
using Zanth::SmartSelection::StateManager;
using Zanth::System::UserProfile::UsageDataUtilities;
namespace Windows = Zanth::Windows;

int g_notices = 0;

/// Starts the library, and answers how many notices that showed.
int Start(bool takesPart, bool allowsNotice) {
  YOXT_set_logical("Vyrn_Veltrane", takesPart);
  YOXT_set_logical("Vyrn_VeltraneMessage", allowsNotice);
  STUB_register_mtInformationDialog_fp(
      [](const char* title, const char* const* lines, int count, bool flag, MT_BUTTONS_t* buttons) {
        EXPECT_STREQ(title, "Veltrane");
        EXPECT_THAT(std::vector(lines, lines + count), ElementsAre(HasSubstr("voluntary")));
        EXPECT_TRUE(flag);
        EXPECT_THAT(buttons->show, ElementsAre(true, false, false));
        EXPECT_STREQ(buttons->label[0], "&OK");
        return ++g_notices;
      });
  g_notices = 0;
  LIBQELUTILS_init_qelufun();
  return g_notices;
}

const UsageDataUtilities& CountersAt(CLOCK_time64_t now) {
  static test::FakeClock clock;
  clock.Set(now);
  return UsageDataUtilities::GetInstance();
}

/// What the library should find of the machine that DescribeMachine describes.
struct Machine {
  std::vector<std::string> drivers;  ///< The texts of DisplayDeviceDriverVersions.
  int pixelsPerInch = 0;
  std::vector<std::string> log;  ///< Pieces of the BI debug log.
};

/// The device's key where SetMachineValue writes: below HKEY_LOCAL_MACHINE.
std::string MachineKey(const Windows::DisplayDevice& device) {
  constexpr std::size_t kMachinePrefix = 18;  // "\Registry\Machine\"
  return device.key.str().substr(kMachinePrefix);
}

std::string Named(const Windows::DisplayDevice& device) {
  return device.name.str() + " " + device.description.str();
}

/// Describes the machine: on Windows, which lists its own devices, the driver versions of the first
/// adapter ("31.0") and of its monitors ("1.2"); elsewhere the host's tables, with keys that may
/// be missing, too long a version, another letter case and a trailing backslash.
Machine DescribeMachine() {
  const auto device = [](const char* name, const char* key) {
    return Windows::DisplayDevice{name, "Maker", Zanth::UString(R"(\Registry\Machine\)") + key};
  };
  Windows::SetScreenResolution(120);
  Windows::SetDisplayAdapters(
      {{device("Card", "Video"), {device("Left", "absent"), device("Right", "MONITOR")}},
       {{"Odd", "Maker", "Video"}, {device("Long", "long"), device("Bare", "bare")}}});
  test::SetMachineValue("Video", "DriverVersion", "31.0");
  test::SetMachineValue("Monitor\\", "DriverVersion", "1.2");
  test::SetMachineValue("long", "DriverVersion", std::string(769, '9'));
  test::SetMachineValue("bare", "Other", "");
  const std::vector<Windows::DisplayAdapter> adapters = test::DisplayAdapters();
  // Where the tables answer, the system lists the host's devices.
  if (adapters.empty() || adapters[0].device.name == "Card") {
    return {{"Card Maker 31.0", "Right Maker 1.2"},
            120,
            {"Processing device Left Maker\n"
             "Unable to open registry key absent with return code of 2\n"
             "Registry lookup yields: Left Maker (no device driver information).\n",
             "Unable to read value for DriverVersion with return code of 234\n"}};
  }
  const Windows::DisplayAdapter& first = adapters[0];
  Machine machine{{Named(first.device) + " 31.0"}, test::ScreenResolution(), {}};
  test::SetMachineValue(MachineKey(first.device), "DriverVersion", "31.0");
  for (const Windows::DisplayDevice& monitor : first.monitors) {
    test::SetMachineValue(MachineKey(monitor), "DriverVersion", "1.2");
    machine.drivers.push_back(Named(monitor) + " 1.2");
  }
  machine.log.push_back("Processing device " + Named(first.device) +
                        "\nRegistry lookup yields: " + Named(first.device) + " 31.0\n");
  return machine;
}

void FeedRecorder() {
  BI_add_graphics_item("too early");
  BI_begin_graphics_info();
  BI_add_graphics_item("OpenGL 4.6");
  BI_end_graphics_info();
  BI_end_graphics_info();
  KOG_run_start_cbs("Session", "Undo");
  KOG_run_start_cbs("Session", "Undo");
  IAnalytics::GetAnalytics().RunCallbacks();
}

TEST(UsageData, AProfileRemembersTheNoticeTheSessionsAndTheSelectionSwitch) {
  test::InNewProcess([] {
    EXPECT_EQ(Start(true, true), 1);
    EXPECT_EQ(CountersAt(1000).GetGeneralSessionsCount(), 1);
    EXPECT_EQ(CountersAt(1500).GetGeneralUsageDuration(), 0);
    EXPECT_TRUE(StateManager::GetAvailability());
    StateManager::SetAvailability(false);
  });
  test::InNewProcess([] {
    EXPECT_EQ(Start(true, true), 0);
    EXPECT_EQ(CountersAt(1600).GetGeneralSessionsCount(), 2);
    EXPECT_EQ(CountersAt(1600).GetReleaseSessionsCount(), 2);
    EXPECT_FALSE(StateManager::GetAvailability());
  });
  test::InNewProcess([] {
    Zanth::System::VersionInformation::SetCurrent({.releaseVersion = 2212});
    const UsageDataUtilities& counters = CountersAt(5000);
    EXPECT_EQ(counters.GetGeneralSessionsCount(), 3);
    EXPECT_EQ(counters.GetReleaseSessionsCount(), 1);
    EXPECT_EQ(counters.GetGeneralUsageDuration(), 4000);
    EXPECT_EQ(counters.GetReleaseUsageDuration(), 0);
  });
}

TEST(UsageData, ASessionWithoutAValidTimeIsNotCounted) {
  const test::LogCapture output;
  EXPECT_EQ(CountersAt(std::numeric_limits<CLOCK_time64_t>::max()).GetGeneralSessionsCount(), 0);
  EXPECT_THAT(output.assertions(), HasSubstr("Never condition true: currentGmtTime == "));
}

TEST(UsageData, TheNoticesOneChancePassesWhenTheUserFirstTakesPart) {
  EXPECT_EQ(Start(false, true), 0);
  EXPECT_EQ(Start(true, false), 0);
  EXPECT_EQ(Start(true, true), 0);
  RDEBUG_set_flag("QA_BI_POPUP", 1);
  EXPECT_EQ(Start(false, false), 1);
}

TEST(UsageData, WithConsentTheRecorderHoldsGraphicsMemoryAndCalls) {
  const Machine machine = DescribeMachine();
  Start(true, false);
  Start(true, false);  // registers nothing twice
  RDEBUG_set_flag("BI_DEBUG", 1);
  const test::LogCapture output;
  FeedRecorder();

  const IAnalytics& analytics = IAnalytics::GetAnalytics();
  const std::string resolution = "Monitor DPI: " + std::to_string(machine.pixelsPerInch);
  EXPECT_THAT(
      analytics.GetLists(),
      ElementsAre(
          FieldsAre("DisplayDeviceDriverVersions", 0, testing::ElementsAreArray(machine.drivers)),
          FieldsAre("GraphicsInformation", 0, ElementsAre(resolution.c_str(), "OpenGL 4.6"))));
  const auto megabytes = VariantWith<double>(testing::Gt(1e6));
  EXPECT_THAT(analytics.GetRecords(),
              ElementsAre(FieldsAre("MEMORY", 2,
                                    ElementsAre(Pair("Peak Virtual Bytes Usage", megabytes),
                                                Pair("Peak Working Set Size", megabytes))),
                          FieldsAre("PROGRAMMING_TOOLS", 1,
                                    ElementsAre(Pair("Session.Undo", VariantWith<double>(2))))));
  for (const std::string& piece : machine.log) EXPECT_THAT(output.log(), HasSubstr(piece));
}

TEST(UsageData, WithoutConsentTheRecorderHoldsNothing) {
  DescribeMachine();
  IAnalytics& analytics = IAnalytics::GetAnalytics();
  analytics.SetConsent(true);
  BI_report_memory_values();
  Start(false, false);
  analytics.RegisterCallback("Spy", [] { ADD_FAILURE(); });
  FeedRecorder();
  BI_report_memory_values();

  analytics.SetConsent(true);
  Zanth::KOG::BI::ReportProgrammingTools();
  EXPECT_TRUE(analytics.GetLists().empty());
  EXPECT_TRUE(analytics.GetRecords().empty());
}

TEST(UsageData, AnErrorAtOneDeviceSparesTheOthers) {
  const Machine machine = DescribeMachine();
  Start(true, false);
  const test::LogCapture output;
  int opens = 0;
  Windows::SetFault(Windows::Call::RegOpenKey, [&] {
    if (++opens == 1) ERROR_exception(KORV_HERE, 77, "driver gone");
    return Windows::kSuccess;
  });
  FeedRecorder();
  // The first device was the first adapter, which had a version.
  EXPECT_THAT(IAnalytics::GetAnalytics().GetLists().at(0).items,
              testing::ElementsAreArray(std::next(machine.drivers.begin()), machine.drivers.end()));
  EXPECT_THAT(output.reports(), HasSubstr("77: driver gone"));
}

TEST(UsageData, MachineWideKeysAreReadFromTheSameTable) {
  DescribeMachine();
  for (const int fault : {0, 5}) {
    Windows::SetFault(Windows::Call::RegQueryValue, [fault] { return fault; });
    char* text = nullptr;
    EXPECT_EQ(
        REG_ask_string("HKEY_LOCAL_MACHINE\\video", "driverversion", &text, "none", nullptr) == 0,
        fault == 0);
    EXPECT_STREQ(Zanth::Memory::SMPtr<char>(text).get(), fault == 0 ? "31.0" : "none");
  }
}

}  // namespace
