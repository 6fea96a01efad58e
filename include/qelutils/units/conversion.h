// Converting values between unit types.
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// The conversion from a unit type to its measure's base type in `system`; the identity for no
/// type.
QELUTILS_API ConversionData GetConversionData(const System& system, const TypeRef& type);
QELUTILS_API ConversionData GetConversionData(const System& system, const Type* type);
QELUTILS_API ConversionData GetConversionData(const System& system, unsigned typeTag);

/// For the base system of the handle's context, or of the type's own root.
QELUTILS_API ConversionData GetConversionData(const TypeRef& type);
QELUTILS_API ConversionData GetConversionData(const Type* type);
QELUTILS_API ConversionData GetConversionData(unsigned typeTag);

}  // namespace Zanth::Part::Unit
