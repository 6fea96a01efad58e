// Product manifests and the install simulator.
//
// A manifest is a text file of "key=value" lines; a key may repeat, and lines starting with "#" are
// comments. The manifests of the installation are those that the `;` list RIZED_MANIFEST_FILES
// names, in its order.
//
//   # acme.manifest
//   \Configuration\UISettings\applicationName=ACME_CAM
//   \Configuration\UISettings\applicationDirectory=${ACME_DIR}
//
// The install simulator lets a test installation pretend that some of its kits are missing; the
// host switches it on. Any thread may call.
#pragma once

#include <vector>

#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::System {

class KORV_API ConfigurationManager {
 public:
  /// The manifest files, as RIZED_MANIFEST_FILES names them now.
  static std::vector<UString> GetManifestFileNames();

  /// The libraries that the application loads as it starts, as the host set them; empty until
  /// then. The reference stays valid until the next Set call; the host sets them before start-up,
  /// from the main thread.
  static const std::vector<UString>& GetApplicationStartupLibraries();
  static void SetApplicationStartupLibraries(std::vector<UString> libraries);
};

class KORV_API ConfigurationElement {
 public:
  /// The values of every line of `key`, in order. False when the file cannot be read.
  static bool GetStringArray(const UString& file, const UString& key, std::vector<UString>& values);
  /// The value of the first line of `key`. False when the file cannot be read or lacks the key.
  static bool GetString(const UString& file, const UString& key, UString& value);
};

namespace Internals {

class KORV_API InstallSimulator {
 public:
  static bool IsSimulationActive();
  /// Whether `kit`, a path below a "kits" directory such as "cam/startup", starts with a kit that
  /// the simulation leaves out. Kits compare without regard to case.
  static bool IsSimulatedMissingKit(const UString& kit);

  /// For the host: switches the simulation on with the kits that it leaves out, or off.
  static void SetSimulation(bool active, std::vector<UString> missingKits = {});
};

}  // namespace Internals

}  // namespace Zanth::System
