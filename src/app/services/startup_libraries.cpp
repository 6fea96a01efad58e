/*
 * Checks which product libraries are loaded during start-up against the lists that allow them, and
 * reports the extra ones. A snapshot taken early records the statically loaded modules; the later
 * check reads the expected lists from a JSON file, reduces module paths to library names and sorts
 * out what is unexpected. Results stay in one shared State, where the query functions find them.
 * Libraries known to be loaded for other reasons can be registered before the check, which then
 * logs them as a note instead of an error.
 */
#include "qelutils/app/startup_libraries.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

// The reader's exception classes are marked visible, which would export their type information
// from this library. No caller outside it names them: beyond this file they are std::exception.
#include <boost/config.hpp>
#undef BOOST_SYMBOL_VISIBLE
#define BOOST_SYMBOL_VISIBLE
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "kog/session.h"
#include "korv/call_stack.h"
#include "korv/configuration.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/log.h"
#include "korv/search_services.h"
#include "korv/ui_state.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/automation/cloud.h"
#include "qelutils/automation/directories.h"
#include "qelutils/vaziver/listing_device.h"

namespace {

using Zanth::UString;

// The check's reports carry the module name and lines by which they have always been known.
constexpr const char* kSourceName = "sys_startup_lib_check";
constexpr int kNoLibraryPathLine = 334;
constexpr int kStaticallyLoadedLine = 678;

/// Deeper JSON is a syntax error: the parser recurses once per level.
constexpr int kMaxJsonDepth = 100;
constexpr std::size_t kRuleWidth = 86;

struct State {
  // Holds module paths after the snapshot and library names once CollectUnexpected has run.
  SYS_library_set staticSet;
  SYS_library_set otherDynamic;
  SYS_library_set vaziver;
  SYS_library_set debugLists;
  bool debugListsRead = false;
  SYS_library_list expectedStatic;
  SYS_library_list expectedDynamic;
  SYS_library_list expectedManaged;
  SYS_library_list expectedCloud;
  SYS_library_list unexpectedStatic;
  SYS_library_list unexpectedDynamic;
};

State& TheState() {
  // Allocated once and not destroyed, so the references handed out stay usable while the program
  // shuts down.
  static auto* state = new State;
  return *state;
}

std::string Lower(std::string_view text) { return UString(text).to_lower().c_str(); }

/// A folder in the form in which the check looks for it: folded as the system compares names, and
/// in lower case.
std::string Folded(std::string_view folder) { return Lower(CFI_fold_path(folder).view()); }

/// The library path with each of its folders folded, so that a module's folder is found in it
/// however the setting spells that folder.
const std::string& GetStartupLibraryPath() {
  static const std::string path = [] {
    const char* value = ENV_translate_variable("RIZED_LIB_PATH");
    // The base folder stands in when no library path is set. The result is computed once, so later
    // changes to either variable go unnoticed.
    if (value == nullptr) value = ENV_translate_variable("RIZED_BASE_DIR");
    Zanth::Error::Check(value != nullptr, "env_lib_path != 0", kSourceName, kNoLibraryPathLine);
    std::string folded;
    for (const UString& folder : CFI_ask_tokens_in_path(value)) {
      folded += Folded(folder.view()) + CFI_LIST_SEPARATOR;
    }
    return folded;
  }();
  return path;
}

/// Calls `use` with the lower-case path of every loaded module but the program's.
template <class Use>
void ForEachLoadedLibrary(Use&& use) {
  std::array<char, CFI_MAX_PATH_BYTES> path{};
  // Modules are numbered from 1, and the first number without a module ends the loop.
  for (int index = 1;
       ERROR_get_shared_library_range(index, nullptr, nullptr, path.data(), CFI_MAX_PATH_BYTES);
       ++index) {
    const std::string module = Lower(path.data());
    const std::size_t dot = module.rfind('.');
    // Only the first module can be the program. If it is not an .exe, it is passed on like the
    // others.
    if (index == 1 && dot != std::string::npos && module.substr(dot) == ".exe") continue;
    use(module);
  }
}

bool AddDebugList(const char* path, const char*) {
  if (!std::string_view(path).ends_with(".txt")) return true;
  int channel = 0;
  if (CFI_open_file(path, CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel) != 0) {
    return true;
  }
  for (UString line; CFI_read_line(channel, line) == 0;) {
    const std::string name = Lower(line.view());
    int type = CFI_TYPE_UNKNOWN;
    // Lines that do not name a native library are skipped. Names are stored in lower case with
    // their extension, the form in which GetProductLibraryName looks them up.
    if (CFI_get_file_type(name.c_str(), false, &type) == 0 && type == CFI_TYPE_NATIVE_LIBRARY) {
      TheState().debugLists.insert(name);
    }
  }
  CFI_close_file(&channel, CFI_CLOSE_KEEP);
  return true;
}

const SYS_library_set& DebugLists() {
  State& state = TheState();
  // Marked as read before the search, so a missing folder leaves the set empty and is not looked
  // for again.
  if (!std::exchange(state.debugListsRead, true)) {
    const UString folder = Zanth::System::SearchServices::LocateKitDirectory("debug", true);
    if (!folder.empty()) QELOPEN_walk_directory(folder.c_str(), AddDebugList, nullptr);
  }
  return state.debugLists;
}

/// The product-library name of a module, when it belongs to the application.
std::optional<std::string> GetProductLibraryName(const std::string& libraryPath,
                                                 const std::string& modulePath,
                                                 bool useDebugLists) {
  UString directory;
  UString file;
  // No result means that the module is not the application's, or that its path cannot be split.
  if (CFI_split_filespec(modulePath.c_str(), CFI_TYPE_ANY, &directory, &file) != 0) return {};
  // An empty folder would be part of every library path.
  const bool inLibraryPath = !libraryPath.empty() && !directory.empty() &&
                             libraryPath.find(Folded(directory.view())) != std::string::npos;
  // The debug lists count only for callers that ask for them, and they are read from disk only
  // when a module outside the library path makes them necessary.
  if (!inLibraryPath && !(useDebugLists && DebugLists().contains(file.c_str()))) return {};
  UString base;
  if (CFI_remove_extension(file.c_str(), CFI_TYPE_NATIVE_LIBRARY, &base) != 0) return {};
  return Lower(base.view());
}

/// The deepest nesting of arrays and objects, outside strings, and the line where it is first
/// reached beyond `limit`.
std::pair<int, long> DeepestNesting(std::string_view json, int limit) {
  int depth = 0;
  long line = 1;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '\n') ++line;
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so that an escaped quote does not end the string and
        // brackets after it are not counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return {depth, line};
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  // Depth 0 says only that the limit was kept, not how deep the text really is.
  return {0, line};
}

void ReadList(const boost::property_tree::ptree& lists, const char* member, SYS_library_list& to) {
  const auto found = lists.find(member);
  // A missing member leaves the list as it was.
  if (found == lists.not_found()) return;
  // Names are lowered to compare equal to those of the loaded modules. They are appended, so the
  // caller has to clear the list first to avoid duplicates.
  for (const auto& [key, value] : found->second) to.push_back(Lower(value.data()));
}

void ReadExpectedLists(const std::string& path) {
  State& state = TheState();
  std::string bytes;
  CFI_read_file(path.c_str(), &bytes);
  // Has to come before read_json, whose recursion the limit bounds. On this error or a syntax
  // error the expected lists stay as the caller left them.
  if (const auto [depth, line] = DeepestNesting(bytes, kMaxJsonDepth); depth > kMaxJsonDepth) {
    ERROR_lprintf("Error parsing: %s on line: %ld\n", path, line);
    ERROR_lprintf("%s\n", "nesting too deep");
    return;
  }
  boost::property_tree::ptree root;
  try {
    std::istringstream stream(bytes);
    boost::property_tree::read_json(stream, root);
  } catch (const boost::property_tree::json_parser_error& error) {
    ERROR_lprintf("Error parsing: %s on line: %ld\n", path, static_cast<long>(error.line()));
    ERROR_lprintf("%s\n", error.message());
    return;
  }
  // Outside the try block: if this member is missing, get_child throws and the exception reaches
  // the caller of the check.
  const boost::property_tree::ptree& lists = root.get_child("wnt");
  ReadList(lists, "staticliblist", state.expectedStatic);
  ReadList(lists, "dynamicliblist", state.expectedDynamic);
  ReadList(lists, "trovinliblist", state.expectedManaged);
  ReadList(lists, "cloudliblist", state.expectedCloud);
}

bool IsCloudMode() {
  using Zanth::DataManagement::Services::Cloud::Utils;
  return Utils::IsFileCollaborationEnabled() || Utils::IsConnectedWithCloudVaziver();
}

void LogBlock(const char* heading, const SYS_library_set& names) {
  ERROR_lprintf("\n========================================\n");
  ERROR_lprintf("%s", heading);
  for (const std::string& name : names) ERROR_lprintf("%s\n", name);
  ERROR_lprintf("========================================\n");
}

/// Writes the report of extra libraries to the log and the listing window.
void Report(State& state) {
  const std::string rule(kRuleWidth, '=');
  // Writes the same text to both outputs. The rules are written separately because their line
  // breaks differ between log and window.
  const auto line = [](const std::string& text) {
    ERROR_lprintf("%s\n", text);
    base_ListWin_AddLine(UString(text));
  };
  if (!LISTUI_ask_qf_lwin_open()) BASE_LISTWIN_open_device();
  ERROR_lprintf("\n%s\n", rule);
  base_ListWin_AddLine(UString("\n" + rule));
  line(
      "ERROR: Due to your code changes the following extra libraries are loaded during Vyrn "
      "startup.");
  if (!state.unexpectedStatic.empty()) {
    // Sorted so that the report does not depend on the order in which libraries were loaded.
    std::ranges::sort(state.unexpectedStatic);
    line("Statically brought in by the image:");
    for (const std::string& name : state.unexpectedStatic) line(name);
  }
  if (!state.unexpectedDynamic.empty()) {
    std::ranges::sort(state.unexpectedDynamic);
    line("Dynamically after main:");
    for (const std::string& name : state.unexpectedDynamic) line(name);
  }
  line(
      "Please agree on any change of the start-up libraries with the owners of the library lists.");
  ERROR_lprintf("%s\n", rule);
  base_ListWin_AddLine(UString(rule));
  if (LISTUI_ask_qf_lwin_open()) BASE_LISTWIN_close_device();
}

void CollectUnexpected(State& state) {
  const std::string& libraryPath = GetStartupLibraryPath();
  // Paths of the snapshot become names; what an earlier check made a name stays one.
  SYS_library_set names;
  for (const std::string& entry : state.staticSet) {
    // A slash tells a path from a name. This lets the check run again on a set that it has already
    // converted.
    if (entry.find('/') == std::string::npos) {
      names.insert(entry);
    } else if (auto name = GetProductLibraryName(libraryPath, entry, false)) {
      names.insert(std::move(*name));
    }
  }
  state.staticSet = std::move(names);

  state.unexpectedStatic.clear();
  state.unexpectedDynamic.clear();
  SYS_library_set expected;
  for (const UString& name :
       Zanth::System::ConfigurationManager::GetApplicationStartupLibraries()) {
    expected.insert(name.c_str());
  }
  expected.insert(state.expectedStatic.begin(), state.expectedStatic.end());
  // Compared before the dynamic names are added, so a library allowed only dynamically is still
  // reported when it was brought in statically.
  for (const std::string& name : state.staticSet) {
    if (!expected.contains(name)) state.unexpectedStatic.push_back(name);
  }
  expected.insert(state.expectedDynamic.begin(), state.expectedDynamic.end());
  if (RTENV_ask_qelmanager_active()) {
    expected.insert(state.expectedManaged.begin(), state.expectedManaged.end());
  }
  if (IsCloudMode()) expected.insert(state.expectedCloud.begin(), state.expectedCloud.end());

  ForEachLoadedLibrary([&](const std::string& module) {
    const std::optional<std::string> name = GetProductLibraryName(libraryPath, module, false);
    // Erasing the name both accepts the library and leaves in the set those not loaded. With a, b
    // and c expected and a, b and d loaded, d goes on to the tests below and c remains.
    if (!name || expected.erase(*name) != 0) return;
    // A library already reported as static, or registered as another dynamic one, is not reported
    // again.
    if (std::ranges::find(state.unexpectedStatic, *name) != state.unexpectedStatic.end() ||
        state.otherDynamic.contains(*name)) {
      return;
    }
    state.unexpectedDynamic.push_back(*name);
  });

  // What is left was expected but is not loaded.
  if (MACH__checking_level >= 2 && !expected.empty()) {
    LogBlock("These DLLs can be removed from library lists\n", expected);
  }
  if (!state.otherDynamic.empty()) {
    LogBlock("NOTE: Other additional dynamically loaded libraries during Vyrn startup.\n",
             state.otherDynamic);
  }
}

}  // namespace

// Whatever is loaded at this moment counts as static, so this has to run before the program loads
// libraries itself.
void SYS_snapshot_static_libraries_loaded() { SYS_snapshot_libraries_loaded(TheState().staticSet); }

void SYS_snapshot_libraries_loaded(SYS_library_set& paths) {
  // Without checking, the set is left untouched. Otherwise paths are added to what it already
  // holds.
  if (!Zanth::Error::IsChecking()) return;
  ForEachLoadedLibrary([&](const std::string& module) { paths.insert(module); });
}

void SYS_snapshot_loaded_vyrnlibs(SYS_library_set& names) {
  const std::string& libraryPath = GetStartupLibraryPath();
  ForEachLoadedLibrary([&](const std::string& module) {
    // Collects names rather than paths, also accepts libraries from the debug lists, and works
    // whether or not checking is on.
    if (auto name = GetProductLibraryName(libraryPath, module, true))
      names.insert(std::move(*name));
  });
}

void SYS_loaded_vyrnlibs_delta(const SYS_library_set& before, SYS_library_set& delta) {
  SYS_library_set now;
  SYS_snapshot_loaded_vyrnlibs(now);
  for (const std::string& name : now) {
    // Adds to the delta without clearing it: with a before and a and b now, b is inserted.
    if (!before.contains(name)) delta.insert(name);
  }
}

void SYS_set_other_dynamic_libs(const SYS_library_set& knownPaths) {
  if (!Zanth::Error::IsChecking()) return;
  SYS_library_set paths;
  SYS_snapshot_libraries_loaded(paths);
  for (const std::string& path : paths) {
    // Compares lower-case full paths, so the argument should come from
    // SYS_snapshot_libraries_loaded and not from the function that collects names.
    if (knownPaths.contains(path)) continue;
    if (auto name = GetProductLibraryName(GetStartupLibraryPath(), path, false)) {
      TheState().otherDynamic.insert(std::move(*name));
    }
  }
}

bool populate_startup_libraries_name() {
  const UString path = Zanth::System::SearchServices::LocateConfigFile(
      "debug/startuplibrarylist.json", "/drv/masters/startuplibrarylist.json", false, false);
  if (path.empty()) {
    ERROR_lprintf("Errorin populate_startup_libraries_name() : StartupLibList.json not found\n");
    return false;
  }
  State& state = TheState();
  for (SYS_library_list* list : {&state.expectedStatic, &state.expectedDynamic,
                                 &state.expectedManaged, &state.expectedCloud}) {
    // Cleared because ReadList appends. If reading then fails, the lists stay empty, and only the
    // configured start-up libraries are expected.
    list->clear();
  }
  ReadExpectedLists(path.c_str());
  // True means that the file was found; a syntax error in it is only logged.
  return true;
}

void SYS_check_startup_libraries_loaded() {
  if (!Zanth::Error::IsChecking() || !populate_startup_libraries_name()) return;
  State& state = TheState();
  CollectUnexpected(state);
  const char* disable = ENV_translate_variable("RIZED_DISABLE_STARTUP_LIB_CHECK");
  // Only the number 1 disables the check, and it suppresses just the report and the assertion. The
  // unexpected lists are filled either way.
  if (disable == nullptr || std::atoi(disable) != 1) {
    if (!state.unexpectedStatic.empty() || !state.unexpectedDynamic.empty()) Report(state);
    // During an automatic test, static extras also raise an assertion; dynamic ones appear in the
    // report alone.
    if (ATEST_is_autotest_play() && !state.unexpectedStatic.empty()) {
      std::string names;
      for (const std::string& name : state.unexpectedStatic) names += name + "\n";
      ERROR_assertion_failed(kSourceName, kStaticallyLoadedLine,
                             "Statically brought in by the image:\n %s", names);
    }
  }
  // Taken last, and skipped when checking is off or the list file is missing.
  SYS_snapshot_loaded_vyrnlibs(state.vaziver);
}

const SYS_library_list& SYS_get_unexpected_static_libraries_loaded() {
  // Refers to the shared list, whose contents the next check replaces.
  return TheState().unexpectedStatic;
}

const SYS_library_list& SYS_get_unexpected_dynamic_libraries_loaded() {
  return TheState().unexpectedDynamic;
}

// Points to the shared set itself, so changes by the caller affect what others see.
SYS_library_set* SYS_vaziver_loaded_libs() { return &TheState().vaziver; }
