#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "korv/environment.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/format.h"
#include "korv/search_services.h"
#include "qelutils/clfile/file_routines.h"

namespace {

using Zanth::UString;

// The programs that turn cutter-location files into machine code, sought beside the vocabularies.
constexpr std::array<std::string_view, 5> kPostPrograms = {"postproc", "clpost", "bclpost",
                                                           "isopost", "postrun"};

struct Prefixes {
  char first = '$';
  char second = '!';
};

Prefixes ReadPrefixes() {
  Prefixes prefixes;
  const std::string_view option =
      ENV_translate_variable("RIZED_OPTION") ? ENV_translate_variable("RIZED_OPTION") : "";
  for (const std::string_view key : {"prefix=", "PREFIX="}) {
    const std::size_t at = option.find(key);
    if (at == std::string_view::npos) continue;
    const std::string_view chosen = option.substr(at + key.size(), 2);
    const auto ends = [](char c) { return c == ' ' || c == ',' || c == ';'; };
    if (chosen.empty() || ends(chosen[0])) continue;
    prefixes.first = chosen[0];
    if (chosen.size() == 2 && !ends(chosen[1])) prefixes.second = chosen[1];
    break;
  }
  return prefixes;
}

const Prefixes& ThePrefixes() {
  static const Prefixes prefixes = ReadPrefixes();
  return prefixes;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return lower;
}

UString Below(const char* directory, const UString& name) {
  UString path;
  if (directory == nullptr || *directory == '\0') return {};
  return CFI_merge_filespec(directory, name.c_str(), CFI_TYPE_ANY, &path) == 0 ? path : UString();
}

UString Leaf(const UString& path) {
  UString leaf;
  return CFI_get_simple_name(path.c_str(), &leaf) == 0 ? leaf : path;
}

// A program is known by its name, with or without ".exe".
bool IsPostProgram(UString leaf) {
  if (Lower(leaf).ends_with(".exe")) leaf = leaf.substr(0, leaf.size() - 4);
  const std::string lower = Lower(leaf);
  const bool listed =
      std::ranges::find(kPostPrograms, std::string_view(lower)) != kPostPrograms.end();
  // The list holds each name in lower and in upper case, not mixed.
  return listed && (leaf == lower || leaf == UString(lower).to_upper());
}

// Where a name that does not exist as it stands may be found.
std::optional<UString> Seek(const UString& name) {
  const UString leaf = Leaf(name);
  const std::string lower = Lower(name);
  std::vector<UString> places;
  if (lower.find(".mdf") != std::string::npos) {
    places.push_back(Below(ENV_translate_variable("RIZED_MDF_DIR"), leaf));
  }
  if (lower.find(".voc") != std::string::npos || IsPostProgram(leaf)) {
    places.push_back(Below(ENV_translate_variable("RIZED_CAM_AUXILIARY_DIR"), leaf));
    places.push_back(Below(Below(ENV_translate_variable("RIZED_BASE_DIR"), "mach").c_str(), leaf));
  }
  int type = CFI_TYPE_UNKNOWN;
  CFI_get_file_type(name.c_str(), false, &type);
  FSPEC directory;
  fm1840(&type, &directory);
  places.push_back(Below(UString(directory.View()).c_str(), leaf));
  places.push_back(
      Zanth::System::SearchServices::LocateConfigFile(Zanth::Format("rized/%s", leaf)));
  places.push_back(Zanth::System::SearchServices::LocateExecutable(name));
  for (const UString& place : places) {
    if (!place.empty() && CFI_is_file(place.c_str())) return place;
  }
  return std::nullopt;
}

}  // namespace

void pp02(const FSPEC* specification, FSPEC* result, int* status) {
  result->Assign("");
  const Prefixes& prefixes = ThePrefixes();
  UString name(specification->View());
  const std::size_t colon = name.rfind(':');
  const std::size_t file_part = colon == UString::npos ? 0 : colon + 1;
  if (file_part < name.size() &&
      (name[file_part] == prefixes.first || name[file_part] == prefixes.second)) {
    const char* library =
        ENV_translate_variable(name[file_part] == prefixes.first ? "RIZED_LIB1" : "RIZED_LIB2");
    const UString rest = name.substr(file_part + 1);
    name = (library && *library ? CFI_append_delimiter(library) : UString()) + rest;
  }
  if (name.empty() || name.ends_with("\\") || name.ends_with("/")) {
    *status = kPostFileNoName;
    return;
  }
  const UString expanded = ENV_expand_name(name.c_str()).value_or(name);
  std::vector<UString> candidates = {expanded};
  if (Lower(expanded).find(".exe") == std::string::npos) candidates.push_back(expanded + ".exe");
  std::optional<UString> found;
  if (CFI_is_file(expanded.c_str())) found = expanded;
  for (std::size_t i = 0; !found && i < candidates.size(); ++i) found = Seek(candidates[i]);
  // The file is answered as the system spells paths.
  *status = found && result->Assign(CFI_system_path(*found)) ? kPostFileFound : kPostFileMissing;
}

void l2002(const FSPEC* specification, const int* type, FSPEC* result, int* status) {
  int check = 0;
  fm1800(specification, &check);
  if (check != 0) {
    *status = check;
    return;
  }
  int missing = 0;
  fm1500(specification, &missing);
  FSPEC directory, name;
  fm1861(specification, &directory, &name, &check);
  if (check != 0) {
    *status = check;
    return;
  }
  if (missing != 0) {
    fm1820(&directory, &name, type, result, status);
    return;
  }
  if (specification->View().size() > name.View().size()) {
    *result = *specification;
    *status = 1;
    return;
  }
  FSPEC defaults;
  fm1840(type, &defaults);
  fm1820(&defaults, &name, type, result, &check);
  if (check != 0) {
    *status = check;
    return;
  }
  fm1500(result, &missing);
  *status = missing == 0 ? 1 : 0;
}

void l2002a(const FSPEC* specification, const int* type, FSPEC* result, int* status) {
  result->Assign("");
  int check = 0;
  fm1800(specification, &check);
  if (check != 0) {
    *status = check;
    return;
  }
  FSPEC directory, name;
  fm1861(specification, &directory, &name, &check);
  if (check != 0) {
    *status = check;
    return;
  }
  // The default directory of the type is looked at first, whatever directory the caller gave.
  FSPEC defaults, rebuilt;
  fm1840(type, &defaults);
  fm1820(&defaults, &name, type, &rebuilt, &check);
  int missing = check;
  if (check == 0) fm1500(&rebuilt, &missing);
  if (missing == 0) {
    *result = rebuilt;
    *status = 1;
    return;
  }
  fm1820(&directory, &name, type, result, status);
}
