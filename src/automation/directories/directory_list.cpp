/*
 * Collects the root directories of the applications once, and calls back for each root that holds
 * a given subdirectory. The first walk builds the list from custom files, managed and unpacked
 * applications, manifests, menu and package variables, and finally kit development roots, which go
 * in front of their namesakes. The result lives in one shared state together with the cached
 * existence checks, the manifest map and the kit sets. A reset empties the list, and the next walk
 * builds it again. The manifest queries can run without a build, since they scan the manifests
 * themselves.
 */
#include "directories/directory_list.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "directories/custom_directory_files.h"
#include "directories/packages.h"
#include "directories/path_text.h"
#include "directories/perf_timer.h"
#include "directories/tracing.h"
#include "korv/configuration.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/log.h"
#include "korv/product.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "korv/threading.h"
#include "qelutils/automation/directories.h"
#include "qelutils/vaziver/info_window.h"

using Zanth::UString;
using Zanth::Automation::DirectorySource;
using Zanth::Automation::LastComponent;
using Zanth::Automation::TracingDirectories;
using Zanth::System::EnvironmentVariable;

namespace {

constexpr const char* kSourceName = "qelopen_utils";

constexpr const char* kNameKey = "\\Configuration\\UISettings\\applicationName";
constexpr const char* kDirectoryKey = "\\Configuration\\UISettings\\applicationDirectory";
constexpr std::string_view kKits = "/kits/";
constexpr unsigned kReportDisplay = 1026;

struct DirectoryList {
  std::vector<UString> entries;
  // Read without the mutex on the fast path, so it may turn true only after the entries are in
  // place.
  std::atomic<bool> built = false;
  Zanth::System::Threading::Mutex mutex;
  // Answers of IsCachedDirectory by path; emptied by a build and by a reset, since directories may
  // have come or gone.
  std::unordered_map<std::string, bool> existence;
  std::vector<DirectorySource> records;
  // Application name to directory. When a name has several directories, the last one processed
  // stays.
  std::map<std::string, UString> manifests;
  bool manifestsProcessed = false;
  // One sorted set for each existing root of KIT_DEV_PATHS, in the order of the roots.
  std::vector<std::set<std::string>> kitSets;
  bool fromKits = false;
};

// Allocated once and never freed, so code that runs during shut-down can still use it.
DirectoryList& TheList() {
  static auto* list = new DirectoryList;
  return *list;
}

// The heading is a format string and must hold one %zd, which takes the size of the list.
void DebugList(const char* heading, const std::vector<UString>& list) {
  if (!TracingDirectories()) return;
  ERROR_lprintf(heading, list.size());
  for (const UString& entry : list) ERROR_lprintf("    %s\n", entry.c_str());
}

// Appends `entry` unless the list holds it already, spelt as the setting spells it or as the system
// does. An empty entry would stand for the working directory, which is no application's root
// unless a setting names it, so it is never added.
void AddUnlessHeld(std::vector<UString>& list, const UString& entry) {
  const auto same = [&entry](const UString& held) { return CFI_is_same_path(held, entry); };
  if (entry.empty() || std::ranges::any_of(list, same)) return;
  list.push_back(entry);
}

void ReadCustomFile(const char* variable, std::vector<UString>& list,
                    std::vector<DirectorySource>* records) {
  // An unset variable adds nothing, and neither does a file that cannot be opened, because the
  // reader's return code is dropped.
  if (const char* file = ENV_translate_variable(variable)) {
    Zanth::Automation::ReadCustomDirectoryFile(file, list, records);
  }
}

// The directories that a manifest's directory text stands for: a variable's value, or its
// expansion.
std::vector<UString> ManifestDirectories(const UString& text) {
  // The whole text is tried as the name of a variable first; only when that is unset or empty is
  // it expanded as text with variables in it.
  if (const char* value = ENV_translate_variable(text.c_str());
      value != nullptr && *value != '\0') {
    return CFI_ask_tokens_in_path(value);
  }
  const std::optional<UString> expanded = ENV_expand_name(text.c_str());
  if (!expanded) return {};
  return CFI_ask_tokens_in_path(expanded->c_str());
}

// Rebuilds the manifest map and appends the directories found. Each name of a manifest is paired
// with each of its directories: names A and B with /x and /y, all present and offered, add /x and
// /y to the list once, and both names map to /y. A manifest that lacks either key is skipped.
void ProcessManifestDirectories(std::vector<UString>& list, std::vector<DirectorySource>* records) {
  DirectoryList& state = TheList();
  state.manifests.clear();
  static const EnvironmentVariable kitDevPaths("KIT_DEV_PATHS");
  for (const UString& manifest : Zanth::System::ConfigurationManager::GetManifestFileNames()) {
    std::vector<UString> names;
    if (!Zanth::System::ConfigurationElement::GetStringArray(manifest, kNameKey, names)) continue;
    for (const UString& name : names) {
      UString text;
      if (!Zanth::System::ConfigurationElement::GetString(manifest, kDirectoryKey, text)) continue;
      for (const UString& part : ManifestDirectories(text)) {
        const UString directory = CFI_normalize_path(part.view());
        // A missing directory is skipped only in plain use; while checking is on or KIT_DEV_PATHS
        // is set it is kept like an existing one.
        if (CFI_ask_directory_exist(directory.c_str()) != 0) {
          if (Zanth::Error::IsChecking()) {
            ERROR_lprintf(
                "QELOPEN_UTILS:: process_manifest_directories: Directory %s does not exist but "
                "checking is on, adding it to list since this may be a new app or task.\n",
                directory.c_str());
          } else if (!kitDevPaths.IsSet()) {
            ERROR_lprintf(
                "QELOPEN_UTILS:: process_manifest_directories: Directory :%s: does not exists\n",
                directory.c_str());
            continue;
          }
        }
        if (!Zanth::System::Package::GetCurrent().OffersApplication(name.view())) continue;
        state.manifests[name.str()] = directory;
        AddUnlessHeld(list, directory);
        if (TracingDirectories() && records != nullptr)
          records->push_back({"Manifest", name, directory});
      }
    }
  }
  state.manifestsProcessed = true;
}

void AddDefaultMenuDirectories(std::vector<UString>& list) {
  const UString& packageMenus = Zanth::System::Package::GetCurrent().GetMenuDirectory();
  // The package's menus replace the variable before it is read below. If setting it fails, that is
  // only logged and the value already there is used.
  if (!packageMenus.empty() && !ENV_set_variable("RIZED_DEFAULT_MENU_DIR", packageMenus.c_str())) {
    ERROR_lprintf("Could not set RIZED_DEFAULT_MENU_DIR.\n");
  }
  const char* menus = ENV_translate_variable("RIZED_DEFAULT_MENU_DIR");
  if (menus == nullptr) return;
  if (TracingDirectories()) ERROR_lprintf("RIZED_DEFAULT_MENU_DIR: %s\n", menus);
  for (const UString& part : CFI_ask_tokens_in_path(menus)) {
    UString parent;
    // A bare name such as "menus" has an empty parent, which adds nothing.
    AddUnlessHeld(list, CFI_split_filespec(part.c_str(), CFI_TYPE_DIRECTORY, &parent, nullptr) == 0
                            ? parent
                            : part);
  }
}

// The application directories below each root of KIT_DEV_PATHS: those that hold a "startup",
// "application" or "menus" directory. Each root is the directory that it names, never a
// specification, and only the directories below it count.
void CollectKitSets() {
  DirectoryList& state = TheList();
  state.kitSets.clear();
  static const EnvironmentVariable kitDevPaths("KIT_DEV_PATHS");
  for (const UString& root : CFI_ask_tokens_in_path(kitDevPaths.GetValue())) {
    if (CFI_ask_directory_exist(root.c_str()) != 0) continue;
    // A set, so that an application with both "startup" and "menus" is held once. An existing root
    // without applications still gets an empty set.
    std::set<std::string>& set = state.kitSets.emplace_back();
    Zanth::Automation::WalkSubDirectories(
        root,
        [](const char* directory, void* data) {
          const std::string_view leaf = LastComponent(directory);
          if (leaf == "startup" || leaf == "application" || leaf == "menus") {
            UString parent;
            if (CFI_ask_directory(directory, &parent) == 0 &&
                CFI_ask_directory_exist(parent.c_str()) == 0) {
              static_cast<std::set<std::string>*>(data)->insert(parent.str());
            }
          }
          return true;
        },
        &set);
  }
}

// Puts each kit directory in front of the first entry with the same last component; one without
// such an entry is left out. The roots are taken in reverse so that the first root ends up first:
// for /app/foo and the roots /k1 and /k2, /k2/foo goes in front of /app/foo, then /k1/foo in front
// of /k2/foo.
void AddKitDevelopmentDirectories(std::vector<UString>& list) {
  CollectKitSets();
  DirectoryList& state = TheList();
  if (state.kitSets.empty()) return;
  std::vector<UString> working = list;
  for (auto set = state.kitSets.rbegin(); set != state.kitSets.rend(); ++set) {
    for (const std::string& member : *set) {
      const auto place = std::find_if(working.begin(), working.end(), [&](const UString& entry) {
        return LastComponent(entry.view()) == LastComponent(member);
      });
      if (place == working.end()) continue;
      working.insert(place, UString(member));
      state.fromKits = true;
    }
  }
  using Zanth::System::Internals::InstallSimulator;
  if (InstallSimulator::IsSimulationActive()) {
    std::erase_if(working, [](const UString& entry) {
      // Entries may be spelt as the system spells them; the layer's spelling has one delimiter.
      const UString normalized = CFI_normalize_path(entry.view());
      const std::string_view path = normalized.view();
      const std::size_t kits = path.find(kKits);
      // Only a path with exactly one "/kits/" is tested as a kit: /r/kits/foo is looked up as
      // "foo". Searching on from kits + 1 also catches "/kits/kits/", where the two matches share
      // a slash.
      if (kits == std::string_view::npos || path.find(kKits, kits + 1) != std::string_view::npos) {
        return true;
      }
      return InstallSimulator::IsSimulatedMissingKit(UString(path.substr(kits + kKits.size())));
    });
  }
  list = std::move(working);
  DebugList("List after processing kitdirs: %zd\n", list);
}

// The order of the steps is the order of the list: AddUnlessHeld skips a directory that an earlier
// step added, so the earlier source decides its place. The kit step comes last because it needs
// the other entries to match against. EnsureBuilt calls this with the mutex held.
void CollectApplicationDirectories() {
  if (Zanth::Error::IsChecking()) {
    Zanth::Error::Assert(Zanth::System::Threading::Thread::IsLogicalMainThread(),
                         "System::Threading::Thread::IsLogicalMainThread()", kSourceName, __LINE__);
    RDEBUG_register_token(Zanth::Automation::kDirectoriesToken);
  }
  DirectoryList& state = TheList();
  std::vector<UString> list;
  std::vector<DirectorySource>* records = TracingDirectories() ? &state.records : nullptr;
  Zanth::Automation::FetchManagedApplications();
  Zanth::Automation::ForgetUnpackedApplications();
  ReadCustomFile("RIZED_QEL_CUSTOM_DIRECTORY_FILE", list, records);
  ReadCustomFile("RIZED_CUSTOM_DIRECTORY_FILE", list, records);
  DebugList("List after processing find_directories: %zd\n", list);
  state.existence.clear();
  Zanth::Automation::AddManagedApplicationDirectories(list);
  Zanth::Automation::UnpackApplicationPackages(list);
  ProcessManifestDirectories(list, records);
  DebugList("List after processing manifest: %zd\n", list);
  AddDefaultMenuDirectories(list);
  DebugList("List after processing RIZED_DEFAULT_MENU_DIR: %zd\n", list);
  static const EnvironmentVariable packageDirectory("RIZED_PACKAGE_DIR");
  if (packageDirectory.IsSet()) AddUnlessHeld(list, packageDirectory.GetValue());
  AddKitDevelopmentDirectories(list);
  // The shared entries change only here, so a step that raises leaves no half-built list behind,
  // and built stays false for another try.
  state.entries = std::move(list);
}

void EnsureBuilt() {
  DirectoryList& state = TheList();
  if (state.built.load()) return;
  const std::lock_guard lock(state.mutex);
  // Another thread may have finished the build while this one waited for the mutex.
  if (state.built.load()) return;
  CollectApplicationDirectories();
  state.built.exchange(true);
}

// Shows where entries came from, not the final list: records are taken before duplicates are
// dropped, so a directory can appear more than once.
void ReportDirectories() {
  namespace InfoWindow = Zanth::Vaziver::InfoWindow;
  auto document = InfoWindow::GetDocument();
  document->AddGroup("Paths", "Paths");
  auto table = document->AddTable("VyrnOpenSearchPaths", "VyrnOpen Search Paths");
  int number = 0;
  for (const DirectorySource& record : TheList().records) {
    auto row = table->AddRow();
    row->AddTextCell(Zanth::Format("%d", ++number));
    row->AddTextCell(record.source);
    row->AddTextCell(record.entry);
    row->AddTextCell(record.directory);
  }
  document->EndGroup("Paths");
  InfoWindow::Flush(kReportDisplay);
}

}  // namespace

bool Zanth::Automation::IsCachedDirectory(const UString& path) {
  auto& existence = TheList().existence;
  const auto [place, added] = existence.try_emplace(path.str(), false);
  // Only the first question about a path reaches the file system. A directory created later is
  // still reported as missing until the cache is emptied.
  if (added) place->second = CFI_ask_directory_exist(path.c_str()) == 0;
  return place->second;
}

bool QELOPEN_process_sub_directory(const char* sub_directory,
                                   const std::function<bool(char* path)>& fn) {
  return QELOPEN_process_sub_directory(sub_directory, fn, false);
}

// Visits the roots in list order, or from the end when reverse is set. The first callback that
// answers true ends the walk and makes the result true. Roots without the subdirectory, or whose
// path cannot be merged, are passed over.
bool QELOPEN_process_sub_directory(const char* sub_directory,
                                   const std::function<bool(char* path)>& fn, bool reverse) {
  EnsureBuilt();
  const Zanth::Automation::PerfTimer timer(
      "+++++ QELOPEN_UTILS QELOPEN_process subdirectory took cpu: %10.1f real: %10.1f \n");
  // A copy: the callback may reset the list.
  const std::vector<UString> roots = TheList().entries;
  const auto visit = [&](const UString& root) {
    UString merged;
    if (CFI_merge_filespec(root.c_str(), sub_directory, CFI_TYPE_DIRECTORY, &merged) != 0) {
      return false;
    }
    if (!Zanth::Automation::IsCachedDirectory(merged)) return false;
    // The callback takes a writable char*, so it gets a buffer of its own, which is valid only
    // during the call.
    std::string path = merged.str();
    return fn(path.data());
  };
  if (reverse) return std::any_of(roots.rbegin(), roots.rend(), visit);
  return std::any_of(roots.begin(), roots.end(), visit);
}

// May be called from a walk's callback, since the mutex is released before the walk starts and the
// walk uses its own copy of the roots. The manifest map and the kit sets stay as they are until
// they are next collected.
void QELOPEN_reset_directories() {
  DirectoryList& state = TheList();
  const std::lock_guard lock(state.mutex);
  state.entries.clear();
  Zanth::Automation::ForgetUnpackedApplications();
  state.existence.clear();
  state.built.exchange(false);
}

// Appends the list as it stands and starts no build, so it adds nothing before the first walk or
// right after a reset.
void QELOPEN_get_all_directories(std::vector<UString>& directories) {
  const std::vector<UString>& entries = TheList().entries;
  directories.insert(directories.end(), entries.begin(), entries.end());
  if (TracingDirectories()) ReportDirectories();
}

bool QELOPEN_ask_loaded_directories_from_kits_dev() { return TheList().fromKits; }

// Scans the manifests anew, which also replaces the shared map, and puts the kit copies of each
// directory in front of it, at most one per root. With /k1/foo and /k2/foo in the kit sets,
// /app/foo gives /k1/foo, /k2/foo, /app/foo. The kit sets are those of the last build and are
// empty before it.
void QELOPEN_get_manifest_directories(std::vector<UString>& directories) {
  std::vector<UString> manifests;
  ProcessManifestDirectories(manifests, nullptr);
  for (const UString& directory : manifests) {
    for (const std::set<std::string>& set : TheList().kitSets) {
      const auto copy = std::find_if(set.begin(), set.end(), [&](const std::string& member) {
        return LastComponent(member) == LastComponent(directory.view());
      });
      if (copy != set.end()) directories.emplace_back(*copy);
    }
    directories.push_back(directory);
  }
}

char* QELOPEN_get_application_kit_directory(const char* name) {
  DirectoryList& state = TheList();
  // Only the map is wanted here, so the list goes to a throwaway vector, and a scan made earlier
  // is reused.
  if (!state.manifestsProcessed) {
    std::vector<UString> ignored;
    ProcessManifestDirectories(ignored, nullptr);
  }
  // The test keeps a null name from being turned into a string; a null or unknown name answers
  // null.
  const auto found = name != nullptr ? state.manifests.find(name) : state.manifests.end();
  return found != state.manifests.end() ? SM_string_copy(found->second.c_str()) : nullptr;
}
