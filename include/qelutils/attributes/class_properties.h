// Marks that a class can put on itself or on its attributes when it registers, and the queries
// for them. A class or attribute without the mark, or an id that names none, answers false.
#pragma once

#include "korv/om/object.h"
#include "qelutils/export.h"

namespace Zanth::BaseTypes {

inline constexpr const char* kCanTraverseForInputTypeSearch =
    "Zanth::BaseTypes::CanTraverseForInputTypeSearch";
inline constexpr const char* kComplexInputType = "Zanth::BaseTypes::ComplexInputType";
inline constexpr const char* kIsMinorityObjectInputType =
    "Zanth::BaseTypes::IsMinorityObjectInputType";
inline constexpr const char* kIsNotObjectInputType = "Zanth::BaseTypes::IsNotObjectInputType";
inline constexpr const char* kIsObjectInputType = "Zanth::BaseTypes::IsObjectInputType";
inline constexpr const char* kNotSavedToDovecrest = "Zanth::BaseTypes::NotSavedToDovecrest";

QELUTILS_API bool HasClassPropertyNotSavedToDovecrest(int classId);
QELUTILS_API bool HasClassPropertyComplexInputType(int classId);
QELUTILS_API bool HasClassPropertyIsMinorityObjectInputType(int classId);
QELUTILS_API bool HasClassPropertyIsNotObjectInputType(int classId);

QELUTILS_API bool HasAttributePropertyCanTraverseForInputTypeSearch(
    int classId, const OM::AttributeId& attribute);
QELUTILS_API bool HasAttributePropertyComplexInputType(int classId,
                                                       const OM::AttributeId& attribute);
QELUTILS_API bool HasAttributePropertyIsNotObjectInputType(int classId,
                                                           const OM::AttributeId& attribute);
QELUTILS_API bool HasAttributePropertyIsObjectInputType(int classId,
                                                        const OM::AttributeId& attribute);

}  // namespace Zanth::BaseTypes
