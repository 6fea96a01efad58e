// The vocabulary of the units model's class registrations. Flags given as plain numbers choose
// behaviour that the object manager keeps without reading it.
#pragma once

#include <cstdint>

#include "korv/om/registration.h"
#include "schema_flags.h"

namespace Zanth::Part::Unit::Schema {

using OM::Attribute;
using Registration::kText;
using Registration::kUntyped;
using Registration::Transient;

// A single bit, so it can be joined with other class flags by `|`. The registrations of the unit
// types in types_schema.cpp don't set it.
inline constexpr std::uint32_t kAbstractClass = 0x1;

// These names are compile-time constants, so registrants that are set up during static
// initialisation can read them whatever the order of the source files. `kTaggedObject` is the
// parent that `Type` names, which puts it above the whole family of unit types.
inline constexpr const char* kTaggedObject = "Zanth::OM::TaggedObject";
inline constexpr const char* kHashSet = "Zanth::OM::HashSet";
// The two maps are spelled with underscores after `Zanth::`, unlike the `OM::` names above, so a
// stored name can't be derived from a constant or a C++ scope.
inline constexpr const char* kIntMap = "Zanth::OM_int_object_map";
inline constexpr const char* kStringMap = "Zanth::OM_string_object_map";

// `SystemType` gives this as the class of its `m_measure`; `CustomType` and `OldType` register
// theirs with `kUntyped` and no class name.
inline constexpr const char* kMeasure = "Zanth::Part::Unit::Measure";
inline constexpr const char* kBasicMeasure = "Zanth::Part::Unit::BasicMeasure";
inline constexpr const char* kCustomMeasure = "Zanth::Part::Unit::CustomMeasure";
inline constexpr const char* kSystemMeasure = "Zanth::Part::Unit::SystemMeasure";
inline constexpr const char* kProxySystemMeasure = "Zanth::Part::Unit::ProxySystemMeasure";
// Used in three roles: the name and schema of `Type`, the parent of three other unit types, and
// the class of the elements in `RationalType::m_constituentTypes`.
inline constexpr const char* kType = "Zanth::Part::Unit::Type";
inline constexpr const char* kCustomType = "Zanth::Part::Unit::CustomType";
inline constexpr const char* kSystemType = "Zanth::Part::Unit::SystemType";
inline constexpr const char* kOldType = "Zanth::Part::Unit::OldType";
inline constexpr const char* kOptionalValues = "Zanth::OM::OptAttValue";
inline constexpr const char* kRationalType = "Zanth::Part::Unit::RationalType";
inline constexpr const char* kRationalMeasure = "Zanth::Part::Unit::RationalMeasure";
inline constexpr const char* kQuantity = "Zanth::Part::Unit::Quantity";
inline constexpr const char* kBasicQuantity = "Zanth::Part::Unit::BasicQuantity";
inline constexpr const char* kCustomQuantity = "Zanth::Part::Unit::CustomQuantity";
inline constexpr const char* kSystemQuantity = "Zanth::Part::Unit::SystemQuantity";
inline constexpr const char* kProxySystemQuantity = "Zanth::Part::Unit::ProxySystemQuantity";
inline constexpr const char* kStringToTypeMap = "Zanth::Part::Unit::StringToTypeMap";
inline constexpr const char* kMeasuresTable = "Zanth::Part::Unit::MeasuresTable";
inline constexpr const char* kQuantitiesTable = "Zanth::Part::Unit::QuantitiesTable";
inline constexpr const char* kSystemRootObject = "Zanth::Part::Unit::SystemRootObject";
inline constexpr const char* kRootObjectProxy = "Zanth::Part::Unit::RootObjectProxy";

}  // namespace Zanth::Part::Unit::Schema
