#include "os/windows_services.h"

#include "os/windows/wide.h"
// After the system's own headers, which they need.
#include <msi.h>

namespace Zanth::Os {
namespace {

LSTATUS OpenForReading(const UString& path, RegistryKey& key) {
  const std::optional<std::wstring> wide = Wide(path.view());
  if (!wide) return ERROR_INVALID_PARAMETER;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide->c_str(), 0, KEY_QUERY_VALUE, key.put());
}

}  // namespace

bool EnumerateDisplayDevices(const char* adapter, unsigned index, Windows::DisplayDevice& device) {
  DISPLAY_DEVICEW found{};
  found.cb = sizeof found;
  const std::optional<std::wstring> name = Wide(adapter != nullptr ? adapter : "");
  if (!name ||
      !EnumDisplayDevicesW(adapter != nullptr ? name->c_str() : nullptr, index, &found, 0)) {
    return false;
  }
  device = {Narrow(found.DeviceName), Narrow(found.DeviceString), Narrow(found.DeviceKey)};
  return true;
}

int ScreenCapability(int index) {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int capability = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return capability;
}

int OpenMachineKey(const UString& path) {
  RegistryKey key;
  return static_cast<int>(OpenForReading(path, key));
}

int ReadMachineText(const UString& path, const UString& name, UString& text) {
  RegistryKey key;
  if (const LSTATUS status = OpenForReading(path, key)) return static_cast<int>(status);
  const std::optional<std::wstring> validName = Wide(name.view());
  if (!validName) return ERROR_INVALID_PARAMETER;
  const std::wstring& wideName = *validName;
  DWORD size = 0;
  constexpr DWORD kTexts = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  LSTATUS status =
      RegGetValueW(key.get(), nullptr, wideName.c_str(), kTexts, nullptr, nullptr, &size);
  std::wstring value;
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    value.assign(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    status =
        RegGetValueW(key.get(), nullptr, wideName.c_str(), kTexts, nullptr, value.data(), &size);
    if (status == ERROR_SUCCESS) {
      text = Narrow(value.c_str());
      return ERROR_SUCCESS;
    }
  }
  return static_cast<int>(status);
}

unsigned ReadProductProperty(const char* product, const char* property, UString& value) {
  const std::optional<std::wstring> validProduct = Wide(product);
  const std::optional<std::wstring> validProperty = Wide(property);
  if (!validProduct || !validProperty) return ERROR_INVALID_PARAMETER;
  const std::wstring& wideProduct = *validProduct;
  const std::wstring& wideProperty = *validProperty;
  DWORD length = 0;
  UINT status = MsiGetProductInfoW(wideProduct.c_str(), wideProperty.c_str(), nullptr, &length);
  std::wstring text;
  // The value may grow between the two questions.
  while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
    text.assign(length + 1, L'\0');
    length = static_cast<DWORD>(text.size());
    status = MsiGetProductInfoW(wideProduct.c_str(), wideProperty.c_str(), text.data(), &length);
    if (status == ERROR_SUCCESS) {
      value = Narrow(std::wstring_view(text.data(), length));
      return ERROR_SUCCESS;
    }
  }
  return status;
}

bool DisableThreadNotifications(void* library) {
  return ::DisableThreadLibraryCalls(static_cast<HMODULE>(library)) != 0;
}

}  // namespace Zanth::Os
