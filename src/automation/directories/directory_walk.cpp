#include <string>
#include <string_view>
#include <vector>

#include "directories/directory_list.h"
#include "directories/path_text.h"
#include "directories/perf_timer.h"
#include "directories/tracing.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_errors.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "qelutils/automation/directories.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "dir";

using Zanth::UString;
using Zanth::Automation::PerfTimer;
using Zanth::Automation::TracingDirectories;

namespace {

constexpr std::string_view kWyxRoots = "$WYX_ROOTS";
// A specification whose expansion names another expansion, and so on, ends here.
constexpr int kMaxExpansions = 32;

struct Walk {
  int type;
  bool recursive;
  DIR_filter_fn_t filter;
  DIR_file_fn_t callback;
  void* data;
  bool reverse;
};

const std::vector<UString>& WyxRoots() {
  static const auto* roots =
      new std::vector<UString>(CFI_ask_tokens_in_path(ENV_translate_variable("WYX_ROOTS")));
  return *roots;
}

const char* SubDirectoryOfToken(std::string_view token) {
  if (token == "$QELOPEN_STARTUP_DIR") return "startup";
  if (token == "$QELOPEN_APPLICATION_DIR") return "application";
  if (token == "$QELOPEN_UDO_DIR") return "udo";
  if (token == "$QELOPEN_BASE_MENU_DIR") return "menus";
  return nullptr;
}

// One directory being listed: its path, its entries, the next to look at, and its real path.
struct Frame {
  UString directory;
  std::vector<UString> entries;
  std::size_t next = 0;
  UString real;
};

// Pushes `directory` unless it is missing, refused, or one that the walk is inside already. With
// `ask` false the filter is not asked.
bool Enter(const UString& directory, std::vector<Frame>& stack, const Walk& walk, bool ask = true) {
  if (CFI_ask_directory_exist(directory.c_str()) != 0) return false;
  if (ask && walk.filter != nullptr &&
      !walk.filter(CFI_system_path(directory).c_str(), walk.data)) {
    return false;
  }
  Frame frame{directory};
  if (CFI_ask_real_path(directory.c_str(), &frame.real) != 0) frame.real = directory;
  for (const Frame& outer : stack) {
    if (outer.real == frame.real) return false;
  }
  CFI_list_directory(directory.c_str(), &frame.entries);
  stack.push_back(std::move(frame));
  return true;
}

// The entry's path as the file layer merges its directory and its name; a path too long for the
// layer raises.
UString MergedEntry(const UString& directory, const UString& entry) {
  const std::string leaf(Zanth::Automation::LastComponent(entry.view()));
  UString path;
  if (const int code =
          CFI_merge_filespec(directory.c_str(), leaf.c_str(), CFI_TYPE_UNKNOWN, &path)) {
    ERROR_raise(kSourceName, __LINE__, code, "merging directory %s and file %s", directory.c_str(),
                leaf.c_str());
  }
  return path;
}

// An entry that has gone since the listing, in the folded form too, is passed over quietly.
bool IsQuietTypeFailure(int code) {
  return code == CFI_fold_code(CFI_ERROR_NO_FILE) ||
         code == CFI_fold_code(CFI_ERROR_NO_DIRECTORY) || code == CFI_ERROR_NO_FILE;
}

// Walks one directory as a plain path, without recursion of the stack: sub-directories found on
// disk are paths, never specifications. With `filterTop` false the filter sees only what lies
// below the directory.
bool WalkPath(const UString& directory, const Walk& walk, bool filterTop = true) {
  std::vector<Frame> stack;
  if (!Enter(CFI_normalize_path(directory.view()), stack, walk, filterTop)) return false;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.entries.size()) {
      stack.pop_back();
      continue;
    }
    const UString path = MergedEntry(top.directory, top.entries[top.next++]);
    int type = CFI_TYPE_UNKNOWN;
    if (const int code = CFI_get_file_type(path.c_str(), true, &type)) {
      if (!IsQuietTypeFailure(code)) {
        ERROR_assertion_failed(kSourceName, __LINE__, "error '%d' getting type of file %s", code,
                               path.c_str());
      }
      continue;
    }
    if (type == CFI_TYPE_DIRECTORY && walk.recursive) {
      Enter(path, stack, walk);
      continue;
    }
    // The walk hands out paths as the system spells them.
    if ((type == walk.type || walk.type == CFI_TYPE_ANY) &&
        walk.callback(CFI_system_path(path).c_str(), type, walk.data)) {
      return true;
    }
  }
  return false;
}

bool WalkSpecification(std::string_view specification, const Walk& walk, int expansions) {
  for (const UString& token : CFI_ask_tokens_in_path(std::string(specification).c_str())) {
    const std::string_view text = token.view();
    bool found = false;
    if (const char* sub = SubDirectoryOfToken(text)) {
      found = QELOPEN_process_sub_directory(
          sub, [&](char* path) { return WalkPath(UString(path), walk); }, walk.reverse);
    } else if (text.starts_with(kWyxRoots)) {
      const std::string rest(text.substr(kWyxRoots.size()));
      for (const UString& root : WyxRoots()) {
        if (WalkPath(root + UString(rest), walk)) {
          found = true;
          break;
        }
      }
    } else {
      const std::optional<UString> expanded = ENV_expand_name(token.c_str());
      if (expanded && *expanded != token && expansions < kMaxExpansions) {
        found = WalkSpecification(expanded->view(), walk, expansions + 1);
      } else {
        found = WalkPath(token, walk);
      }
    }
    if (found) return true;
  }
  return false;
}

// The search state of QELOPEN_find_file.
struct Search {
  UString second;
  UString name;
  int type = 0;
  UString found;
};

}  // namespace

void Zanth::Automation::WalkSubDirectories(const UString& root, DIR_filter_fn_t visit, void* data) {
  // A recursive walk enters directories and hands none to its file callback.
  const Walk walk{
      CFI_TYPE_DIRECTORY, true, visit, [](const char*, int, void*) { return false; }, data, false};
  WalkPath(root, walk, false);
}

bool DIR_walk_directory(const char* specification, int type, bool recursive, DIR_filter_fn_t filter,
                        DIR_file_fn_t callback, void* data) {
  return DIR_walk_directory(specification, type, recursive, filter, callback, data, false);
}

bool DIR_walk_directory(const char* specification, int type, bool recursive, DIR_filter_fn_t filter,
                        DIR_file_fn_t callback, void* data, bool reverse) {
  if (specification == nullptr) return false;
  return WalkSpecification(specification, {type, recursive, filter, callback, data, reverse}, 0);
}

bool DIR_walk_directories(int count, const char* const* specifications, int type, bool recursive,
                          DIR_filter_fn_t filter, DIR_file_fn_t callback, void* data) {
  for (int i = 0; i < count; ++i) {
    if (DIR_walk_directory(specifications[i], type, recursive, filter, callback, data)) return true;
  }
  return false;
}

char* DIR_locate_file(int count, const char* const* specifications, bool recursive,
                      const char* leaf) {
  if (leaf == nullptr) {
    Zanth::Error::Check(false, "leaf_name != 0", kSourceName, __LINE__);
    return nullptr;
  }
  int type = CFI_TYPE_UNKNOWN;
  if (CFI_get_file_type(leaf, false, &type) != 0) type = CFI_TYPE_UNKNOWN;
  struct Wanted {
    const char* leaf;
    char* found;
  } wanted{leaf, nullptr};
  DIR_walk_directories(
      count, specifications, type, recursive, nullptr,
      [](const char* path, int, void* data) {
        auto& wanted = *static_cast<Wanted*>(data);
        if (!Zanth::Error::Assert(path != nullptr, "filename != 0", kSourceName, __LINE__))
          return false;
        UString leaf;
        if (CFI_ask_os_leaf(path, &leaf) != 0 || leaf != UString(wanted.leaf)) {
          return false;
        }
        wanted.found = SM_string_copy(path);
        return true;
      },
      &wanted);
  return wanted.found;
}

bool QELOPEN_find_file(const char* sub_directory, const char* second, const char* name, int type,
                       char* buffer) {
  const PerfTimer timer("+++++ QELOPEN_UTILS QELOPEN_find_file took cpu: %10.1f real: %10.1f\n");
  Search search{second != nullptr ? second : "", name != nullptr ? name : "", type, {}};
  QELOPEN_process_sub_directory(sub_directory, [&](char* root) {
    UString directory(root);
    if (!search.second.empty()) {
      UString merged;
      if (CFI_merge_filespec(root, search.second.c_str(), CFI_TYPE_DIRECTORY, &merged) != 0 ||
          !Zanth::Automation::IsCachedDirectory(merged)) {
        return false;
      }
      directory = merged;
    }
    char* path = nullptr;
    const int wanted = search.type == QELOPEN_ANY_FILE ? CFI_TYPE_UNKNOWN : search.type;
    if (!QELOPEN_find_file_in_dir(directory.c_str(), search.name.c_str(), wanted, &path)) {
      return false;
    }
    const UString found(path);
    SM_free(path);
    if (search.type == QELOPEN_ANY_FILE && CFI_ask_directory_exist(found.c_str()) == 0) {
      return false;
    }
    // The caller's buffer holds a path of the longest length that the file layer allows.
    if (found.size() + 1 > static_cast<std::size_t>(CFI_MAX_PATH_BYTES)) return false;
    search.found = found;
    return true;
  });
  if (search.found.empty()) return false;
  if (TracingDirectories()) {
    ERROR_lprintf("QELOPEN_UTILS:: Found file :%s: \n", search.found.c_str());
  }
  std::copy_n(search.found.c_str(), search.found.size() + 1, buffer);
  return true;
}

bool QELOPEN_find_shared_library(const char* sub_directory, const char* second, const char* name,
                                 char* buffer) {
  const PerfTimer timer(
      "+++++ QELOPEN_UTILS QELOPEN_find_shared_library took cpu: %10.1f real: %10.1f\n");
  UString simple;
  if (name == nullptr || CFI_get_simple_name(name, &simple) != 0) return false;
  return QELOPEN_find_file(sub_directory, second, simple.c_str(), QELOPEN_ANY_FILE, buffer) ||
         QELOPEN_find_file(sub_directory, second, simple.c_str(), CFI_TYPE_NATIVE_LIBRARY, buffer);
}
