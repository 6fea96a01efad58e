#include "korv/registry.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "korv/error.h"
#include "korv/product.h"
#include "korv/storage.h"
#include "korv/ustring.h"
#include "korv/windows.h"
#include "os/user_registry.h"
#include "user_state/store.h"

using Zanth::UString;
using Zanth::UserState::Store;

namespace {

// The workspace goes first, with its length, so that no key can be mistaken for it.
UString Section(const UString& key, const UString& workspace) {
  const UString bare = key.ends_with("\\") ? key.substr(0, key.size() - 1) : key;
  return Zanth::Format("registry:%d:%s:%s", workspace.size(), workspace, bare.to_lower());
}

constexpr std::string_view kUserRoot = "HKEY_CURRENT_USER\\";
constexpr std::string_view kProductPlaceholder = "###";
constexpr std::string_view kReleasePlaceholder = "@@@@";

/// Where Windows keeps a value in its own registry: one of the user's root, given without a
/// workspace. The answer is its key below that root; nothing for every other value, which the user
/// profile keeps.
std::optional<std::string> SystemKey(const UString& key, const char* workspace) {
  if ((workspace != nullptr && *workspace != '\0') ||
      !key.substr(0, kUserRoot.size()).equal_i(kUserRoot)) {
    return std::nullopt;
  }
  const UString below = key.substr(kUserRoot.size());
  return (below.ends_with("\\") ? below.substr(0, below.size() - 1) : below).str();
}

/// The key with its placeholders filled: "###" is the product's name and "@@@@" its release, so
/// that each release keeps settings of its own.
UString Filled(const UString& key) {
  const auto& version = Zanth::System::VersionInformation::GetInstance();
  return key.replace_all(kProductPlaceholder, version.GetProductName().view())
      .replace_all(kReleasePlaceholder, std::to_string(version.GetReleaseVersion()));
}

template <class T>
std::optional<T> ReadAt(const UString& key, const UString& name, const char* workspace) {
  if constexpr (Zanth::Os::kWindows) {
    if (const std::optional<std::string> system = SystemKey(key, workspace)) {
      const std::optional<Zanth::Os::UserValue> value = Zanth::Os::ReadUserValue(*system, name);
      if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
      return std::get<T>(*value);
    }
  }
  return Store::GetInstance().Read<T>(Section(key, workspace), name.to_lower());
}

/// What the filled key holds; else what was stored under the key as it is written, where builds
/// that did not fill it kept their values.
template <class T>
std::optional<T> Read(const char* key, const UString& name, const char* workspace) {
  const UString written(key);
  const UString filled = Filled(written);
  std::optional<T> value = ReadAt<T>(filled, name, workspace);
  if (!value && filled != written) value = ReadAt<T>(written, name, workspace);
  return value;
}

/// Says once for each reason why the system's registry refused a value.
void LogRefusal(const std::string& reason) {
  static std::mutex mutex;
  static auto* logged = new std::set<std::string>;
  const std::lock_guard lock(mutex);
  if (logged->insert(reason).second) {
    ERROR_note(KORV_HERE, "The registry cannot be written: %s", reason);
  }
}

std::optional<std::string> ReadText(const UString& key, const char* name, const char* workspace) {
  constexpr std::string_view kMachineRoot = "HKEY_LOCAL_MACHINE\\";
  if (!key.substr(0, kMachineRoot.size()).equal_i(kMachineRoot)) {
    return Read<std::string>(key.c_str(), name, workspace);
  }
  using namespace Zanth::Windows;
  RegistryKey opened;
  UString text;
  if (RegOpenKeyExA(key.substr(kMachineRoot.size()), &opened) != kSuccess ||
      RegQueryValueExA(opened, name, UString::npos, &text) != kSuccess) {
    return std::nullopt;
  }
  return text.str();
}

int Write(const char* given, const UString& name, const Zanth::UserState::Value& value,
          const char* workspace) {
  const UString key = Filled(UString(given));
  if constexpr (Zanth::Os::kWindows) {
    if (const std::optional<std::string> system = SystemKey(key, workspace)) {
      std::string error;
      if (Zanth::Os::WriteUserValue(*system, name, value, error)) return 0;
      LogRefusal(error);
      return REG_ERROR_NOT_STORED;
    }
  }
  const bool stored = Store::GetInstance().Write(Section(key, workspace), name.to_lower(), value);
  return stored ? 0 : REG_ERROR_NOT_STORED;
}

}  // namespace

void REG_init_module() { Store::GetInstance().Open(); }

int REG_ask_int(const char* key, const char* name, int* value, int default_value,
                const char* workspace) {
  const auto stored = Read<std::int64_t>(key, name, workspace);
  const bool found = stored && std::in_range<int>(*stored);
  *value = found ? static_cast<int>(*stored) : default_value;
  return found ? 0 : REG_ERROR_NOT_FOUND;
}

int REG_store_int(const char* key, const char* name, int value, const char* workspace) {
  return Write(key, name, std::int64_t{value}, workspace);
}

int REG_ask_string(const char* key, const char* name, char** value, const char* default_value,
                   const char* workspace) {
  const auto stored = ReadText(key, name, workspace);
  *value = SM_string_copy(stored ? stored->c_str() : default_value);
  return stored ? 0 : REG_ERROR_NOT_FOUND;
}

int REG_store_string(const char* key, const char* name, const char* value, const char* workspace) {
  return Write(key, name, UString(value).str(), workspace);
}
