// Applications that the data-management system manages: a list file names their items, their
// archives are downloaded into RIZED_MANAGED_APPS_DIR and unpacked there, and a registry file in
// that directory remembers which revision of each is present.
//
// Names that come from the data-management system (downloaded files, the directory of a record)
// become paths that are deleted, so only a plain name is ever used as one.
#include <optional>
#include <set>
#include <string>

#include "directories/packages.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/lib_qelmr.h"
#include "korv/log.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/automation/packages.h"
#include "qelutils/automation/sibling_libraries.h"

using Zanth::ScopeExit;
using Zanth::UString;

namespace {

constexpr const char* kSourceName = "qelopen_utils";

constexpr std::string_view kSpecificationPrefix = "@DB/";
constexpr const char* kRelation = "WEXA_specification";
constexpr const char* kDatasetType = "Text";
constexpr const char* kRegistryName = "REGISTRY";
// The fields that the data-management system gives an item id and a specification.
constexpr std::size_t kMaxItemIdBytes = 15;
constexpr std::size_t kMaxSpecificationBytes = 23;

// Items whose archive could not be unpacked: they wait for the next run.
std::set<std::string>& FailedItems() {
  static auto* failed = new std::set<std::string>;
  return *failed;
}

UString Taken(char* text) {
  UString taken = text != nullptr ? UString(text) : UString();
  SM_free(text);
  return taken;
}

// RIZED_MANAGED_APPS_DIR, made absolute once, before anything switches the working directory.
const UString& ManagedDirectory() {
  static const UString directory = [] {
    static const Zanth::System::EnvironmentVariable variable("RIZED_MANAGED_APPS_DIR");
    UString absolute;
    if (variable.IsSet() && *variable.GetValue() != '\0') {
      CFI_expand_filename(variable.GetValue(), &absolute);
    }
    return absolute;
  }();
  return directory;
}

bool IsReadableDirectory(const UString& directory) {
  return !directory.empty() && CFI_ask_directory_exist(directory.c_str()) == 0 &&
         CFI_is_access_permitted(directory.c_str(), CFI_PERMIT_READ, nullptr);
}

// The first file of the registry's type in the directory, or a new empty one.
std::optional<UString> RegistryFile(const UString& directory) {
  std::vector<UString> entries;
  CFI_list_directory(directory.c_str(), &entries);
  for (const UString& entry : entries) {
    int type = CFI_TYPE_UNKNOWN;
    if (CFI_get_file_type(entry.c_str(), true, &type) == 0 && type == CFI_TYPE_REGISTRY) {
      return entry;
    }
  }
  UString registry;
  if (CFI_merge_filespec(directory.c_str(), kRegistryName, CFI_TYPE_REGISTRY, &registry) != 0) {
    return {};
  }
  int channel = 0;
  if (CFI_open_file(registry.c_str(), CFI_ACCESS_CREATE, CFI_TYPE_REGISTRY, CFI_FORMAT_BINARY,
                    &channel) != 0 ||
      CFI_close_file(&channel, CFI_CLOSE_KEEP) != 0) {
    return {};
  }
  return registry;
}

// The id of an "ITEM" line: what follows "ITEM" and one more character, up to ';' or the end,
// without blanks and '='.
std::string ItemId(std::string_view line) {
  const std::size_t item = line.find("ITEM");
  std::string id;
  for (std::size_t i = item + 5; i < line.size() && line[i] != ';' && line[i] != '\n'; ++i) {
    if (line[i] != ' ' && line[i] != '\t' && line[i] != '=') id += line[i];
  }
  return id;
}

struct Download {
  UString archive;
  UString name;
};

// Downloads the item's files; the first is the application's archive, when it is a file of the
// managed-applications directory with a name that can become a directory.
std::optional<Download> DownloadItem(const std::string& id) {
  char** files = nullptr;
  int count = 0;
  REG_QELUTILS_download_item_files(id.c_str(), &files, &count);
  const UString first = count > 0 && files != nullptr && files[0] != nullptr ? files[0] : "";
  SM_free_texts(count, files);
  const UString name = Zanth::Automation::ArchiveApplicationName(first.view());
  // The archive is deleted after unpacking, so it must be a file of the directory itself.
  UString parent;
  const bool inManagedDirectory = CFI_ask_directory(first.c_str(), &parent) == 0 &&
                                  CFI_normalize_path(parent.view()) == ManagedDirectory();
  if (!inManagedDirectory || !CFI_is_file(first.c_str()) ||
      !Zanth::Automation::IsUsableName(name.view())) {
    ERROR_note(kSourceName, __LINE__, "ITEM =%s gave no usable application archive [ %s ]\n",
               id.c_str(), first.c_str());
    return {};
  }
  return Download{first, name};
}

// Unpacks the archive into the managed-applications directory under the application's name,
// replacing what was there. The archive is deleted afterwards. False when it was not unpacked.
bool UnpackManagedApplication(const Download& download, bool expected) {
  UString directory;
  CFI_merge_filespec(ManagedDirectory().c_str(), download.name.c_str(), CFI_TYPE_DIRECTORY,
                     &directory);
  if (CFI_ask_file_exist(directory.c_str()) == 0 || CFI_is_symbolic_link(directory.c_str())) {
    Zanth::Automation::DeleteDirectoryTree(directory);
  } else if (expected) {
    ERROR_lprintf("EXPECTED MANAGED APP=%s NOT FOUND\n", download.name.c_str());
  }
  ERROR_lprintf("CREATING MANAGED APP= %s \n", download.name.c_str());
  bool unpacked = false;
  Zanth::Automation::UndoingOnFailure(
      [&] {
        const bool entered = CFI_create_directory(directory.c_str()) == 0 &&
                             Zanth::Automation::InWorkingDirectory(directory, [&] {
                               unpacked = Zanth::Automation::ExtractArchive(download.archive);
                             });
        if (!entered)
          ERROR_note(kSourceName, __LINE__, "Unable to create managed application [ %s ]\n",
                     directory.c_str());
      },
      [&] {
        CFI_delete_file(download.archive.c_str());
        Zanth::Automation::DeleteDirectoryTree(directory);
      },
      kSourceName, __LINE__);
  CFI_delete_file(download.archive.c_str());
  if (!unpacked) Zanth::Automation::DeleteDirectoryTree(directory);
  return unpacked;
}

// Brings one item up to its current revision. The record changes only once the new revision is
// unpacked; an item whose archive failed is left alone for the rest of the run.
void ProcessItem(const UString& registry, const std::string& id) {
  char* storedRevision = nullptr;
  char* storedName = nullptr;
  REG_QELUTILS_read_registry_entry(registry.c_str(), id.c_str(), &storedRevision, &storedName);
  const UString revision = Taken(storedRevision);
  const UString stored = Taken(storedName);
  char* currentRevision = nullptr;
  const bool found = REG_QELUTILS_find_item_revision(id.c_str(), &currentRevision);
  const UString current = Taken(currentRevision);
  if (!found) {
    ERROR_lprintf("ITEM =%s NOT FOUND IN TROV\n", id.c_str());
    return;
  }
  const bool present = !revision.empty();
  if ((present && revision == current) || FailedItems().contains(id)) return;
  const std::optional<Download> download = DownloadItem(id);
  if (!download) return;
  if (present && Zanth::Automation::IsUsableName(stored.view())) {
    UString old;
    if (CFI_merge_filespec(ManagedDirectory().c_str(), stored.c_str(), CFI_TYPE_DIRECTORY, &old) ==
        0) {
      Zanth::Automation::DeleteDirectoryTree(old);
    }
  } else if (present) {
    ERROR_note(kSourceName, __LINE__, "ITEM =%s names no usable application directory [ %s ]\n",
               id.c_str(), stored.c_str());
  }
  FailedItems().insert(id);
  if (!UnpackManagedApplication(*download, present)) return;
  FailedItems().erase(id);
  REG_QELUTILS_update_registry_entry(registry.c_str(), id.c_str(), current.c_str(),
                                     download->name.c_str());
}

bool ProcessListFile(const UString& file) {
  const UString& directory = ManagedDirectory();
  if (!IsReadableDirectory(directory)) return false;
  const std::optional<UString> registry = RegistryFile(directory);
  if (!registry) return false;
  int channel = 0;
  if (CFI_open_file(file.c_str(), CFI_ACCESS_READ, CFI_TYPE_TEXT, CFI_FORMAT_TEXT, &channel) != 0) {
    return false;
  }
  const ScopeExit close([&] { CFI_close_file(&channel, CFI_CLOSE_KEEP); });
  for (UString line; CFI_read_line(channel, line) == 0 && line.contains("ITEM");) {
    const std::string id = ItemId(line.view());
    if (id.empty()) continue;
    if (id.size() > kMaxItemIdBytes) {
      ERROR_note(kSourceName, __LINE__, "ITEM =%s is longer than %zu characters and is left out\n",
                 id.c_str(), kMaxItemIdBytes);
      continue;
    }
    ProcessItem(*registry, id);
  }
  return true;
}

// The list file that a data-management specification holds, exported into the temporary
// directory; empty when there is none.
UString ExportSpecificationList(const std::string& specification) {
  unsigned int item = 0;
  unsigned int revision = 0;
  char id[Zanth::System::kRevisionIdBufferSize] = {};
  REG_QELUTILS_find_spec_item(specification.c_str(), &item);
  REG_QELUTILS_ask_item_revision(item, &revision);
  REG_QELUTILS_ask_revision_id(revision, id);
  int count = 0;
  char** names = nullptr;
  REG_QELUTILS_list_dataset_files(specification.c_str(), id, kRelation, kDatasetType, &count,
                                  &names);
  UString exported;
  UString temporary;
  if (count >= 1 && names != nullptr && names[0] != nullptr &&
      CFI_ask_temporary_directory(&temporary) == 0) {
    int status = -1;
    char* path = nullptr;
    REG_QELUTILS_export_dataset_file(specification.c_str(), id, kRelation, kDatasetType, names[0],
                                     kDatasetType, temporary.c_str(), &status, &path);
    exported = Taken(path);
    if (status != 0) exported = UString();
  }
  SM_free_texts(count, names);
  return exported;
}

void FetchFromSpecification(const std::string& specification) {
  if (specification.size() > kMaxSpecificationBytes) {
    ERROR_note(kSourceName, __LINE__,
               "The item path %s is longer than %zu characters and is left out\n",
               specification.c_str(), kMaxSpecificationBytes);
    return;
  }
  const UString list = ExportSpecificationList(specification);
  if (list.empty()) {
    ERROR_note(kSourceName, __LINE__, "Unable to find Spec in TROV \n");
  } else if (!ProcessListFile(list)) {
    ERROR_note(kSourceName, __LINE__, "Unable to process TROV Registry File or Spec \n");
  }
}

// The list file of that name, else the name with ".txt" taken off or put on; empty for none.
UString ExistingListFile(const UString& name) {
  if (name.empty() || CFI_ask_file_exist(name.c_str()) == 0) return name;
  const std::string_view text = CFI_ask_extension(CFI_TYPE_TEXT);
  const UString other =
      name.ends_with(text) ? name.substr(0, name.size() - text.size()) : name + UString(text);
  return CFI_ask_file_exist(other.c_str()) == 0 ? other : UString();
}

}  // namespace

namespace Zanth::Automation {

void FetchManagedApplications() {
  const char* value = ENV_translate_variable("RIZED_MANAGED_APPS_LIST");
  if (value == nullptr || !RTENV_ask_qelmanager_active()) return;
  const std::string_view list = value;
  if (list.starts_with(kSpecificationPrefix)) {
    return FetchFromSpecification(std::string(list.substr(kSpecificationPrefix.size())));
  }
  const UString file = ExistingListFile(UString(list));
  if (file.empty()) {
    ERROR_note(kSourceName, __LINE__, "Unable to find the specified file spec \n");
  } else if (!ProcessListFile(file)) {
    ERROR_note(kSourceName, __LINE__, "Unable to process the specified file spec \n");
  }
}

void AddManagedApplicationDirectories(std::vector<UString>& list) {
  const UString& directory = ManagedDirectory();
  if (directory.empty()) return;
  std::vector<UString> entries;
  CFI_list_directory(directory.c_str(), &entries);
  for (const UString& entry : entries) {
    if (CFI_ask_directory_exist(entry.c_str()) == 0) list.push_back(entry);
  }
}

}  // namespace Zanth::Automation
