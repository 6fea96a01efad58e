#include "korv/windows.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "os/file.h"
#include "os/windows_services.h"

namespace Zanth::Windows {
namespace {

template <class Value>
using CaseBlindMap = std::map<UString, Value, UString::BytewiseComparatorNoCase>;

struct Tables {
  std::vector<DisplayAdapter> adapters;
  int pixelsPerInch = 0;
  CaseBlindMap<CaseBlindMap<UString>> registry;
  std::map<UString, std::map<UString, UString>> products;
  std::map<Call, std::function<int()>> faults;
};

struct SharedTables {
  std::mutex mutex;
  Tables tables;
};

SharedTables& Shared() {
  static auto* shared = new SharedTables;
  return *shared;
}

template <class Use>
auto WithTables(Use use) {
  const std::lock_guard lock(Shared().mutex);
  return use(Shared().tables);
}

int FaultOf(Call call) {
  const std::function<int()> fault =
      WithTables([call](Tables& tables) { return tables.faults[call]; });
  return fault ? fault() : kSuccess;
}

UString WithoutClosingBackslash(const UString& path) {
  return path.ends_with("\\") ? path.substr(0, path.size() - 1) : path;
}

const DisplayDevice* FindDevice(const std::vector<DisplayAdapter>& adapters,
                                const char* adapterName, unsigned index) {
  if (adapterName == nullptr) return index < adapters.size() ? &adapters[index].device : nullptr;
  const auto adapter = std::ranges::find_if(
      adapters, [&](const DisplayAdapter& a) { return a.device.name == adapterName; });
  return adapter != adapters.end() && index < adapter->monitors.size() ? &adapter->monitors[index]
                                                                       : nullptr;
}

}  // namespace

bool EnumDisplayDevicesA(const char* adapter, unsigned index, DisplayDevice* device) {
  if (FaultOf(Call::EnumDisplayDevices) != kSuccess) return false;
  if constexpr (Os::kWindows) {
    return Os::EnumerateDisplayDevices(adapter, index, *device);
  } else {
    return WithTables([&](const Tables& tables) {
      const DisplayDevice* found = FindDevice(tables.adapters, adapter, index);
      if (found != nullptr) *device = *found;
      return found != nullptr;
    });
  }
}

int GetDeviceCaps(int index) {
  if (FaultOf(Call::GetDeviceCaps) != kSuccess) return 0;
  if constexpr (Os::kWindows) {
    return Os::ScreenCapability(index);
  } else {
    if (index != kLogicalPixelsY) return 0;
    return WithTables([](const Tables& tables) { return tables.pixelsPerInch; });
  }
}

int RegOpenKeyExA(const UString& path, RegistryKey* key) {
  if (const int code = FaultOf(Call::RegOpenKey)) return code;
  key->path = WithoutClosingBackslash(path);
  if constexpr (Os::kWindows) {
    return Os::OpenMachineKey(key->path);
  } else {
    return WithTables([&](const Tables& tables) {
      return tables.registry.contains(key->path) ? kSuccess : kErrorNotFound;
    });
  }
}

int RegQueryValueExA(const RegistryKey& key, const UString& name, std::size_t max_bytes,
                     UString* value) {
  if (const int code = FaultOf(Call::RegQueryValue)) return code;
  UString text;
  if constexpr (Os::kWindows) {
    if (const int code = Os::ReadMachineText(key.path, name, text)) return code;
  } else {
    const int code = WithTables([&](const Tables& tables) {
      const auto values = tables.registry.find(key.path);
      if (values == tables.registry.end() || !values->second.contains(name)) return kErrorNotFound;
      text = values->second.at(name);
      return kSuccess;
    });
    if (code != kSuccess) return code;
  }
  if (text.size() >= max_bytes) return kErrorMoreData;
  *value = std::move(text);
  return kSuccess;
}

unsigned MsiGetProductInfoA(const char* product, const char* property, char* buffer,
                            unsigned* length) {
  if (product == nullptr || property == nullptr || length == nullptr) {
    return kErrorInvalidParameter;
  }
  if (const int code = FaultOf(Call::MsiGetProductInfo)) return code;
  UString text;
  if constexpr (Os::kWindows) {
    if (const unsigned code = Os::ReadProductProperty(product, property, text)) return code;
  } else {
    const unsigned code = WithTables([&](const Tables& tables) -> unsigned {
      const auto properties = tables.products.find(product);
      if (properties == tables.products.end()) return kErrorUnknownProduct;
      const auto value = properties->second.find(property);
      if (value == properties->second.end()) return kErrorUnknownProperty;
      text = value->second;
      return kSuccess;
    });
    if (code != kSuccess) return code;
  }
  const bool fits = buffer != nullptr && text.size() < *length;
  const unsigned room = *length;
  *length = static_cast<unsigned>(text.size());
  if (buffer == nullptr) return kSuccess;
  if (!fits) {
    if (room > 0) buffer[0] = '\0';
    return kErrorMoreData;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = '\0';
  return kSuccess;
}

bool DisableThreadLibraryCalls([[maybe_unused]] void* module) {
  if constexpr (Os::kWindows) {
    return Os::DisableThreadNotifications(module);
  } else {
    return true;
  }
}

void SetInstalledProduct(const UString& product, const UString& property, UString value) {
  WithTables([&](Tables& tables) { tables.products[product][property] = std::move(value); });
}

void SetDisplayAdapters(std::vector<DisplayAdapter> adapters) {
  WithTables([&](Tables& tables) { tables.adapters = std::move(adapters); });
}

void SetScreenResolution(int pixels_per_inch) {
  WithTables([&](Tables& tables) { tables.pixelsPerInch = pixels_per_inch; });
}

void SetMachineValue(const UString& path, const UString& name, UString value) {
  WithTables([&](Tables& tables) {
    tables.registry[WithoutClosingBackslash(path)][name] = std::move(value);
  });
}

void SetFault(Call call, std::function<int()> fault) {
  if (call == Call::WriteFile) return Os::SetWriteFault(std::move(fault));
  WithTables([&](Tables& tables) { tables.faults[call].swap(fault); });
}

}  // namespace Zanth::Windows
