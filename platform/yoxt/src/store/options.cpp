#include "yoxt/options.h"

#include <mutex>
#include <string>

#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/log.h"
#include "store/option_store.h"

using namespace Zanth::YOXT;

namespace {

bool IsStoredLevel(int level) { return level > YOXT_LEVEL_SHIPPED && level < YOXT_LEVEL_COUNT; }

/// The folder that a new file at `path` would be made in.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool MayWrite(const std::string& path) {
  if (CFI_ask_file_exist(path.c_str()) == 0) {
    return CFI_is_access_permitted(path.c_str(), CFI_PERMIT_WRITE, nullptr);
  }
  return CFI_is_access_permitted(FolderOf(path).c_str(), CFI_PERMIT_WRITE, nullptr);
}

void WriteOrRaise(const char* path, int level, const OptionsFile& file) {
  std::string why;
  if (WriteOptionsFile(path, level, file, why) != 0) {
    ERROR_raise(KORV_HERE, YOXT_ERROR_WRITE_FAILED, "Options could not be written to %s: %s", path,
                why);
  }
}

std::mutex g_hookMutex;
Zanth::YOXTDraftingStandardManager::Hook& PopulateHook() {
  static auto* hook = new Zanth::YOXTDraftingStandardManager::Hook;
  return *hook;
}

}  // namespace

const char* Zanth::YOXT::KindWord(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return "int";
    case Kind::Real:
      return "real";
    case Kind::String:
      return "string";
    case Kind::StringList:
      return "string_list";
    case Kind::Logical:
      return "logical";
    case Kind::Utf8String:
      return "utf8string";
    case Kind::Utf8StringList:
      return "utf8string_list";
    case Kind::ReorderSelList:
      return "list_sel_reorder_value";
  }
  return "";
}

void YOXT_define_option(const OptionDefinition& definition) { Store::Define(definition, false); }

void YOXT_undefine_option(const char* name) {
  if (name != nullptr) Store::Undefine(name);
}

void YOXT_set_level_file(int level, const char* path, bool read_only) {
  if (!IsStoredLevel(level)) return;
  Store::LevelState state{.path = path != nullptr ? path : "", .readOnly = read_only};
  OptionsFile file;
  std::string why;
  if (!state.path.empty() &&
      ReadOptionsFile(state.path.c_str(), file, why) == ReadResult::Malformed) {
    ERROR_lprintf("The options of level %d are not read from %s: %s\n", level, state.path, why);
    state.malformed = true;
    file = {};
  }
  Store::ResetLevel(level, state, std::move(file));
}

bool YOXT__is_level_defined(int level) {
  if (level == YOXT_LEVEL_SHIPPED) return true;
  return IsStoredLevel(level) && !Store::Level(level).path.empty();
}

bool YOXT_is_level_writeable(int level) {
  if (!IsStoredLevel(level)) return false;
  const Store::LevelState state = Store::Level(level);
  return !state.path.empty() && !state.readOnly && !state.malformed && MayWrite(state.path);
}

bool YOXT_is_level_locked_by_default(int level) { return Store::Level(level).lockedByDefault; }

void YOXT_set_level_locked_by_default(int level, bool locked) {
  // A level without a file holds nothing, so it has no flag to keep either.
  if (YOXT__is_level_defined(level)) Store::SetLockedByDefault(level, locked);
}

void YOXT__save_values_xml(int level) {
  if (!YOXT_is_level_writeable(level)) {
    ERROR_raise(KORV_HERE, YOXT_ERROR_NOT_WRITEABLE, "The options of level %d cannot be saved",
                level);
  }
  WriteOrRaise(Store::Level(level).path.c_str(), level, Store::Snapshot(level));
}

int YOXT_load_drft_standard_dpv_file(const char* filename, int level, bool quiet) {
  const char* path = filename != nullptr ? filename : "";
  if (!IsStoredLevel(level)) {
    if (!quiet) ERROR_lprintf("A drafting standard cannot be read into level %d\n", level);
    return YOXT_ERROR_BAD_LEVEL;
  }
  OptionsFile file;
  std::string why;
  if (ReadOptionsFile(path, file, why) != ReadResult::Read) {
    if (!quiet) ERROR_lprintf("The drafting standard %s is not read: %s\n", path, why);
    return YOXT_ERROR_MALFORMED;
  }
  Store::Merge(level, std::move(file));
  return 0;
}

void YOXT_save_drft_standard_dpv_file(const char* filename, int level) {
  WriteOrRaise(filename != nullptr ? filename : "", level, Store::Snapshot(level));
}

void Zanth::YOXTDraftingStandardManager::SetPopulateHook(Hook hook) {
  const std::lock_guard guard(g_hookMutex);
  PopulateHook() = std::move(hook);
}

void Zanth::YOXTDraftingStandardManager::PopulateDraftingStandard(int level) {
  Hook hook;
  {
    const std::lock_guard guard(g_hookMutex);
    hook = PopulateHook();
  }
  if (hook) hook(level);
}
