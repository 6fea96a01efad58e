#include "qelutils/automation/packages.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "directories/packages.h"
#include "directories/path_text.h"
#include "directories/tracing.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/format.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "korv/termination.h"
#include "qelutils/automation/directories.h"
#include "yoxt/preferences.h"

using Zanth::UString;
using Zanth::Automation::LastComponent;
using Zanth::Automation::Merged;
using Zanth::Automation::TracingDirectories;

namespace {

constexpr const char* kSourceName = "qelopen_utils";

constexpr const char* kPackagingToken = "FORMAL_application";
constexpr const char* kExtensionDefault = "QEL_kf_ApplicationPackageExtension";
constexpr const char* kExtractorDefault = "QEL_kf_ApplicationPackageExtractor";
constexpr const char* kPartLoadDefault = "QEL_kf_PackagePartLoadOption";
constexpr std::string_view kRule =
    "==================================================================\n";
// How many numbered names a package's directory may try before it gives up.
constexpr int kMaxDirectorySuffix = 10000;

struct UnpackedApplication {
  UString directory;  ///< As it was made: the key is folded and names no directory.
  std::string name;
};

struct Packages {
  bool settingsKnown = false;
  UString extension;
  std::optional<UString> extractor;
  UString workingDirectory;
  bool packagingOff = false;
  std::optional<int> partLoadOption;
  std::unique_ptr<std::unordered_map<std::string, UnpackedApplication>> unpacked;
  std::unique_ptr<std::unordered_map<std::string, std::string>> versions;
  /// The directories of the applications that the last build unpacked, in their order.
  std::vector<UString> index;
};

Packages& ThePackages() {
  static auto* packages = new Packages;
  return *packages;
}

// The key of a directory in the table: one spelling whatever its case, a drive letter upper-case.
std::string Folded(std::string_view directory) {
  std::string key = CFI_append_delimiter(directory).to_lower().str();
  if (const std::size_t colon = key.find(':'); colon != std::string::npos) {
    key = UString(std::string_view(key).substr(0, colon + 1)).to_upper().str() +
          key.substr(colon + 1);
  }
  return key;
}

std::unordered_map<std::string, UnpackedApplication>& Unpacked() {
  Packages& packages = ThePackages();
  if (!packages.unpacked) {
    packages.unpacked = std::make_unique<std::unordered_map<std::string, UnpackedApplication>>();
  }
  return *packages.unpacked;
}

const UnpackedApplication* FindUnpacked(std::string_view directory) {
  const auto& table = ThePackages().unpacked;
  if (!table) return nullptr;
  const auto found = table->find(Folded(directory));
  return found != table->end() ? &found->second : nullptr;
}

void AddZipDirectory(const UString& directory, const std::string& name) {
  const std::string key = Folded(directory.view());
  if (RDEBUG_is_on(kPackagingToken)) {
    RDEBUG_print_message(" add_zip_dir: dir = %s, \n standardized dir = %s, app_name = %s\n",
                         directory.c_str(), key.c_str(), name.c_str());
  }
  Unpacked()[key] = {directory, name};
}

void DeleteZipDirectory(const UString& directory) {
  if (RDEBUG_is_on(kPackagingToken))
    RDEBUG_print_message("del_zip_dir: dir = %s\n", directory.c_str());
  Unpacked().erase(Folded(directory.view()));
}

std::optional<UString> SetTo(const char* name) {
  std::optional<UString> value = YOXT_ask_string(name);
  if (value && value->view().find_first_not_of(" \t") == std::string_view::npos) return {};
  return value;
}

UString AbsoluteWorkingDirectory() {
  UString directory;
  const char* variable = ENV_translate_variable("RIZED_TMP_DIR");
  if (variable != nullptr && *variable != '\0') {
    if (CFI_expand_filename(variable, &directory) == 0) return directory;
  }
  CFI_ask_temporary_directory(&directory);
  return directory;
}

void ReportSettings(const UString& directory, const std::optional<UString>& extension,
                    const std::optional<UString>& extractor) {
  const auto shown = [](const std::optional<UString>& value) {
    return value ? value->c_str() : "Undefined - ERROR";
  };
  RDEBUG_print_message("\n\n");
  RDEBUG_print_message("FORMAL_application\n");
  RDEBUG_print_message("%s", UString(kRule).c_str());
  RDEBUG_print_message("Application Packaging working directory =   [ %s ] \n\n",
                       directory.c_str());
  RDEBUG_print_message("Customer Default Name                      Setting\n");
  RDEBUG_print_message("%s", UString(kRule).c_str());
  RDEBUG_print_message(" QEL_kf_ApplicationPackageExtension           %s \n", shown(extension));
  RDEBUG_print_message(" QEL_kf_ApplicationPackageExtractor           %s \n", shown(extractor));
  RDEBUG_print_message("%s\n", UString(kRule).c_str());
}

// Reads the settings until both customer defaults are set, and then keeps them.
bool PackagingConfigured() {
  Packages& packages = ThePackages();
  if (packages.settingsKnown) return true;
  const std::optional<UString> extension = SetTo(kExtensionDefault);
  const std::optional<UString> extractor = SetTo(kExtractorDefault);
  const UString directory = AbsoluteWorkingDirectory();
  if (RDEBUG_is_on(kPackagingToken)) ReportSettings(directory, extension, extractor);
  if (!extension || !extractor) return false;
  packages.extension = extension->starts_with(".") ? *extension : UString(".") + *extension;
  packages.extractor = extractor;
  packages.workingDirectory = directory;
  packages.settingsKnown = true;
  return true;
}

// The package name of a directory entry: its name up to the extension, which must end it.
std::optional<std::string> PackageName(std::string_view leaf, std::string_view extension) {
  const std::size_t start = leaf.find(extension);
  if (start == std::string_view::npos) return {};
  if (!UString(leaf.substr(start)).equal_i(extension)) return {};
  return std::string(leaf.substr(0, start));
}

std::string WithoutTrailingDot(std::string_view name) {
  return std::string(name.ends_with('.') ? name.substr(0, name.size() - 1) : name);
}

// The name without its version: up to the last '_'.
std::string VersionBase(std::string_view name) {
  std::string base = WithoutTrailingDot(name);
  if (const std::size_t underscore = base.rfind('_'); underscore != std::string::npos) {
    base.resize(underscore);
  }
  return base;
}

std::string VersionOf(std::string_view name) {
  const std::string trimmed = WithoutTrailingDot(name);
  const std::size_t underscore = trimmed.rfind('_');
  return underscore != std::string::npos ? trimmed.substr(underscore) : "_0";
}

// The highest package name of each application, over every directory of the list; none at all
// when a directory cannot be read.
std::set<std::string> HighestVersions(const std::vector<UString>& list) {
  std::map<std::string, std::string> highest;
  for (const UString& directory : list) {
    std::vector<UString> entries;
    if (CFI_list_directory(directory.c_str(), &entries) != 0) return {};
    for (const UString& entry : entries) {
      const std::optional<std::string> name =
          PackageName(LastComponent(entry.view()), ThePackages().extension.view());
      if (!name) continue;
      std::string& best = highest[VersionBase(*name)];
      best = std::max(best, *name);
    }
  }
  std::set<std::string> kept;
  for (const auto& [base, name] : highest) kept.insert(name);
  return kept;
}

// A directory for the package's files below the working directory, named after the
// application, with a number when that name is taken on disk or by an earlier package.
std::optional<UString> MakeFreshDirectory(const std::string& name) {
  const UString first = Merged(ThePackages().workingDirectory, name, CFI_TYPE_DIRECTORY);
  if (first.empty()) return {};
  for (int number = 0; number <= kMaxDirectorySuffix; ++number) {
    const UString candidate = number == 0 ? first : Zanth::Format("%s%d", first.c_str(), number);
    if (CFI_ask_file_exist(candidate.c_str()) == 0 || CFI_is_symbolic_link(candidate.c_str()) ||
        FindUnpacked(candidate.view()) != nullptr) {
      continue;
    }
    if (CFI_create_directory(candidate.c_str()) != 0) return {};
    return candidate;
  }
  return {};
}

void ForgetFailedPackage(const UString& directory) {
  Zanth::Automation::DeleteDirectoryTree(directory);
  std::vector<UString>& index = ThePackages().index;
  std::erase(index, directory);
  DeleteZipDirectory(directory);
}

// Unpacks one package into a fresh directory, which takes the list's entry `position` or, with
// -1, goes to the end of the list. False when the package got no directory, and so took no entry.
// A failed unpacking leaves nothing of the package behind; an error other than a refused archive
// travels on.
bool UnpackPackage(const UString& package, const std::string& name, std::vector<UString>& list,
                   int position) {
  // The extractor runs in the package's own directory, so a relative path would name nothing.
  UString archive;
  const bool absolute = CFI_expand_filename(package.c_str(), &archive) == 0;
  // A name such as "." or "" would merge to the working directory itself, and its numbered
  // spellings would lie beside it.
  const std::optional<UString> directory =
      absolute && Zanth::Automation::IsUsableName(name) ? MakeFreshDirectory(name) : std::nullopt;
  if (!directory) {
    ERROR_note(kSourceName, __LINE__, "Unable to create application directory: [ %s ]\n",
               Merged(ThePackages().workingDirectory, name, CFI_TYPE_DIRECTORY).c_str());
    return false;
  }
  if (position >= 0) {
    list[position] = *directory;
  } else {
    list.push_back(*directory);
  }
  AddZipDirectory(*directory, name);
  ThePackages().index.push_back(*directory);
  try {
    Zanth::Automation::UndoingOnFailure(
        [&] {
          if (!Zanth::Automation::InWorkingDirectory(
                  *directory, [&] { Zanth::Automation::ExtractArchive(archive); })) {
            ERROR_note(kSourceName, __LINE__, "Unable to enter application directory: [ %s ]\n",
                       directory->c_str());
            ForgetFailedPackage(*directory);
          }
        },
        [&] { ForgetFailedPackage(*directory); }, kSourceName, __LINE__);
  } catch (Zanth::Error::Exception& error) {
    if (error.GetCode() != QELOPEN_PACKAGE_NOT_LOADED) throw;
    error.MarkHandled();
  }
  return true;
}

void PrefixUnpackedApplications() {
  for (const UString& directory : std::vector<UString>(ThePackages().index)) {
    if (const UnpackedApplication* application = FindUnpacked(directory.view())) {
      Zanth::Automation::PrefixApplication(application->directory, std::string(application->name));
    }
  }
}

void AddApplicationVersion(const std::string& asked, const std::string& result) {
  const std::string from = WithoutTrailingDot(asked);
  const std::string to = WithoutTrailingDot(result);
  if (from == to) return;
  Packages& packages = ThePackages();
  if (!packages.versions) {
    packages.versions = std::make_unique<std::unordered_map<std::string, std::string>>();
  }
  (*packages.versions)[asked] = to;
  ERROR_lprintf("add_app_version: app_name = %s, version_name = %s\n", asked.c_str(), to.c_str());
}

}  // namespace

namespace Zanth::Automation {

void ForgetUnpackedApplications() { ThePackages().index.clear(); }

UString ArchiveApplicationName(std::string_view archive) {
  // The file layer's simple name: the path comes from outside, with either separator.
  UString leaf, name;
  if (CFI_get_simple_name(UString(archive).c_str(), &leaf) != 0) return {};
  CFI_remove_extension(leaf.c_str(), CFI_TYPE_ANY, &name);
  if (const std::size_t zip = name.find(".zip"); zip != std::string::npos)
    name = name.substr(0, zip);
  return name;
}

bool IsUsableName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

int DeleteDirectoryTree(const UString& directory) {
  if (CFI_is_symbolic_link(directory.c_str())) return CFI_delete_file(directory.c_str());
  CFI_delete_tree(directory.c_str(), [](const UString& path, bool isDirectory) {
    if (TracingDirectories()) {
      ERROR_lprintf(isDirectory ? "    deleted directory: %s\n" : "    deleted file: %s\n",
                    path.c_str());
    }
  });
  return CFI_delete_directory(directory.c_str());
}

bool EnterWorkingDirectory(const UString& directory, char** previous) {
  CFI_get_default_directory(CFI_DEFAULT_DIRECTORY_WORKING, previous);
  if (CFI_set_working_directory(directory.c_str()) == 0) return true;
  SM_free(*previous);
  *previous = nullptr;
  return false;
}

void LeaveWorkingDirectory(char* previous) {
  if (previous != nullptr) CFI_set_working_directory(previous);
  SM_free(previous);
}

bool ExtractArchive(const UString& archive) {
  Packages& packages = ThePackages();
  if (packages.packagingOff) return false;
  if (!packages.extractor) packages.extractor = SetTo(kExtractorDefault);
  if (!packages.extractor) {
    packages.packagingOff = true;
    ERROR_note(kSourceName, __LINE__,
               "Unable to process package [ %s ]. \nYou must define the customer default "
               "Application Package Extractor before using application packaging\nNo "
               "application packages will be processed\n",
               archive.c_str());
    return false;
  }
  std::vector<UString> words;
  for (std::string_view command = packages.extractor->view(); !command.empty();) {
    const std::size_t blank = command.find(' ');
    const std::string_view word = command.substr(0, blank);
    if (!word.empty()) words.emplace_back(word);
    command.remove_prefix(blank == std::string_view::npos ? command.size() : blank + 1);
  }
  const UString program = words.front();
  words.erase(words.begin());
  words.push_back(archive);
  // The file layer's codes in their negative form, as the older callers expect them.
  const int result = CFI_fold_code(CFI_spawn(program.c_str(), words));
  if (result != 0) {
    ERROR_raise(kSourceName, __LINE__, QELOPEN_PACKAGE_NOT_LOADED,
                "Application package not loaded = %s \n", archive.c_str());
  }
  return true;
}

void UnpackApplicationPackages(std::vector<UString>& list) {
  if (!PackagingConfigured()) return;
  Packages& packages = ThePackages();
  const bool versions = QELOPEN_using_versions();
  const std::set<std::string> kept = versions ? HighestVersions(list) : std::set<std::string>{};
  SYS_register_termination_fn(&QELOPEN_shutdown);
  const std::size_t scanned = list.size();
  for (std::size_t position = 0; position < scanned; ++position) {
    const UString directory = list[position];
    std::vector<UString> entries;
    if (CFI_list_directory(directory.c_str(), &entries) != 0) return;
    if (RDEBUG_is_on(kPackagingToken))
      RDEBUG_print_message("Scanning directories in %s \n", directory.c_str());
    // The first package that gets a directory takes the entry; one left out takes nothing.
    bool first = true;
    for (const UString& entry : entries) {
      const std::optional<std::string> name =
          PackageName(LastComponent(entry.view()), packages.extension.view());
      if (!name || (versions && !kept.contains(*name))) continue;
      if (RDEBUG_is_on(kPackagingToken)) {
        RDEBUG_print_message("FOUND %s FILE: %s in directory %s\n", packages.extension.c_str(),
                             entry.c_str(), directory.c_str());
      }
      if (UnpackPackage(entry, *name, list, first ? static_cast<int>(position) : -1)) first = false;
    }
  }
  PrefixUnpackedApplications();
}

}  // namespace Zanth::Automation

bool QELOPEN_is_app_package(const char* directory, const char** app_name) {
  const UnpackedApplication* application = directory != nullptr ? FindUnpacked(directory) : nullptr;
  if (app_name != nullptr) *app_name = application != nullptr ? application->name.c_str() : nullptr;
  return application != nullptr;
}

bool QELOPEN_is_app_package_path(const char* path, const char* sub_directory,
                                 const char** app_name) {
  if (app_name != nullptr) *app_name = nullptr;
  if (path == nullptr || sub_directory == nullptr) return false;
  const std::string spelled = UString(path).replace_all("\\", "/").str();
  const std::string marker = "/" + UString(sub_directory).replace_all("\\", "/").str() + "/";
  const std::size_t start = spelled.find(marker);
  if (start == std::string::npos) return false;
  return QELOPEN_is_app_package(spelled.substr(0, start).c_str(), app_name);
}

char* QELOPEN_get_versioned_application_name(const char* name) {
  if (name == nullptr) return nullptr;
  Packages& packages = ThePackages();
  if (packages.versions) {
    if (const auto known = packages.versions->find(name); known != packages.versions->end()) {
      return SM_string_copy(known->second.c_str());
    }
  }
  const std::string asked = name;
  const std::string base = VersionBase(asked);
  const std::string askedVersion = VersionOf(asked);
  std::string bestVersion;
  std::string best = base;
  for (const UString& directory : packages.index) {
    const UnpackedApplication* application = FindUnpacked(directory.view());
    if (application == nullptr || application->name.find(base) == std::string::npos) continue;
    const std::string version = VersionOf(application->name);
    const bool askedCounts = askedVersion > version;
    const std::string& counted = askedCounts ? askedVersion : version;
    if (bestVersion > counted) continue;
    bestVersion = counted;
    best = askedCounts ? asked : application->name;
  }
  if (!best.ends_with('.')) best += '.';
  AddApplicationVersion(asked, best);
  return SM_string_copy(best.c_str());
}

bool QELOPEN_ask_user_apps() { return !ThePackages().index.empty(); }

bool QELOPEN_using_versions() {
  std::optional<int>& option = ThePackages().partLoadOption;
  if (!option) option = YOXT_ask_int(kPartLoadDefault);
  return *option != 0;
}

bool QELOPEN_using_app_versioning() { return QELOPEN_ask_user_apps() && QELOPEN_using_versions(); }

void QELOPEN_app_dir_dump(const char* title) {
  ERROR_lprintf("\n#### QELOPEN_app_dir_dump - %s ####\n", title != nullptr ? title : "");
  for (const UString& directory : ThePackages().index) {
    const UnpackedApplication* application = FindUnpacked(directory.view());
    ERROR_lprintf("Directory_name = [ %s ], app_name = [ %s ] \n", directory.c_str(),
                  application != nullptr ? application->name.c_str() : "");
  }
  ERROR_lprintf("\n\n");
}

void QELOPEN_shutdown() {
  Packages& packages = ThePackages();
  if (packages.unpacked) {
    const auto remove = [&] {
      for (const auto& [key, application] : *packages.unpacked) {
        const int code = Zanth::Automation::DeleteDirectoryTree(application.directory);
        if (TracingDirectories()) {
          ERROR_lprintf("QELOPEN_shutdown: deleted top level directory: %s, err = %d\n",
                        application.directory.c_str(), code);
        }
      }
    };
    // Out of the directories being deleted; where that is impossible, they go all the same.
    if (!Zanth::Automation::InWorkingDirectory(packages.workingDirectory, remove)) remove();
  }
  packages.unpacked.reset();
  packages.versions.reset();
}
