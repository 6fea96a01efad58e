// The automation listing window and log file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "automation/recorded_calls.h"
#include "kog/journal.h"
#include "kog/test_print.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "korv/ui_state.h"
#include "qelutils/automation/listing_journal.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/errors.h"
#include "support/files.h"

namespace {

namespace KOG = Zanth::KOG;
using namespace Zanth::Automation;

// The listing file is appended to, so each listing has a file of its own.
std::string Listed(const std::function<void()>& write) {
  static int listings = 0;
  const std::string path = test::TempPath("listed" + std::to_string(++listings) + ".lis");
  EXPECT_EQ(XJA_LISTING_WINDOW_select_device(kDeviceFile, path.c_str()), 0);
  EXPECT_EQ(XJA_LISTING_WINDOW_open(), 0);
  write();
  EXPECT_EQ(XJA_LISTING_WINDOW_close(), 0);
  return test::ReadFile(path);
}

TEST(ListingWindow, LinesEndAtEachLineFeedWithItsCarriageReturn) {
  const struct {
    const char* text;
    const char* listed;
  } cases[] = {
      {"a\r\nb\nc", "a\nb\nc\n"},
      {"a\n", "a\n"},
      {"a\n\nb", "a\n\nb\n"},
      {"x\ny\r\nz", "x\ny\nz\n"},  // each line feed ends a line, also ahead of a CR LF
      {"p\rq\n", "p\rq\n"},        // a lone carriage return stays inside its line
      {"", "\n"},                  // a blank line, as a text without line ends is one line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Listed([&] { EXPECT_EQ(XJA_LISTING_WINDOW_write_line(c.text), 0); }), c.listed)
        << c.text;
    EXPECT_EQ(Listed([&] { EXPECT_EQ(XJA_LISTING_WINDOW_write_fullline(c.text), 0); }), c.listed)
        << c.text;
  }
  EXPECT_EQ(Listed([] { EXPECT_EQ(XJA_LISTING_WINDOW_write_line(nullptr), 0); }), "");
}

TEST(ListingWindow, WriteLineCutsAndSplitsWhereWriteFulllineKeepsTheLineWhole) {
  const std::string line(1000, 'w');
  EXPECT_EQ(Listed([&] { XJA_LISTING_WINDOW_write_line((line + "\nend").c_str()); }),
            std::string(132, 'w') + "\n" + std::string(666, 'w') + "\nend\n");
  EXPECT_EQ(Listed([&] { XJA_LISTING_WINDOW_write_fullline(line.c_str()); }), line + "\n");
}

TEST(ListingWindow, DevicesMapBothWaysAndBadSelectionsChangeNothing) {
  const std::string path = test::TempPath("device.lis");
  int type = -1;
  ASSERT_EQ(XJA_LISTING_WINDOW_select_device(kDeviceFileAndWindow, path.c_str()), 0);
  XJA_LISTING_WINDOW_get_device(&type);
  EXPECT_EQ(type, kDeviceFileAndWindow);
  EXPECT_EQ(BASE_LISTWIN_ask_listdev(), 8);
  for (const int bad : {4, -1}) {
    EXPECT_EQ(XJA_LISTING_WINDOW_select_device(bad, path.c_str()), kErrorBadDeviceType);
  }
  const std::string tooLong(3469, 'n');  // with its terminator, one byte too many
  EXPECT_EQ(XJA_LISTING_WINDOW_select_device(kDeviceFile, tooLong.c_str()), kFileNameTooLong);
  std::string wide;
  for (int i = 0; i < 1157; ++i) wide += "\xC3\xA9";  // 1157 characters in 2314 bytes
  EXPECT_EQ(XJA_LISTING_WINDOW_select_device(kDeviceFile, wide.c_str()), kFileNameTooLong);
  EXPECT_EQ(BASE_LISTWIN_ask_listdev(), 8);
  EXPECT_LT(XJA_LISTING_WINDOW_select_device(kDeviceFile, test::TempPath("no/such.lis").c_str()),
            0);
  EXPECT_EQ(BASE_LISTWIN_ask_listdev(), 8);

  EXPECT_EQ(XJA_LISTING_WINDOW_select_device(kDeviceNone, nullptr), 0);
  XJA_LISTING_WINDOW_get_device(&type);
  EXPECT_EQ(type, kDeviceNone);
  for (int code : {1, 5, 11}) {
    int status = 0;
    int kind = 4;
    int empty = 0;
    g520(&code, &empty, &kind, &status);
    XJA_LISTING_WINDOW_get_device(&type);
    EXPECT_EQ(type, kDeviceNone) << code;
  }
  ASSERT_EQ(XJA_LISTING_WINDOW_select_device(kDeviceWindow, nullptr), 0);
  XJA_LISTING_WINDOW_get_device(&type);
  EXPECT_EQ(type, kDeviceWindow);
}

TEST(ListingWindow, IsOpenFollowsOpenAndCloseAndCloseWindowTrapsTheUi) {
  bool open = true;
  XJA_LISTING_WINDOW_get_is_open(&open);
  EXPECT_FALSE(open);
  XJA_LISTING_WINDOW_open();
  XJA_LISTING_WINDOW_get_is_open(&open);
  EXPECT_TRUE(open);
  XJA_LISTING_WINDOW_close();
  XJA_LISTING_WINDOW_get_is_open(&open);
  EXPECT_FALSE(open);

  LISTUI_set_qf_lwin_open(true);
  EXPECT_EQ(XJA_LISTING_WINDOW_close_window(), 0);
  EXPECT_FALSE(LISTUI_ask_qf_lwin_open());
  LISTUI_set_qf_lwin_open(true);
  UISTUBS_set_list_close_fn([] { ERROR_raise(KORV_HERE, 3520009, "The list UI is busy"); });
  EXPECT_EQ(XJA_LISTING_WINDOW_close_window(), 3520009);
  EXPECT_TRUE(LISTUI_ask_qf_lwin_open());
  UISTUBS_set_list_close_fn(nullptr);
}

TEST(ListingWindow, CallsRecordOnTheImplicitObjectAndPrintTheirState) {
  KOG_start_recording();
  XJA_LISTING_WINDOW_select_device(kDeviceWindow, "ignored");
  const auto& call = KOG::GetRecords().at(0);
  EXPECT_TRUE(call.GetThis().implicit);
  ASSERT_EQ(call.GetArguments().size(), 2u);
  EXPECT_EQ(call.GetArguments()[0].kind, KOG::Argument::Kind::Enum);
  EXPECT_EQ(call.GetArguments()[0].name, "deviceType");
  EXPECT_EQ(call.GetArguments()[1].text, "ignored");

  KOG::TakeTestRecords();
  KOG::Autotest::SetAPIPrintEnabled("VyrnOpen.ListingWindow", true);
  unsigned tag = 0;
  ASSERT_TRUE(KOG_test_print_object("VyrnOpen.ListingWindow", &tag, "listing", 0));
  const auto printed = KOG::TakeTestRecords();
  ASSERT_EQ(printed.size(), 9u);
  EXPECT_EQ(printed[2].kind, "logical");
  EXPECT_EQ(printed[2].name, "is_open");
  EXPECT_EQ(printed[5].kind, "enum");
  EXPECT_EQ(printed[5].value, "DeviceType.Window");
  EXPECT_EQ(printed[8].kind, "ptr_end");
}

TEST(ListingWindow, ThePrintNamesEachDeviceAsItsEnumerationMember) {
  KOG::Autotest::SetAPIPrintEnabled("VyrnOpen.ListingWindow", true);
  const std::string path = test::TempPath("device.lis");
  const struct {
    int device;
    const char* printed;
  } cases[] = {
      {kDeviceFile, "DeviceType.File"},
      {kDeviceFileAndWindow, "DeviceType.FileAndWindow"},
      {kDeviceNone, "DeviceType.None"},
      {kDeviceWindow, "DeviceType.Window"},
  };
  for (const auto& device : cases) {
    ASSERT_EQ(XJA_LISTING_WINDOW_select_device(device.device, path.c_str()), 0);
    KOG::TakeTestRecords();
    unsigned tag = 0;
    ASSERT_TRUE(KOG_test_print_object("VyrnOpen.ListingWindow", &tag, "listing", 0));
    std::string printed;
    for (const KOG::TestRecord& record : KOG::TakeTestRecords()) {
      if (record.kind == "enum") printed += record.name + "=" + record.value;
    }
    EXPECT_EQ(printed, "device_type=" + std::string(device.printed));
  }
}

TEST(ListingWindow, EachEntryPointRecordsItsOwnCall) {
  const std::string path = test::TempPath("calls.lis");
  bool open = false;
  int type = -1;
  char* text = nullptr;
  constexpr int kGet = 1, kMethod = 0;
  const struct {
    std::function<int()> call;
    int kind;
    const char* name;
    const char* signature;
    std::vector<std::string> arguments;
  } cases[] = {
      {[&] { return XJA_LISTING_WINDOW_select_device(kDeviceFile, path.c_str()); },
       kMethod,
       "SelectDevice",
       "System.Void VyrnOpen.ListingWindow.SelectDevice(VyrnOpen.ListingWindow.DeviceType "
       "deviceType,System.String fileName)",
       {"deviceType", "fileName"}},
      {[] { return XJA_LISTING_WINDOW_open(); },
       kMethod,
       "Open",
       "System.Void VyrnOpen.ListingWindow.Open()",
       {}},
      {[] { return XJA_LISTING_WINDOW_write_line("cut"); },
       kMethod,
       "WriteLine",
       "System.Void VyrnOpen.ListingWindow.WriteLine(System.String msg)",
       {"msg"}},
      {[] { return XJA_LISTING_WINDOW_write_fullline("whole"); },
       kMethod,
       "WriteFullline",
       "System.Void VyrnOpen.ListingWindow.WriteFullline(System.String msg)",
       {"msg"}},
      {[&] { return XJA_LISTING_WINDOW_get_is_open(&open); },
       kGet,
       "IsOpen",
       "System.Boolean VyrnOpen.ListingWindow.GetIsOpen()",
       {"isOpen"}},
      {[&] { return XJA_LISTING_WINDOW_get_device(&type); },
       kGet,
       "Device",
       "VyrnOpen.ListingWindow.DeviceType VyrnOpen.ListingWindow.GetDevice()",
       {"deviceType"}},
      {[] { return XJA_LISTING_WINDOW_close(); },
       kMethod,
       "Close",
       "System.Void VyrnOpen.ListingWindow.Close()",
       {}},
      {[] { return XJA_LISTING_WINDOW_close_window(); },
       kMethod,
       "CloseWindow",
       "System.Void VyrnOpen.ListingWindow.CloseWindow()",
       {}},
      {[] { return XJA_LOGFILE_write("w"); },
       kMethod,
       "Write",
       "System.Void VyrnOpen.LogFile.Write(System.String s)",
       {"s"}},
      {[] { return XJA_LOGFILE_write_line("l"); },
       kMethod,
       "WriteLine",
       "System.Void VyrnOpen.LogFile.WriteLine(System.String s)",
       {"s"}},
      {[&] { return XJA_LOGFILE_get_file_name(&text); },
       kGet,
       "FileName",
       "System.String VyrnOpen.LogFile.GetFileName()",
       {"name"}},
      {[&] { return XJA_LOGFILE_get_contents(&text); },
       kGet,
       "Contents",
       "System.String VyrnOpen.LogFile.GetContents()",
       {"log"}},
  };
  KOG_start_recording();
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(), 0) << c.signature;
    SM_free(std::exchange(text, nullptr));
  }
  EXPECT_TRUE(open);
  EXPECT_EQ(type, kDeviceFile);
  EXPECT_EQ(test::ReadFile(path), "cut\nwhole\n");
  const auto& records = KOG::GetRecords();
  ASSERT_EQ(records.size(), std::size(cases));
  for (std::size_t n = 0; n < records.size(); ++n) {
    const KOG::Call& call = records[n];
    test::ExpectSuccessfulCall(call, cases[n].kind, cases[n].name, cases[n].signature);
    EXPECT_TRUE(call.GetThis().implicit) << cases[n].signature;
    std::vector<std::string> names;
    for (const auto& argument : call.GetArguments()) names.push_back(argument.name);
    EXPECT_EQ(names, cases[n].arguments) << cases[n].signature;
  }
}

TEST(LogFile, WritesComeBackFromTheContents) {
  KOG_start_recording();
  EXPECT_EQ(XJA_LOGFILE_write_line("q"), 0);
  EXPECT_EQ(XJA_LOGFILE_write("r"), 0);
  char* contents = nullptr;
  ASSERT_EQ(XJA_LOGFILE_get_contents(&contents), 0);
  const std::string text = contents;
  SM_free(contents);
  EXPECT_EQ(text.substr(text.size() - 3), "q\nr");
  ERROR_lprintf("later\n");
  ASSERT_EQ(XJA_LOGFILE_get_contents(&contents), 0);
  EXPECT_EQ(std::string(contents).substr(text.size()), "later\n") << "appended at the end";
  SM_free(contents);

  char* name = nullptr;
  ASSERT_EQ(XJA_LOGFILE_get_file_name(&name), 0);
  EXPECT_STREQ(name, ERROR_ask_system_log());
  SM_free(name);

  const auto& records = KOG::GetRecords();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].GetMethodAttributes(), 2);
  EXPECT_FALSE(records[0].CheckedSelectivePause());
  EXPECT_EQ(records[2].GetMethodAttributes(), 34);
  EXPECT_TRUE(records[2].CheckedSelectivePause());
  EXPECT_EQ(records[2].GetArguments().at(0).text, text);
}

}  // namespace
