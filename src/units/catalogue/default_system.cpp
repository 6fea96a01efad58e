// The default system of parts whose root names none, from the customer default.
#include "qelutils/units/system_units.h"
#include "yoxt/preferences.h"

namespace Zanth::Part::Unit::Private {
namespace {

// The last value of the setting that named a system a part may default to.
System g_defaultUnitSystemSetting = INVALID_UNIT_SYSTEM;

}  // namespace

System AskDefaultUnitSystem() {
  const auto asked = static_cast<System>(YOXT_ask_int(kDefaultUnitSystemPreference));
  if (asked == METRIC_UNIT_SYSTEM || asked == ENGLISH_UNIT_SYSTEM || asked == SI_UNIT_SYSTEM ||
      asked == INVALID_UNIT_SYSTEM) {
    g_defaultUnitSystemSetting = asked;
  }
  return g_defaultUnitSystemSetting;
}

}  // namespace Zanth::Part::Unit::Private
