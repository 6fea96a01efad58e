#include "korv/search_services.h"

#include <mutex>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/log.h"
#include "os/dynamic_library.h"

namespace Zanth::System::SearchServices {
namespace {

struct HostFolders {
  std::mutex mutex;
  std::vector<UString> folders;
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

}  // namespace Zanth::System::SearchServices
