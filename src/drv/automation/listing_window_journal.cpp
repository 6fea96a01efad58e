// The journalled automation class "VyrnOpen.ListingWindow".
#include "automation/journal_parts.h"
#include "listing_bodies.h"
#include "qelutils/automation/listing_journal.h"

namespace Zanth::Automation {
namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_listing_window_kog";
constexpr const char* kName = "VyrnOpen.ListingWindow";
KOG_type_enum_s* g_deviceType = nullptr;

void LookUp() { g_deviceType = KOG_lookup_or_create_enum("VyrnOpen.ListingWindow.DeviceType", 4); }

void Complete() {
  KOG_add_enum_member(g_deviceType, "Window", kDeviceWindow);
  KOG_add_enum_member(g_deviceType, "File", kDeviceFile);
  KOG_add_enum_member(g_deviceType, "FileAndWindow", kDeviceFileAndWindow);
  KOG_add_enum_member(g_deviceType, "None", kDeviceNone);
}

void Print(void* item, const char* label, int option);

JournalClass g_class{kName, kServiceObject, kSourceName, LookUp, Complete, Print};

constexpr CallHead kOpen{CallKind::Method, "Open", "System.Void VyrnOpen.ListingWindow.Open()"};
constexpr CallHead kClose{CallKind::Method, "Close", "System.Void VyrnOpen.ListingWindow.Close()"};
constexpr CallHead kCloseWindow{CallKind::Method, "CloseWindow",
                                "System.Void VyrnOpen.ListingWindow.CloseWindow()"};
constexpr CallHead kWriteLine{CallKind::Method,
                              "WriteLine",
                              "System.Void VyrnOpen.ListingWindow.WriteLine(System.String msg)",
                              {"msg"}};
constexpr CallHead kWriteFullline{
    CallKind::Method,
    "WriteFullline",
    "System.Void VyrnOpen.ListingWindow.WriteFullline(System.String msg)",
    {"msg"}};
constexpr CallHead kGetIsOpen{
    CallKind::Get, "IsOpen", "System.Boolean VyrnOpen.ListingWindow.GetIsOpen()", {"isOpen"}};
constexpr CallHead kSelectDevice{CallKind::Method,
                                 "SelectDevice",
                                 "System.Void VyrnOpen.ListingWindow.SelectDevice("
                                 "VyrnOpen.ListingWindow.DeviceType deviceType,"
                                 "System.String fileName)",
                                 {"deviceType", "fileName"}};
constexpr CallHead kGetDevice{
    CallKind::Get,
    "Device",
    "VyrnOpen.ListingWindow.DeviceType VyrnOpen.ListingWindow.GetDevice()",
    {"deviceType"}};

using MOpen = Service<g_class, kOpen, Listing::Open>;
using MClose = Service<g_class, kClose, Listing::Close>;
using MCloseWindow = Service<g_class, kCloseWindow, Listing::CloseWindow>;
using MWriteLine = Service<g_class, kWriteLine, Listing::WriteLine, const char*>;
using MWriteFullline = Service<g_class, kWriteFullline, Listing::WriteFullline, const char*>;
using MGetIsOpen = Service<g_class, kGetIsOpen, Listing::GetIsOpen, bool*>;
using MSelectDevice =
    Service<g_class, kSelectDevice, Listing::SelectDevice, EnumIn<g_deviceType>, const char*>;
using MGetDevice = Service<g_class, kGetDevice, Listing::GetDevice, EnumOut<g_deviceType>>;

constexpr unsigned kCode = 0xE35E4E3B;

template <Recording R>
class ListingWindow_Impl final : public ListingWindow_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int Open() override { return Invoke<MOpen, R>(); }
  int Close() override { return Invoke<MClose, R>(); }
  int CloseWindow() override { return Invoke<MCloseWindow, R>(); }
  int WriteLine(const char* msg) override { return Invoke<MWriteLine, R>(msg); }
  int WriteFullline(const char* msg) override { return Invoke<MWriteFullline, R>(msg); }
  int GetIsOpen(bool* isOpen) override { return Invoke<MGetIsOpen, R>(isOpen); }
  int SelectDevice(int type, const char* name) override {
    return Invoke<MSelectDevice, R>(type, name);
  }
  int GetDevice(int* type) override { return Invoke<MGetDevice, R>(type); }
};

using ListingWindow_JournalledImpl = ListingWindow_Impl<Recording::Journalled>;
using ListingWindow_UnjournalledImpl = ListingWindow_Impl<Recording::Unjournalled>;

constinit ListingWindow_JournalledImpl g_journalled;
constinit ListingWindow_UnjournalledImpl g_unjournalled;

const ServiceGetter kGetters[] = {
    {"GetIsOpen", "is_open",
     [](const char* printName) {
       bool open = false;
       const int code = Listing::GetIsOpen(&open);
       if (code == 0) KOG_test_print_param_logical(open, printName, 0);
       return code;
     }},
    {"GetDevice", "device_type",
     [](const char* printName) {
       int type = 0;
       const int code = Listing::GetDevice(&type);
       if (code == 0) KOG_test_print_param_enum(g_deviceType, type, printName, 0);
       return code;
     }},
};

void Print(void* item, const char* label, int option) {
  PrintService(kName, kSourceName, kGetters, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kListingWindowParts{&g_journalled, &g_unjournalled,
                                                         [] { InitializeClass(g_class); },
                                                         [] { DestroyClass(g_class); }};

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_LISTING_WINDOW_open() { return MOpen::Entry(); }
int XJA_LISTING_WINDOW_close() { return MClose::Entry(); }
int XJA_LISTING_WINDOW_close_window() { return MCloseWindow::Entry(); }
int XJA_LISTING_WINDOW_write_line(const char* msg) { return MWriteLine::Entry(msg); }
int XJA_LISTING_WINDOW_write_fullline(const char* msg) { return MWriteFullline::Entry(msg); }
int XJA_LISTING_WINDOW_get_is_open(bool* isOpen) { return MGetIsOpen::Entry(isOpen); }
int XJA_LISTING_WINDOW_select_device(int deviceType, const char* fileName) {
  return MSelectDevice::Entry(deviceType, fileName);
}
int XJA_LISTING_WINDOW_get_device(int* deviceType) { return MGetDevice::Entry(deviceType); }
