// Giving the resource files of an unpacked application its name in front, so that two
// applications may ship files of the same name.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "directories/packages.h"
#include "directories/path_text.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/loader.h"
#include "korv/storage.h"
#include "qelutils/automation/directories.h"

namespace Zanth::Automation {

namespace {

constexpr const char* kSourceName = "qelopen_utils";

struct Rename {
  int type;
  UString from;
  UString to;
};

bool IsPrefixedResource(std::string_view leaf) {
  // The extension comes with its dot.
  const std::string_view library = LDR_get_native_library_extension();
  return leaf.find(".dlg") != std::string_view::npos ||
         leaf.find(".men") != std::string_view::npos ||
         leaf.find(library) != std::string_view::npos;
}

void NoteRenameFailure(int code, const UString& path) {
  ERROR_note(kSourceName, __LINE__, "error = %d trying to rename application file [ %s ]\n", code,
             path.c_str());
}

// Writes the menu file under its new name, as a file that did not exist, and deletes the old one.
void PrefixMenuFile(const UString& from, const UString& to, const std::string& application) {
  std::string text;
  if (const int code = CFI_read_file(from.c_str(), &text)) return NoteRenameFailure(code, from);
  const std::string prefixed = PrefixMenuText(text, application);
  int channel = 0;
  int code =
      CFI_open_file(to.c_str(), CFI_ACCESS_CREATE, CFI_TYPE_UNKNOWN, CFI_FORMAT_BINARY, &channel);
  if (code == 0) {
    code = CFI_write_bytes(channel, prefixed.data(), prefixed.size());
    const int closed = CFI_close_file(&channel, code == 0 ? CFI_CLOSE_KEEP : CFI_CLOSE_ABANDON);
    if (code == 0) code = closed;
  }
  if (code == 0) code = CFI_delete_file(from.c_str());
  if (code != 0) NoteRenameFailure(code, from);
}

// Gives the dialog, menu and library files of one directory the application's name in front.
void PrefixDirectory(const UString& directory, const std::string& application) {
  std::vector<UString> entries;
  if (CFI_list_directory(directory.c_str(), &entries) != 0) return;
  const std::string prefix = application.ends_with('.') ? application : application + ".";
  std::vector<Rename> renames;
  for (const UString& entry : entries) {
    if (CFI_is_symbolic_link(entry.c_str()) || CFI_ask_directory_exist(entry.c_str()) == 0)
      continue;
    const std::string_view leaf = LastComponent(entry.view());
    if (!IsPrefixedResource(leaf)) continue;
    const UString renamed = Merged(directory, prefix + std::string(leaf), CFI_TYPE_UNKNOWN);
    if (leaf.find(".men") != std::string_view::npos) {
      PrefixMenuFile(entry, renamed, application);
      continue;
    }
    int type = CFI_TYPE_UNKNOWN;
    CFI_get_file_type(entry.c_str(), false, &type);
    renames.push_back({type, entry, renamed});
  }
  for (const Rename& rename : renames) {
    if (const int code = CFI_rename_file(rename.from.c_str(), rename.to.c_str(), rename.type)) {
      NoteRenameFailure(code, rename.from);
    }
  }
}

}  // namespace

std::string PrefixMenuText(std::string_view text, std::string_view application) {
  constexpr std::string_view kActions = "ACTIONS";
  std::string prefixed;
  prefixed.reserve(text.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? end : end + 1);
    text.remove_prefix(line.size());
    const std::size_t actions = line.find(kActions);
    if (actions == std::string_view::npos) {
      prefixed += line;
      continue;
    }
    const std::size_t kept = std::min(line.size(), actions + kActions.size() + 1);
    const std::size_t rest = std::min(line.size(), line.find_first_not_of(" \t", kept));
    prefixed += line.substr(0, rest);
    if (line.find(".dfa", rest) != std::string_view::npos) {
      prefixed += application;
      prefixed += '.';
    }
    prefixed += line.substr(rest);
  }
  return prefixed;
}

void PrefixApplication(const UString& directory, const std::string& application) {
  std::vector<UString> pending;
  const auto addSubDirectories = [&pending](const UString& parent) {
    char** found = nullptr;
    const int count =
        QELOPEN_ask_directories(Merged(parent, "*", CFI_TYPE_UNKNOWN).c_str(), &found);
    for (int i = 0; i < count; ++i) {
      if (!CFI_is_symbolic_link(found[i])) pending.emplace_back(found[i]);
      SM_free(found[i]);
    }
    SM_free(found);
  };
  addSubDirectories(directory);
  while (!pending.empty()) {
    const UString next = std::move(pending.back());
    pending.pop_back();
    PrefixDirectory(next, application);
    addSubDirectories(next);
  }
}

}  // namespace Zanth::Automation
