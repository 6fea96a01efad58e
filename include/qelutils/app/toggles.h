// The library's feature toggles. Each is enabled while the host has set the state of its name to
// exactly "On" (korv/feature_toggles.h), and registers itself when first asked. Any thread may ask.
#pragma once

#include "qelutils/export.h"

namespace Zanth::Toggles {

struct QELUTILS_API Architecture_UseLogicEditorForDiscoveryRules {
  static bool IsEnabled();
};

struct QELUTILS_API Assemblies_ASMDMU021V2212 {
  static bool IsEnabled();
};

struct QELUTILS_API Assemblies_EnableImprovedAutoExplosion {
  static bool IsEnabled();
};

struct QELUTILS_API Cloud_PartsControlToggle {
  static bool IsEnabled();
};

struct QELUTILS_API RSD_ElectricalApplication {
  static bool IsEnabled();
};

}  // namespace Zanth::Toggles
