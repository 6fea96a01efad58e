/*
 * Finds a configuration file by its simple name below roots taken from the environment. With the
 * development settings complete, the unit is searched first, then the group, then the base, and a
 * hit is cached; otherwise only the base is searched. The request supplies optional offsets below
 * a root and says whether to search them recursively. Settings and cache are shared by all
 * resolvers in the process, and a file that is not found gives null.
 */
#include "qelutils/automation/config_file_resolver.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "directories/path_text.h"
#include "korv/environment.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/storage.h"
#include "qelutils/automation/directories.h"

namespace Zanth::Vaziver {

namespace {

using Automation::Merged;

constexpr const char* kKits = "wntx64/kits";
constexpr const char* kFlat = "flat";

struct Settings {
  std::optional<UString> base;
  std::optional<UString> unit;
  std::optional<UString> group;
  bool development = false;
};

Settings g_settings;
bool g_read = false;

std::optional<UString> Read(const char* variable) {
  const char* value = ENV_translate_variable(variable);
  return value != nullptr ? std::optional<UString>(value) : std::nullopt;
}

void ReadSettings() {
  // The settings are final once a base directory is known; while RIZED_BASE_DIR is unset, each new
  // resolver reads the environment again.
  if (g_read && g_settings.base) return;
  g_read = true;
  g_settings = {Read("RIZED_BASE_DIR"), Read("ROOT"), Read("PROOT"), false};
  const std::optional<UString> ip = Read("IP");
  // Development needs ROOT, PROOT and IP together. With ROOT=/u, PROOT=/p and IP=/p the group
  // equals IP and is dropped below, so only the unit and the base are searched.
  g_settings.development = g_settings.unit && g_settings.group && ip;
  if (!g_settings.development) return;
  if (g_settings.group == ip) g_settings.group.reset();
  if (g_settings.unit == ip) g_settings.unit.reset();
}

// Nothing here removes an entry, so a path once found is answered for the rest of the process
// without asking the file system again.
std::unordered_map<UString, UString>& Cache() {
  static auto* cache = new std::unordered_map<UString, UString>;
  return *cache;
}

const char* OrNull(const std::optional<UString>& text) { return text ? text->c_str() : nullptr; }

// The file `name` in `directory`, anywhere below it when `recursive`.
char* Find(const UString& directory, const char* name, bool recursive) {
  if (recursive) {
    const char* specification = directory.c_str();
    return DIR_locate_file(1, &specification, true, name);
  }
  const UString path = Merged(directory.c_str(), name, CFI_TYPE_ANY);
  // The answer is spelt as the system spells paths, as the recursive search's is.
  return !path.empty() && CFI_ask_file_exist(path.c_str()) == 0
             ? SM_string_copy(CFI_system_path(path).c_str())
             : nullptr;
}

char* Copy(const char* text) { return text != nullptr ? SM_string_copy(text) : nullptr; }

}  // namespace

ConfigFileResolveRequestInfo::ConfigFileResolveRequestInfo() = default;

ConfigFileResolveRequestInfo::~ConfigFileResolveRequestInfo() {
  SM_free(m_srcOffset);
  SM_free(m_kitOffset);
}

// The request owns its copy. A null offset clears it, and the kit search then looks in the root
// itself.
void ConfigFileResolveRequestInfo::SetKitOffset(const char* offset) {
  SM_free(m_kitOffset);
  m_kitOffset = Copy(offset);
}

// A null offset switches the source search off, unlike a null kit offset.
void ConfigFileResolveRequestInfo::SetSrcOffset(const char* offset) {
  SM_free(m_srcOffset);
  m_srcOffset = Copy(offset);
}

void ConfigFileResolveRequestInfo::SetSearchKitOffsetRecursively(bool recursive) {
  m_searchKitOffsetRecursively = recursive;
}

void ConfigFileResolveRequestInfo::SetSearchSrcOffsetRecursively(bool recursive) {
  m_searchSrcOffsetRecursively = recursive;
}

// The pointer still belongs to the request and is valid until the next SetKitOffset or the end of
// the request.
const char* ConfigFileResolveRequestInfo::AskKitOffset() const { return m_kitOffset; }
const char* ConfigFileResolveRequestInfo::AskSrcOffset() const { return m_srcOffset; }
bool ConfigFileResolveRequestInfo::SearchKitOffsetRecursively() const {
  return m_searchKitOffsetRecursively;
}
bool ConfigFileResolveRequestInfo::SearchSrcOffsetRecursively() const {
  return m_searchSrcOffsetRecursively;
}

ConfigFileResolver::ConfigFileResolver() { ReadSettings(); }

ConfigFileResolver::~ConfigFileResolver() = default;

char* ConfigFileResolver::ResolveFile(const ConfigFileResolveRequestInfo* request,
                                      const char* name) const {
  UString simple;
  // The searches use the simple name, while the cache is keyed by the name as it was passed.
  if (name == nullptr || CFI_get_simple_name(name, &simple) != 0) return nullptr;
  if (!g_settings.development) return ResolveEntityInBase(request, simple.c_str());
  const UString key(name);
  if (const auto cached = Cache().find(key); cached != Cache().end()) {
    // The caller gets a copy of its own, so freeing it leaves the cached text intact.
    return SM_string_copy(cached->second.c_str());
  }
  char* found = ResolveFileInUnit(request, simple.c_str());
  if (found == nullptr) found = ResolveFileInGroup(request, simple.c_str());
  if (found == nullptr) found = ResolveEntityInBase(request, simple.c_str());
  // Only hits are kept, so a file that was missing is searched for again at the next call.
  if (found != nullptr) Cache()[key] = UString(found);
  return found;
}

char* ConfigFileResolver::ResolveFileInUnit(const ConfigFileResolveRequestInfo* request,
                                            const char* name) const {
  if (!g_settings.unit) return nullptr;
  const char* unit = g_settings.unit->c_str();
  if (char* found =
          ResolveFileByKitOffset(Merged(unit, kKits, CFI_TYPE_DIRECTORY).c_str(), request, name)) {
    return found;
  }
  // The flat directory is searched by name alone: the request's offsets and recursion settings
  // play no part.
  const UString flat = Merged(unit, kFlat, CFI_TYPE_DIRECTORY);
  const char* specification = flat.c_str();
  if (char* found = DIR_locate_file(1, &specification, false, name)) return found;
  return ResolveFileBySrcOffset(unit, request, name);
}

// Follows the order of the unit, kits before sources, but has no flat directory in between.
char* ConfigFileResolver::ResolveFileInGroup(const ConfigFileResolveRequestInfo* request,
                                             const char* name) const {
  if (!g_settings.group) return nullptr;
  const char* group = g_settings.group->c_str();
  if (char* found =
          ResolveFileByKitOffset(Merged(group, kKits, CFI_TYPE_DIRECTORY).c_str(), request, name)) {
    return found;
  }
  return ResolveFileBySrcOffset(group, request, name);
}

// The base serves as the kit root itself, without kKits appended, and has no source search.
char* ConfigFileResolver::ResolveEntityInBase(const ConfigFileResolveRequestInfo* request,
                                              const char* name) const {
  return ResolveFileByKitOffset(OrNull(g_settings.base), request, name);
}

char* ConfigFileResolver::ResolveFileByKitOffset(const char* directory,
                                                 const ConfigFileResolveRequestInfo* request,
                                                 const char* name) const {
  if (directory == nullptr || *directory == '\0') return nullptr;
  const char* offset = request != nullptr ? request->AskKitOffset() : nullptr;
  // For the base /b, the offset "menus" searches /b/menus, and no offset, or no request, searches
  // /b.
  const UString search =
      offset != nullptr ? Merged(directory, offset, CFI_TYPE_DIRECTORY) : UString(directory);
  if (search.empty()) return nullptr;
  return Find(search, name, request != nullptr && request->SearchKitOffsetRecursively());
}

char* ConfigFileResolver::ResolveFileBySrcOffset(const char* directory,
                                                 const ConfigFileResolveRequestInfo* request,
                                                 const char* name) const {
  // Without a source offset there is no search at all, so the root of a unit or group is not
  // searched by itself here.
  if (directory == nullptr || request == nullptr || request->AskSrcOffset() == nullptr) {
    return nullptr;
  }
  const UString search = Merged(directory, request->AskSrcOffset(), CFI_TYPE_DIRECTORY);
  if (search.empty()) return nullptr;
  return Find(search, name, request->SearchSrcOffsetRecursively());
}

}  // namespace Zanth::Vaziver
