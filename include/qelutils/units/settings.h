// The unit-system settings of a context. Each function raises kInvalidUnitContextError when there
// is no context or it has no unit root. Changes are undone with the part.
//
//   SetDefaultSystem(part->GetTag(), ENGLISH_UNIT_SYSTEM);  // shows inches, still stores
//   millimetres
#pragma once

#include "korv/part_units.h"
#include "qelutils/export.h"
#include "qelutils/units/fwd.h"
#include "qelutils/units/systems.h"

namespace Zanth::Part::Unit {

/// The system in which the context stores its values.
QELUTILS_API System GetBaseSystem(const OM::MethodicObject* context);
QELUTILS_API System GetBaseSystem(unsigned contextTag);

/// The system in which it shows them; its base system when none is set.
QELUTILS_API System GetDefaultSystem(const OM::MethodicObject* context);
QELUTILS_API System GetDefaultSystem(unsigned contextTag);
QELUTILS_API void SetDefaultSystem(unsigned contextTag, const System& system);

/// The units of its listings; UNSET_INFO_UNITS when none are set.
QELUTILS_API InfoUnits GetInfoUnits(const OM::MethodicObject* context);
QELUTILS_API InfoUnits GetInfoUnits(unsigned contextTag);
QELUTILS_API void SetInfoUnits(unsigned contextTag, const InfoUnits& units);

/// What has no counterpart gives INVALID_UNIT_SYSTEM, or PART_UNITS_OTHER.
QELUTILS_API System PartUnitsToUnitSystem(const PART_units& units);
QELUTILS_API PART_units UnitSystemToPartUnits(const System& system);

}  // namespace Zanth::Part::Unit
