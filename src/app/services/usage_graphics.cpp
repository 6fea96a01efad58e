// The usage data about displays and their drivers.
#include <utility>

#include "kog/analytics.h"
#include "korv/error.h"
#include "korv/windows.h"
#include "qelutils/app/usage_data.h"
#include "services/usage_trace.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "bi_qelutils";

using Zanth::UString;
using Zanth::KOG::IAnalytics;
using Zanth::UsageData::Trace;
using namespace Zanth::Windows;

namespace {

constexpr std::size_t kMachinePrefixSize = std::string_view(R"(\Registry\Machine\)").size();
constexpr std::size_t kMaxVersionBytes = 769;
constexpr int kListKind = 0;

/// Null outside a begin and its end.
struct Lists {
  IAnalytics::ListHandle driverVersions;
  IAnalytics::ListHandle graphics;
};

Lists& TheLists() {
  static auto* lists = new Lists;
  return *lists;
}

/// Empty when there is none.
UString ReadDriverVersion(const DisplayDevice& device) {
  const bool hasPrefix = device.key.size() >= kMachinePrefixSize;
  const UString path = hasPrefix ? device.key.substr(kMachinePrefixSize) : device.key;
  RegistryKey key;
  if (const int code = hasPrefix ? RegOpenKeyExA(path, &key) : kErrorNotFound) {
    Trace("Unable to open registry key %U with return code of %d", path, code);
    return {};
  }
  UString version;
  if (const int code = RegQueryValueExA(key, "DriverVersion", kMaxVersionBytes, &version)) {
    Trace("Unable to read value for DriverVersion with return code of %d", code);
    return {};
  }
  return version;
}

void AddDriverVersion(const DisplayDevice& device) {
  Trace("Processing device %U %U", device.name, device.description);
  const UString version = ReadDriverVersion(device);
  if (version.empty()) {
    return Trace("Registry lookup yields: %U %U (no device driver information).", device.name,
                 device.description);
  }
  IAnalytics::GetAnalytics().AddToList(
      TheLists().driverVersions,
      Zanth::Format("%U %U %U", device.name, device.description, version));
  Trace("Registry lookup yields: %U %U %U", device.name, device.description, version);
}

/// One device's failure must not cost the others, nor the caller.
void ProcessDevice(const DisplayDevice& device) {
  try {
    AddDriverVersion(device);
  } catch (Zanth::Error::Exception& error) {
    error.AddPosition(kSourceName, __LINE__);
    error.Report();
    error.MarkHandled();
  }
}

void RecordList(const char* name, IAnalytics::ListHandle& list) {
  if (list) IAnalytics::GetAnalytics().RecordList(name, std::exchange(list, nullptr), kListKind);
}

}  // namespace

void BI_begin_graphics_info() {
  IAnalytics& analytics = IAnalytics::GetAnalytics();
  TheLists() = {analytics.CreateList(), analytics.CreateList()};
  BI_add_graphics_item(Zanth::Format("Monitor DPI: %d", GetDeviceCaps(kLogicalPixelsY)).c_str());

  DisplayDevice adapter;
  DisplayDevice monitor;
  for (unsigned a = 0; EnumDisplayDevicesA(nullptr, a, &adapter); ++a) {
    ProcessDevice(adapter);
    for (unsigned m = 0; EnumDisplayDevicesA(adapter.name.c_str(), m, &monitor); ++m)
      ProcessDevice(monitor);
  }
}

void BI_add_graphics_item(const char* text) {
  if (!TheLists().graphics) return;
  Trace("Adding to GraphicsInformation");
  IAnalytics::GetAnalytics().AddToList(TheLists().graphics, text);
}

void BI_end_graphics_info() {
  RecordList("DisplayDeviceDriverVersions", TheLists().driverVersions);
  RecordList("GraphicsInformation", TheLists().graphics);
}
