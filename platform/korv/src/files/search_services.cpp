#include "korv/search_services.h"

#include <algorithm>
#include <mutex>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/log.h"
#include "os/dynamic_library.h"
#include "os/file_system.h"
#include "os/spawn.h"

namespace Zanth::System::SearchServices {
namespace {

struct HostFolders {
  std::mutex mutex;
  std::vector<UString> folders;
  UString bin;
  UString kits;
};

HostFolders& TheHostFolders() {
  static auto* host = new HostFolders;
  return *host;
}

std::vector<UString> ConfigFolders() {
  std::vector<UString> folders;
  {
    const std::lock_guard lock(TheHostFolders().mutex);
    folders = TheHostFolders().folders;
  }
  for (const char* variable : {"RIZED_CONFIG_PATH", "RIZED_BASE_DIR"}) {
    const std::vector<UString> listed = CFI_ask_tokens_in_path(ENV_translate_variable(variable));
    folders.insert(folders.end(), listed.begin(), listed.end());
  }
  if (UString prefix; CFI_ask_directory(Os::OwnLibraryFolder().c_str(), &prefix) == 0) {
    folders.push_back(CFI_append_delimiter(prefix) + "share/qelutils");
  }
  return folders;
}

template <class Use>
auto WithHostFolders(Use use) {
  const std::lock_guard lock(TheHostFolders().mutex);
  return use(TheHostFolders());
}

}  // namespace

void SetConfigFolders(std::vector<UString> folders) {
  const std::lock_guard lock(TheHostFolders().mutex);
  TheHostFolders().folders = std::move(folders);
}

UString LocateConfigFile(const UString& name, const UString& otherName, bool required, bool trace) {
  for (const UString& folder : ConfigFolders()) {
    for (const UString& relative : {name, otherName}) {
      UString path;
      if (relative.empty()) continue;
      if (CFI_merge_filespec(folder.c_str(), relative.c_str(), CFI_TYPE_ANY, &path) != 0) continue;
      if (trace) ERROR_lprintf("Looking for configuration file %s\n", path);
      if (CFI_is_file(path.c_str())) return path;
    }
  }
  if (required) ERROR_raise(KORV_HERE, CFI_ERROR_NO_FILE, "Configuration file %s not found", name);
  return {};
}

UString LocateLocalizedConfigFile(const UString& name, const std::vector<UString>& folders) {
  if (name.empty()) return {};
  const char* language = ENV_translate_variable("RIZED_LANG");
  for (const UString& folder : folders) {
    UString localized;
    if (language != nullptr && *language != '\0' &&
        CFI_merge_filespec(folder.c_str(), language, CFI_TYPE_ANY, &localized) == 0) {
      UString path;
      if (CFI_merge_filespec(localized.c_str(), name.c_str(), CFI_TYPE_ANY, &path) == 0 &&
          CFI_is_file(path.c_str())) {
        return path;
      }
    }
    UString path;
    if (CFI_merge_filespec(folder.c_str(), name.c_str(), CFI_TYPE_ANY, &path) == 0 &&
        CFI_is_file(path.c_str())) {
      return path;
    }
  }
  return {};
}

UString LocateBinDirectory() {
  return WithHostFolders([](const HostFolders& host) { return host.bin; });
}

void SetBinDirectory(UString folder) {
  WithHostFolders([&](HostFolders& host) { host.bin = CFI_normalize_path(folder); });
}

UString LocateKitDirectory(const UString& kit, bool mustExist) {
  const UString kits = WithHostFolders([](const HostFolders& host) { return host.kits; });
  UString path;
  if (kits.empty() || CFI_merge_filespec(kits.c_str(), kit.c_str(), CFI_TYPE_ANY, &path) != 0) {
    return {};
  }
  return !mustExist || Os::KindOf(path.c_str()) == Os::FileKind::Directory ? path : UString();
}

void SetKitsDirectory(UString folder) {
  WithHostFolders([&](HostFolders& host) { host.kits = CFI_normalize_path(folder); });
}

UString LocateExecutable(const UString& name) {
  if (name.empty()) return {};
  const bool hasFolder = name.find('/') != UString::npos || name.find('\\') != UString::npos ||
                         Os::IsDriveRelative(name.view());
  const std::string file =
      hasFolder ? Os::RunnableFile(name.c_str()) : Os::ProgramInPath(name.view());
  return !file.empty() ? CFI_normalize_path(file) : UString();
}

}  // namespace Zanth::System::SearchServices
