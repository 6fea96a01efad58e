#include "loader/search_path.h"

#include <mutex>

#include "korv/environment.h"
#include "korv/file_names.h"
#include "korv/loader.h"
#include "korv/search_services.h"
#include "os/dynamic_library.h"
#include "os/file_system.h"

using Zanth::UString;

namespace {

struct HostFolders {
  std::mutex mutex;
  std::vector<UString> folders;
};

HostFolders& TheHostFolders() {
  static auto* host = new HostFolders;
  return *host;
}

std::vector<UString> SearchFolders(const char* first) {
  std::vector<UString> folders = {first};
  {
    HostFolders& host = TheHostFolders();
    const std::lock_guard lock(host.mutex);
    folders.insert(folders.end(), host.folders.begin(), host.folders.end());
  }
  for (UString& folder : CFI_ask_tokens_in_path(ENV_translate_variable("RIZED_LIB_PATH"))) {
    folders.push_back(std::move(folder));
  }
  folders.emplace_back(Zanth::Os::OwnLibraryFolder());
  // A relative folder ("", ".", "lib") would seek a bare name wherever the working directory is.
  std::erase_if(folders,
                [](const UString& folder) { return !Zanth::Os::IsFullPath(folder.view()); });
  return folders;
}

std::vector<UString> Spellings(const UString& leaf) {
  int type = CFI_TYPE_UNKNOWN;
  CFI_get_file_type(leaf.c_str(), false, &type);
  const UString file =
      type == CFI_TYPE_NATIVE_LIBRARY ? leaf : leaf + LDR_get_native_library_extension();
  if (leaf.starts_with("lib")) return {file, file.substr(3)};
  return {file, "lib" + file};
}

/// A name relative to a drive's current folder ("C:name" on Windows) has a folder too.
bool HasDirectory(const UString& name) {
  return name.view().find_first_of("/\\") != UString::npos ||
         Zanth::Os::IsDriveRelative(name.view());
}

UString FindIn(const std::vector<UString>& folders, const std::vector<UString>& leaves) {
  for (const UString& folder : folders) {
    for (const UString& leaf : leaves) {
      UString path;
      if (CFI_expand_filename((CFI_append_delimiter(folder) + leaf).c_str(), &path) != 0) continue;
      if (Zanth::Os::KindOf(path.c_str()) == Zanth::Os::FileKind::Regular) return path;
    }
  }
  return {};
}

UString Locate(const UString& given, const char* firstFolder) {
  const UString name(Zanth::Os::WithDriveFolder(given.view()));
  UString directory;
  UString leaf;
  if (CFI_split_filespec(name.c_str(), CFI_TYPE_ANY, &directory, &leaf) != 0) return {};
  std::vector<UString> leaves = Spellings(leaf);
  if (!HasDirectory(name)) return FindIn(SearchFolders(firstFolder), leaves);
  leaves.insert(leaves.begin(), leaf);  // a path may name a library of any extension
  return FindIn({directory}, leaves);
}

}  // namespace

std::vector<UString> Zanth::Loader::CandidateFiles(const UString& name, const char* firstFolder) {
  if (UString path = Locate(name, firstFolder); !path.empty()) return {std::move(path)};
  if (name.empty() || HasDirectory(name)) return {};
  if (name == "libtcl") return {Zanth::Os::kSystemTclLibrary};
  std::vector<UString> spellings = Spellings(name);
  if (!name.starts_with("lib")) std::swap(spellings[0], spellings[1]);
  return spellings;
}

UString Zanth::System::SearchServices::LocateLibrary(const UString& name) {
  return Locate(name, nullptr);
}

void LDR_add_search_folder(const char* folder) {
  const std::lock_guard lock(TheHostFolders().mutex);
  TheHostFolders().folders.emplace_back(folder);
}

const char* LDR_get_native_library_extension() {
  return CFI_ask_extension(CFI_TYPE_NATIVE_LIBRARY);
}

int LDR_get_loadable_module_extensions(std::vector<UString>& extensions) {
  extensions = {LDR_get_native_library_extension()};
  return static_cast<int>(extensions.size());
}
