// What the choices of base, default and information types share.
#pragma once

#include "model/access.h"

namespace Zanth::Part::Unit::Private {

using TypeGetter = Type* (Measure::*)() const;
using TypeSetter = void (Measure::*)(Type*);

/// The getter of a measure's base type in `system`; null for a number that is no unit system.
TypeGetter BaseTypeGetter(System system);

/// What `getter` answers for the system root's counterpart of a valid measure, or for the measure
/// itself when it has none, seen in the measure's context.
TypeRef TypeOfCounterpart(const MeasureRef& measure, TypeGetter getter);

/// Raises kInvalidMeasureError unless the measure is valid and seen in a part.
const Measure& RequireSeenInPart(const MeasureRef& measure);

/// The override that applies in the measure's context: the context's own, else the system root's.
TypeRef FindOverride(const MeasureRef& measure, TypeGetter getter);
void StoreOverride(const MeasureRef& measure, const TypeRef& type, TypeSetter setter);

}  // namespace Zanth::Part::Unit::Private
