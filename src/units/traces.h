// The debug tokens of the units module.
#pragma once

#include "korv/debug.h"

namespace Zanth::Part::Unit::Private {

inline constexpr const char* kConvertToken = "Part_Unit_Convert";
inline constexpr const char* kCreateTypeToken = "Part_Unit_CreateType";
inline constexpr const char* kGetMeasureToken = "Part_Unit_GetMeasure";
inline constexpr const char* kGetTypeToken = "Part_Unit_GetType";
inline constexpr const char* kRemoveUnusedToken = "Part_Unit_RemoveUnused";
inline constexpr const char* kImportFromXmlToken = "Part_Unit_ImportFromXml";

// Nothing writes a trace under these three, yet they are registered with the others: they belong
// to the module's set of tokens, which the debug service lists and switches as one category.
inline constexpr const char* kCreateMeasureToken = "Part_Unit_CreateMeasure";
inline constexpr const char* kDimensionsToken = "Part_Unit_Dimensions";
inline constexpr const char* kSetDefaultTypeToken = "Part_Unit_SetDefaultType";

/// Not registered, so the category "Units" does not switch it on.
inline constexpr const char* kGetQuantityToken = "Part_Unit_GetQuantity";

}  // namespace Zanth::Part::Unit::Private
