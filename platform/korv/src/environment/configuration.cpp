/*
 * Looks up values in text files of key=value lines and holds two process-wide settings: the
 * startup libraries and the simulated state of an installation. ForEachValue does the reading for
 * both lookups, and its visitor decides whether to go on to the next match. The simulation is
 * guarded by its mutex, while the library list is handed out by reference without a lock, so set
 * it before other threads read it.
 */
#include "korv/configuration.h"

#include <mutex>
#include <string>

#include "korv/environment.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/text.h"

namespace Zanth::System {

namespace {

// Calls `visit(value)` for each line of `key`; false when the file cannot be read.
template <class Visit>
bool ForEachValue(const UString& file, const UString& key, Visit&& visit) {
  std::string bytes;
  if (CFI_read_file(file.c_str(), &bytes) != 0) return false;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::string_view line = TakeLine(rest);
    if (line.starts_with('#')) continue;
    const std::size_t equals = line.find('=');
    // The key must match exactly, blanks included: "kit =a" does not answer for "kit". Only the
    // first equals sign divides, so "kit=a=b" has the value "a=b".
    if (equals == std::string_view::npos || line.substr(0, equals) != key.view()) continue;
    if (!visit(UString(std::string(line.substr(equals + 1))))) break;
  }
  return true;
}

struct Simulation {
  std::mutex mutex;
  bool active = false;
  std::vector<UString> missingKits;
};

Simulation& TheSimulation() {
  static auto* simulation = new Simulation;
  return *simulation;
}

std::vector<UString>& StartupLibraries() {
  static auto* libraries = new std::vector<UString>;
  return *libraries;
}

}  // namespace

// The reference stays good for the whole run, but a later Set call replaces the contents behind
// it.
const std::vector<UString>& ConfigurationManager::GetApplicationStartupLibraries() {
  return StartupLibraries();
}

void ConfigurationManager::SetApplicationStartupLibraries(std::vector<UString> libraries) {
  StartupLibraries() = std::move(libraries);
}

std::vector<UString> ConfigurationManager::GetManifestFileNames() {
  return CFI_ask_tokens_in_path(ENV_translate_variable("RIZED_MANIFEST_FILES"));
}

bool ConfigurationElement::GetStringArray(const UString& file, const UString& key,
                                          std::vector<UString>& values) {
  // Cleared first, so a file that cannot be read leaves no old values. True with an empty list
  // means the file was read but lacks the key.
  values.clear();
  return ForEachValue(file, key, [&](UString value) {
    values.push_back(std::move(value));
    return true;
  });
}

// Takes the first matching line by ending the scan from the visitor; `value` keeps its former
// content when nothing matches.
bool ConfigurationElement::GetString(const UString& file, const UString& key, UString& value) {
  bool found = false;
  const bool read = ForEachValue(file, key, [&](UString first) {
    value = std::move(first);
    found = true;
    return false;
  });
  return read && found;
}

namespace Internals {

bool InstallSimulator::IsSimulationActive() {
  Simulation& simulation = TheSimulation();
  const std::lock_guard lock(simulation.mutex);
  return simulation.active;
}

// Answers from the list alone; whether the simulation is active is a separate question for
// IsSimulationActive.
bool InstallSimulator::IsSimulatedMissingKit(const UString& kit) {
  Simulation& simulation = TheSimulation();
  const std::lock_guard lock(simulation.mutex);
  const std::string_view path = kit.view();
  // Only the part before the first separator names the kit: "abc/lib/x" is looked up as "abc".
  // Without a separator the whole text is taken.
  const std::string_view first = path.substr(0, path.find_first_of("/\\"));
  for (const UString& missing : simulation.missingKits) {
    if (STR_compare_i(std::string(first).c_str(), missing.c_str()) == 0) return true;
  }
  return false;
}

void InstallSimulator::SetSimulation(bool active, std::vector<UString> missingKits) {
  Simulation& simulation = TheSimulation();
  const std::lock_guard lock(simulation.mutex);
  simulation.active = active;
  simulation.missingKits = std::move(missingKits);
}

}  // namespace Internals

}  // namespace Zanth::System
