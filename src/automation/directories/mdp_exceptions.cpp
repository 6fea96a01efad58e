#include "qelutils/automation/mdp_exceptions.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/l10n.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "korv/unicode.h"
#include "qelutils/automation/directories.h"

using Zanth::UString;

namespace {

constexpr const char* kSourceName = "qelopen_mdp_exceptions";

constexpr int kPatternError = 3615097;
constexpr std::size_t kMaxPatternCharacters = 1148;
constexpr char kWildcard = '$';
// A doubled dollar sign stands for one; while matching it is this character, which no pattern
// may hold.
constexpr char kLiteralDollar = '/';

constexpr std::array<int, 9> kLibraryTypes = {
    CFI_TYPE_NATIVE_LIBRARY, CFI_TYPE_WINDOWS_LIBRARY, CFI_TYPE_DARWIN_LIBRARY,
    CFI_TYPE_VB_PROGRAM,     CFI_TYPE_PYTHON_PROGRAM,  CFI_TYPE_CS_PROGRAM,
    CFI_TYPE_QRX_PROGRAM,    CFI_TYPE_JAVA_ARCHIVE,    CFI_TYPE_JAVA_CLASS};
constexpr std::array<std::string_view, 3> kNative = {".dll", ".so", ".dylib"};
constexpr std::array<std::string_view, 6> kOtherKinds = {".vb",  ".py",  ".cs",
                                                         ".qrx", ".jar", ".class"};
constexpr std::array<std::string_view, 9> kAllKinds = {".dll", ".so",  ".dylib", ".vb",   ".py",
                                                       ".cs",  ".qrx", ".jar",   ".class"};
// What a general pattern that ends in plain text accepts after it: every kind but ".class".
constexpr std::array<std::string_view, 8> kGeneralKinds = {".dll", ".so", ".dylib", ".qrx",
                                                           ".jar", ".vb", ".cs",    ".py"};

struct Exceptions {
  std::vector<UString> patterns;
  QELOPEN_library_map_t found;
  QELOPEN_duplicates_map_t duplicates;
  QELOPEN_library_map_t exceptions;
  QELOPEN_library_map_t others;
  bool disabled = false;
};

Exceptions& State() {
  static auto* state = new Exceptions;
  return *state;
}

template <std::size_t N>
bool EndsWithOneOf(std::string_view text, const std::array<std::string_view, N>& endings) {
  return std::ranges::any_of(endings, [&](std::string_view end) { return text.ends_with(end); });
}

bool IsNative(std::string_view text) { return EndsWithOneOf(text, kNative); }
bool IsOtherKind(std::string_view text) { return EndsWithOneOf(text, kOtherKinds); }
std::string_view Stem(std::string_view text) { return text.substr(0, text.rfind('.')); }

// Whether `name` ends with the stem of the native name `text` and a native extension.
bool EndsAsNative(std::string_view name, std::string_view text) {
  const std::string_view stem = Stem(text);
  return std::ranges::any_of(kNative, [&](std::string_view extension) {
    return name.size() >= stem.size() + extension.size() && name.ends_with(extension) &&
           name.substr(name.size() - extension.size() - stem.size(), stem.size()) == stem;
  });
}

std::string Restored(std::string_view text) {
  std::string restored(text);
  std::ranges::replace(restored, kLiteralDollar, kWildcard);
  return restored;
}

bool MatchesLiteral(std::string_view leaf, std::string literal) {
  if (IsNative(literal)) {
    return std::ranges::any_of(kNative, [&](std::string_view extension) {
      return leaf == std::string(Stem(literal)) + std::string(extension);
    });
  }
  if (IsOtherKind(literal)) return leaf == literal;
  if (literal.ends_with('.')) literal.pop_back();
  return leaf.starts_with(literal) && leaf.rfind('.') == literal.size() &&
         EndsWithOneOf(leaf, kAllKinds);
}

bool MatchesEnding(std::string_view leaf, const std::string& text) {
  if (IsNative(text)) return EndsAsNative(leaf, text);
  if (IsOtherKind(text)) return leaf.ends_with(text);
  const std::size_t last = leaf.rfind(text);
  return last != std::string_view::npos && leaf.rfind('.') == last + text.size() &&
         EndsWithOneOf(leaf, kAllKinds);
}

// Walks the pattern over the name from the left, taking the first occurrence of each part.
bool MatchesGeneral(std::string_view pattern, std::string name) {
  std::ranges::replace(name, kWildcard, kLiteralDollar);
  std::string_view rest = name;
  std::size_t cut = pattern.find(kWildcard);
  if (!rest.starts_with(pattern.substr(0, cut))) return false;
  rest.remove_prefix(cut);
  pattern.remove_prefix(cut + 1);
  for (std::size_t steps = 0; steps < kMaxPatternCharacters; ++steps) {
    cut = pattern.find(kWildcard);
    const std::string_view part = pattern.substr(0, cut);
    const std::size_t at = rest.find(part);
    if (cut == std::string_view::npos) {
      if (at == std::string_view::npos) return IsNative(part) && EndsAsNative(name, part);
      if (IsOtherKind(part)) return std::string_view(name).ends_with(part);
      if (IsNative(part)) return EndsAsNative(name, part);
      return std::ranges::any_of(kGeneralKinds, [&](std::string_view extension) {
        return std::string_view(name).ends_with(std::string(part) + std::string(extension));
      });
    }
    if (at == std::string_view::npos) return false;
    rest.remove_prefix(at + part.size());
    pattern.remove_prefix(cut + 1);
  }
  return true;
}

// The pattern with each "$$" as kLiteralDollar; raises for what a pattern may not hold.
std::string Checked(const UString& pattern) {
  const std::string_view text = pattern.view();
  if (text.find(kLiteralDollar) != std::string_view::npos) {
    ERROR_raise(kSourceName, __LINE__, kPatternError, "Found a '/' in the format string.");
  }
  if (text.find("$$$") != std::string_view::npos) {
    ERROR_raise(kSourceName, __LINE__, kPatternError,
                "Found a sequence of 3 or more consecutive dollar signs in format string.");
  }
  std::string checked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool doubled = text[i] == kWildcard && i + 1 < text.size() && text[i + 1] == kWildcard;
    checked += doubled ? kLiteralDollar : text[i];
    if (doubled) ++i;
  }
  return checked;
}

bool Matches(const std::string& pattern, std::string_view leaf) {
  const std::size_t wildcards = std::ranges::count(pattern, kWildcard);
  if (wildcards == 0) return MatchesLiteral(leaf, Restored(pattern));
  if (wildcards == 1 && pattern.front() == kWildcard) {
    return MatchesEnding(leaf, Restored(std::string_view(pattern).substr(1)));
  }
  if (pattern.find(kWildcard) == pattern.size() - 1) {
    return leaf.starts_with(Restored(std::string_view(pattern).substr(0, pattern.size() - 1)));
  }
  return MatchesGeneral(pattern, std::string(leaf));
}

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && Zanth::Unicode::IsAsciiSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

void ReadPatterns() {
  Exceptions& state = State();
  state.patterns.clear();
  const char* file = ENV_translate_variable("RIZED_MDP_AUTOMATION_EXCEPTION_FILE");
  if (file == nullptr || *file == '\0' || std::string_view(file) == " ") return;
  if (CFI_ask_file_exist(file) != 0) {
    ERROR_lprintf(
        "RIZED_MDP_AUTOMATION_EXCEPTION_FILE specified doesn't exist so ignoring. File specified "
        "is "
        "- %s\n",
        file);
    return;
  }
  std::string bytes;
  CFI_read_file(file, &bytes);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::string_view line = Trimmed(Zanth::TakeLine(rest));
    if (Zanth::Unicode::CountChars(line) >= kMaxPatternCharacters) {
      ERROR_raise(kSourceName, __LINE__, kPatternError,
                  "Format string is longer than the maximum allowable number of characters: %d",
                  static_cast<int>(kMaxPatternCharacters));
    }
    if (line.empty() || line.starts_with('#')) continue;
    state.patterns.emplace_back(std::string(line));
  }
}

// Enters every found library that a pattern matches into the exceptions, then sorts the rest
// into the others. `stopAt`, when given, ends the work once that leaf is an exception.
void ApplyPatterns(const UString* stopAt) {
  Exceptions& state = State();
  for (const UString& pattern : state.patterns) {
    const std::string checked = Checked(pattern);
    if (checked == "$") {
      state.exceptions.insert(state.found.begin(), state.found.end());
      return;
    }
    for (const auto& [leaf, path] : state.found) {
      if (Matches(checked, leaf.view())) state.exceptions[leaf] = path;
    }
    if (stopAt != nullptr && state.exceptions.contains(*stopAt)) break;
  }
  for (const auto& [leaf, path] : state.found) {
    if (!state.exceptions.contains(leaf)) state.others[leaf] = path;
  }
}

bool IsLibraryType(const char* name) {
  int type = CFI_TYPE_UNKNOWN;
  if (CFI_get_file_type(name, false, &type) != 0) return false;
  return std::ranges::find(kLibraryTypes, type) != kLibraryTypes.end();
}

void Record(const UString& path) {
  Exceptions& state = State();
  UString leaf;
  if (CFI_ask_os_leaf(path.c_str(), &leaf) != 0) return;
  const auto [place, added] = state.found.try_emplace(leaf, path);
  if (added) return;
  std::vector<UString>& paths = state.duplicates[leaf];
  if (paths.empty()) paths.push_back(place->second);
  const auto same = [&path](const UString& seen) { return CFI_is_same_path(seen, path); };
  if (std::ranges::none_of(paths, same)) paths.push_back(path);
}

void FindLibraries() {
  std::vector<UString> roots;
  int count = 0;
  char** custom = nullptr;
  QELOPEN_ask_directories_in_custom_file(&count, &custom);
  roots.insert(roots.end(), custom, custom + count);
  const struct {
    const char* variable;
    const char* line;
  } kSiteRoots[] = {{"RIZED_USER_DIR", "RIZED_USER_DIR_VALUE=%s\n"},
                    {"RIZED_SITE_DIR", "RIZED_SITE_DIR_VALUE=%s\n"},
                    {"RIZED_VENDOR_DIR", "RIZED_VENDOR_DIR_VALUE=%s\n"}};
  for (const auto& root : kSiteRoots) {
    if (const char* value = ENV_translate_variable(root.variable)) {
      ERROR_lprintf(root.line, value);
      roots.emplace_back(value);
    }
  }
  for (const UString& root : roots) {
    for (const char* sub : {"application", "startup", "udo"}) {
      std::vector<UString> entries;
      const UString candidate = CFI_system_path(CFI_append_delimiter(root.view()) + UString(sub));
      // A candidate that does not exist or holds nothing is dropped.
      if (CFI_ask_directory_empty(candidate.c_str()) ||
          CFI_list_directory(candidate.c_str(), &entries) != 0) {
        continue;
      }
      for (const UString& entry : entries) {
        if (IsLibraryType(entry.c_str()) && CFI_is_file(entry.c_str())) {
          Record(CFI_system_path(entry));
        }
      }
    }
  }
}

}  // namespace

bool QELOPEN_is_mdp_exception(const char* path) {
  Exceptions& state = State();
  if (ENV_translate_variable("RIZED_MDP_AUTOMATION_EXCEPTION_FILE") == nullptr || state.disabled ||
      path == nullptr) {
    return false;
  }
  try {
    UString leaf;
    if (CFI_ask_os_leaf(path, &leaf) != 0 || !IsLibraryType(leaf.c_str())) return false;
    if (!state.exceptions.contains(leaf) && !state.others.contains(leaf)) {
      state.found = {{leaf, UString(path)}};
      if (state.patterns.empty()) ReadPatterns();
      ApplyPatterns(&leaf);
    }
    if (state.exceptions.contains(leaf)) return true;
    state.others[leaf] = UString(path);
    return false;
  } catch (const std::exception& caught) {
    Zanth::Error::Exception error = Zanth::Error::Capture(caught, kSourceName, __LINE__);
    ERROR_lprintf(
        "%s\n", Zanth::System::L10N::Localize(
                    kSourceName, "PossiblyInvalidMDPFile",
                    "An error occured while processing the MDP exceptions file.\nThe MDP exception "
                    "process will be disabled.\nPlease use report_custom_dirs tool to verify the "
                    "exceptions file is in correct format."));
    state.disabled = true;
    error.MarkHandled();
    return false;
  }
}

void QELOPEN_ResetExceptionsMap() {
  Exceptions& state = State();
  state.patterns.clear();
  state.found.clear();
  state.duplicates.clear();
  state.exceptions.clear();
  state.others.clear();
}

void QELOPEN_audit_automation(QELOPEN_library_map_t& libraries,
                              QELOPEN_duplicates_map_t& duplicates) {
  QELOPEN_ResetExceptionsMap();
  FindLibraries();
  libraries = State().found;
  duplicates = State().duplicates;
}

void QELOPEN_audit_mdp_exceptions(QELOPEN_library_map_t& exceptions, QELOPEN_library_map_t& others,
                                  QELOPEN_duplicates_map_t& duplicates) {
  QELOPEN_ResetExceptionsMap();
  FindLibraries();
  ReadPatterns();
  ApplyPatterns(nullptr);
  exceptions = State().exceptions;
  others = State().others;
  duplicates = State().duplicates;
}
