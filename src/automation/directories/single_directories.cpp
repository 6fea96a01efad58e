#include <optional>
#include <set>
#include <string>

#include "directories/custom_directory_files.h"
#include "directories/perf_timer.h"
#include "directories/tracing.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_errors.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/loader.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "qelutils/automation/directories.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "qelopen_utils";

using Zanth::UString;
using Zanth::Automation::PerfTimer;
using Zanth::Automation::TracingDirectories;

namespace {

// A code of the file layer, as the listing reports it.
char* Copy(const UString& text) { return SM_string_copy(text.c_str()); }

// The listed entry's path as the file layer merges its directory and its name; none, with a note,
// when the layer cannot hold it.
std::optional<UString> FullPath(const UString& listed) {
  const std::size_t cut = listed.view().rfind(CFI_DELIMITER);
  const std::string directory(listed.view().substr(0, cut + 1));
  const std::string name(listed.view().substr(cut + 1));
  UString path;
  if (const int code =
          CFI_merge_filespec(directory.c_str(), name.c_str(), CFI_TYPE_UNKNOWN, &path)) {
    if (Zanth::Error::IsChecking()) {
      ERROR_note(kSourceName, __LINE__, "unexpected error %d getting full file spec", code);
    }
    return {};
  }
  return path;
}

// Calls `visit` with the full path of each entry. A failure ends the listing; it is only noted.
template <class Visit>
void ListDirectory(const char* specification, Visit&& visit) {
  int channel = 0;
  if (CFI_open_directory(specification, &channel) != 0) {
    if (Zanth::Error::IsChecking()) {
      ERROR_note(kSourceName, __LINE__, "Error opening directory %s", specification);
    }
    return;
  }
  for (UString path;;) {
    const int code = CFI_fold_code(CFI_read_next_directory_entry(channel, &path));
    if (code == 0) {
      if (const std::optional<UString> full = FullPath(path)) visit(*full);
      continue;
    }
    if (code >= 3 && Zanth::Error::IsChecking()) {
      ERROR_note(kSourceName, __LINE__, "Unexpected return value %d from CFI_READ_DIRECTORY for %s",
                 code, specification);
    }
    if (code < 0) {
      ERROR_note(kSourceName, __LINE__, "CFI Error reading directory %s %s", specification,
                 ERROR_ask_fail_message(CFI_ERROR_BASE - code).c_str());
    }
    break;
  }
  CFI_close_file(&channel, CFI_CLOSE_KEEP);
}

// Directories reported as invalid, so that each is reported once in the run.
std::set<std::string>& ReportedDirectories() {
  static auto* reported = new std::set<std::string>;
  return *reported;
}

}  // namespace

void QELOPEN_ask_directories_in_custom_file(int* count, char*** directories) {
  *count = 0;
  *directories = nullptr;
  const char* file = ENV_translate_variable("RIZED_CUSTOM_DIRECTORY_FILE");
  if (file == nullptr) return;
  std::vector<UString> list;
  Zanth::Automation::ReadCustomDirectoryFile(file, list, nullptr);
  if (list.empty()) return;
  auto** array = static_cast<char**>(SM_alloc_persistent(list.size() * sizeof(char*)));
  for (std::size_t i = 0; i < list.size(); ++i)
    array[i] = SM_string_copy_persistent(list[i].c_str());
  *count = static_cast<int>(list.size());
  *directories = array;
}

int QELOPEN_ask_default_menu_dirs(std::vector<UString>& directories) {
  for (UString& part : CFI_ask_tokens_in_path(ENV_translate_variable("RIZED_DEFAULT_MENU_DIR"))) {
    directories.push_back(std::move(part));
  }
  return static_cast<int>(directories.size());
}

bool QELOPEN_find_file_in_dir(const char* directory, const char* name, int type, char** path) {
  const PerfTimer timer(
      "+++++ QELOPEN_UTILS QELOPEN_find_file_in_dir took cpu: %10.1f real: %10.1f \n");
  *path = nullptr;
  UString merged;
  if (CFI_merge_filespec(directory, name, CFI_TYPE_UNKNOWN, &merged) != 0) return false;
  // The name's own extension of the type goes, however it is spelled ("plug.SO", "plug.so.1"),
  // and the type's comes back; another extension stays: "App_v2.tool" is sought as
  // "App_v2.tool.so".
  const std::string_view extension = type != CFI_TYPE_UNKNOWN ? CFI_ask_extension(type) : "";
  UString stem;
  if (!extension.empty() && CFI_remove_extension(merged.c_str(), type, &stem) == 0) {
    merged = stem + UString(extension);
  }
  if (CFI_ask_file_exist(merged.c_str()) != 0) return false;
  if (TracingDirectories()) ERROR_lprintf("QELOPEN_UTILS:: Found file :%s: \n", merged.c_str());
  *path = Copy(merged);
  return true;
}

int QELOPEN_ask_directories(const char* specification, char*** directories) {
  const PerfTimer timer(
      "+++++ QELOPEN_UTILS QELOPEN_ask_directories took cpu: %10.1f real: %10.1f \n");
  std::vector<UString> found;
  ListDirectory(specification, [&](const UString& path) {
    int type = CFI_TYPE_UNKNOWN;
    if (CFI_get_file_type(path.c_str(), true, &type) == 0 && type == CFI_TYPE_DIRECTORY) {
      found.push_back(path);
    }
  });
  *directories = nullptr;
  if (found.empty()) return 0;
  *directories = static_cast<char**>(SM_alloc(found.size() * sizeof(char*)));
  for (std::size_t i = 0; i < found.size(); ++i) (*directories)[i] = Copy(found[i]);
  return static_cast<int>(found.size());
}

void QELOPEN_walk_directory(const char* directory,
                            bool (*callback)(const char* path, const char* data),
                            const char* data) {
  const PerfTimer timer(
      "+++++ QELOPEN_UTILS QELOPEN_walk_directory took cpu: %10.1f real: %10.1f\n");
  ListDirectory(directory, [&](const UString& path) { callback(path.c_str(), data); });
}

bool QELOPEN_merge_sub_directory(const char* directory, const char* sub_directory, char** path) {
  const PerfTimer timer(
      "+++++ QELOPEN_UTILS QELOPEN_merge_sub_directory took cpu: %10.1f real: %10.1f \n");
  *path = nullptr;
  if (directory == nullptr) return false;
  if (const int code = CFI_validate_directory_specification(directory, CFI_TYPE_DIRECTORY)) {
    if (ReportedDirectories().insert(directory).second) {
      const char* reason = ERROR_decode(code);
      ERROR_lprintf("Directory specified by %s is invalid.  %s\n", directory,
                    reason != nullptr ? reason : "");
    }
    return false;
  }
  if (sub_directory == nullptr || *sub_directory == '\0') {
    *path = SM_string_copy(directory);
    return true;
  }
  UString merged;
  if (CFI_merge_filespec(directory, sub_directory, CFI_TYPE_DIRECTORY, &merged) != 0) return false;
  *path = Copy(merged);
  return CFI_ask_directory_exist(merged.c_str()) == 0;
}

char* QELOPEN_make_message(const char* first, const char* second) {
  if (first == nullptr || second == nullptr) {
    Zanth::Error::Check(false, "msg1 != 0 && msg2 != 0", kSourceName, __LINE__);
    return nullptr;
  }
  return SM_string_copy((std::string(first) + second).c_str());
}

int QELOPEN_get_loadable_module_extensions(std::vector<UString>& extensions) {
  return LDR_get_loadable_module_extensions(extensions);
}

const char* QELOPEN_get_native_shared_library_ext() { return LDR_get_native_library_extension(); }
