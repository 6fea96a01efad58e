// Parts with units. The units library never gives a part its unit root, and a root is never stored:
// both are the application's business, and this is the least that does it.
//
//   Zanth::Part::Unit::InitModule();
//   Zanth::PART_part* part = Zanth::Host::CreatePart(Zanth::Part::Unit::ENGLISH_UNIT_SYSTEM);
//   PART_save(part, "bracket.prt");
//   PART_close(part);
//   part = PART_load("bracket.prt");
//
// Once this library is loaded, PART_save stores a part's unit settings and tables, PART_load gives
// them to a new root before any post_load runs, and PART_close frees every units object of the
// part.
#pragma once

#include "korv/om/part.h"
#include "qelhost/export.h"
#include "qelutils/units/systems.h"

namespace Zanth::Host {

/// Raised when a part with units is created or loaded before Part::Unit::InitModule has run.
inline constexpr int kErrorUnitsNotStarted = 580310;

/// A new, empty part that stores its values in `baseSystem`.
QELHOST_API PART_part* CreatePart(Part::Unit::System baseSystem = Part::Unit::METRIC_UNIT_SYSTEM);

}  // namespace Zanth::Host
