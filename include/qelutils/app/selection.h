// What the selection services of other libraries keep here. It belongs to the UI thread.
#pragma once

#include "qelutils/export.h"

namespace Zanth::SmartSelection {

/// Smart selection predicts what the user will select next. The site offers it through a
/// preference, and each user can switch it off.
class QELUTILS_API StateManager {
 public:
  /// The user's own switch, kept from run to run. On until it is set, and when it cannot be read.
  static bool GetAvailability();
  static void SetAvailability(bool available);

  /// Both answer the preference "Selection_Prediction_Activate".
  static bool IsSelectPredictedObjectsEnabled();
  static bool IsAccessible();

  /// Accessible and available.
  static bool IsEnabled();
};

}  // namespace Zanth::SmartSelection

/// A flag that tells selection that the visibility of objects has changed; clear at start.
QELUTILS_API void SEL_PSCM_report_visib_change();
QELUTILS_API bool SEL_PSCM_ask_visib_change();
QELUTILS_API void SEL_PSCM__clear_visib_change();
