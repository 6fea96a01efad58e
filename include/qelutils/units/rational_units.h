// Finding or making the measure or unit type that is a product of powers of others.
//
//   const MeasureRef psd = GetRationalMeasure(part, {length, frequency}, {2, -1});
//   const TypeRef mm2PerHz = GetRationalType(part, {millimetre, hertz}, {2, -1});  // "mm^2/Hz"
//
// Asking twice answers the same unit. A measure of the product's name that exists already, such
// as the built-in "Per Area", is answered when its dimensions are the product's, and the empty
// handle when they are not. Empty lists, lists of unequal length and invalid or dimensionless
// constituents are reported and answer the empty handle. A null context is the system root.
#pragma once

#include <vector>

#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

QELUTILS_API MeasureRef GetRationalMeasure(const OM::MethodicObject* context,
                                           const MeasureRefVector& measures,
                                           const std::vector<int>& exponents);
QELUTILS_API TypeRef GetRationalType(const OM::MethodicObject* context, const TypeRefVector& types,
                                     const std::vector<int>& exponents);

/// Works the metric data of the part's rational types of angles out again from their
/// constituents, and makes those that consist of base types the base types of their measures.
QELUTILS_API void FixUpConversionDataForRationalMeasures(unsigned contextTag);

}  // namespace Zanth::Part::Unit
