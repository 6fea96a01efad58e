#include "os/user_registry.h"

#include "os/windows/wide.h"

namespace Zanth::Os {
std::optional<UserValue> ReadUserValue(std::string_view key, std::string_view name) {
  const std::optional<std::wstring> wideKey = Wide(key);
  const std::optional<std::wstring> validName = Wide(name);
  RegistryKey opened;
  if (!wideKey || !validName ||
      RegOpenKeyExW(HKEY_CURRENT_USER, wideKey->c_str(), 0, KEY_QUERY_VALUE, opened.put()) !=
          ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::wstring& wideName = *validName;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Room for a terminator that a text may lack in the registry.
  std::wstring bytes(size / sizeof(wchar_t) + 2, L'\0');
  size = static_cast<DWORD>(bytes.size() * sizeof(wchar_t));
  if (RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
  switch (type) {
    case REG_DWORD:
      return size == sizeof(DWORD)
                 ? std::optional<UserValue>(std::int64_t{
                       static_cast<std::int32_t>(*reinterpret_cast<const DWORD*>(data))})
                 : std::nullopt;
    case REG_QWORD:
      return size == sizeof(std::int64_t)
                 ? std::optional<UserValue>(*reinterpret_cast<const std::int64_t*>(data))
                 : std::nullopt;
    case REG_SZ:
    case REG_EXPAND_SZ:
      return UserValue(Narrow(bytes.c_str()));
    default:
      return std::nullopt;
  }
}

bool WriteUserValue(std::string_view key, std::string_view name, const UserValue& value,
                    std::string& error) {
  const std::optional<std::wstring> wideKey = Wide(key);
  const std::optional<std::wstring> validName = Wide(name);
  const auto* text = std::get_if<std::string>(&value);
  const std::optional<std::wstring> wideText = Wide(text != nullptr ? *text : "");
  if (!wideKey || !validName || !wideText) {
    error =
        "HKEY_CURRENT_USER\\" + std::string(key) + ": the key, name or value is not valid UTF-8";
    return false;
  }
  RegistryKey opened;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, wideKey->c_str(), 0, nullptr, 0,
                                   KEY_SET_VALUE, nullptr, opened.put(), nullptr);
  if (status == ERROR_SUCCESS) {
    const std::wstring& wideName = *validName;
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      // A number of the registry's own width where it fits, as other programs read it.
      if (*number >= INT32_MIN && *number <= INT32_MAX) {
        const auto word = static_cast<DWORD>(static_cast<std::int32_t>(*number));
        status = RegSetValueExW(opened.get(), wideName.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&word), sizeof word);
      } else {
        status = RegSetValueExW(opened.get(), wideName.c_str(), 0, REG_QWORD,
                                reinterpret_cast<const BYTE*>(number), sizeof *number);
      }
    } else {
      status = RegSetValueExW(opened.get(), wideName.c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(wideText->c_str()),
                              static_cast<DWORD>((wideText->size() + 1) * sizeof(wchar_t)));
    }
  }
  // On disk when this returns, as the profile's values are elsewhere.
  if (status == ERROR_SUCCESS) status = RegFlushKey(opened.get());
  if (status == ERROR_SUCCESS) return true;
  error =
      "HKEY_CURRENT_USER\\" + std::string(key) + ": " + SystemMessage(static_cast<DWORD>(status));
  return false;
}

}  // namespace Zanth::Os
