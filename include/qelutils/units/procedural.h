// The units as the older code of the application sees them: unit types and contexts by tag.
//
//   const unsigned inch = UNIT_get_unit_type_by_name(part_tag, MeasureRef(QF_MEASURE_LENGTH),
//                                                    "Inch");
//   UNIT_convert_value(inch, millimetre, 2.0);  // 50.8
//
// Each call turns its tags into handles, asks the units interface, and turns the answer back. A
// measure handle may come from any context and is seen in the one given (tag 0: the built-in
// units). A type tag of 0, or one that names no unit type, is no error: the conversions answer
// the value, the texts are empty, the measure is Unitless and tags are 0. Errors of the interface
// pass through.
#pragma once

#include "korv/callback.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"

namespace Zanth::Part::Unit {
class Type;
}

namespace Zanth {

using UNIT_default_unit_fn_t = void (*)(int reason, const unsigned* data, void* clientData);

/// Adds `fn` to the reason of a changed default unit of a measure. Remove it with
/// CALLBACK_remove_function.
QELUTILS_API CALLBACK_registered_fn_s* UNIT_add_set_default_unit_for_measure_cb(
    UNIT_default_unit_fn_t fn, void* clientData);

QELUTILS_API bool UNIT_are_measures_equivalent(unsigned context, const Part::Unit::MeasureRef& a,
                                               const Part::Unit::MeasureRef& b);

QELUTILS_API Part::Unit::Type* UNIT_ask_default_unit_obj_for_measure(
    const Part::Unit::MeasureRef& measure, unsigned context);

QELUTILS_API QELUTILS_CALLED_DIRECTLY double UNIT_convert_value(unsigned fromType, unsigned toType,
                                                                double value);
/// Without a context, in the base system of the root that owns the type.
QELUTILS_API double UNIT_convert_value_from_base_unit_type(unsigned type, double value);
QELUTILS_API double UNIT_convert_value_from_base_unit_type(unsigned type, double value,
                                                           unsigned context);
QELUTILS_API double UNIT_convert_value_to_base_unit_type(unsigned type, double value);
QELUTILS_API double UNIT_convert_value_to_base_unit_type(unsigned type, double value,
                                                         unsigned context);

QELUTILS_API unsigned UNIT_get_base_unit_type(unsigned context,
                                              const Part::Unit::MeasureRef& measure);
QELUTILS_API unsigned UNIT_get_default_unit_type(const Part::Unit::MeasureRef& measure,
                                                 unsigned context);
QELUTILS_API unsigned UNIT_get_metric_base_unit_type(const Part::Unit::MeasureRef& measure,
                                                     unsigned context);
QELUTILS_API unsigned UNIT_get_system_default_unit_type(const Part::Unit::MeasureRef& measure,
                                                        unsigned context);

/// The type of the measure in the context that converts as `type` does.
QELUTILS_API unsigned UNIT_get_equivalent_unit_type(const Part::Unit::MeasureRef& measure,
                                                    unsigned type, unsigned context);
/// The type as the context sees it: its own, or a copy made there. Null for no type.
QELUTILS_API Part::Unit::Type* UNIT_get_equivalent_unit_type(Part::Unit::Type* type,
                                                             OM::MethodicObject* context);
QELUTILS_API Part::Unit::Type* UNIT_get_or_create_equivalent_unit_type(Part::Unit::Type* type,
                                                                       unsigned context);
QELUTILS_API Part::Unit::Type* UNIT_get_or_create_equivalent_unit_type(
    Part::Unit::Type* type, const OM::MethodicObject* context);

QELUTILS_API unsigned UNIT_get_unit_type_by_localized_name(unsigned context,
                                                           const Part::Unit::MeasureRef& measure,
                                                           const UString& name);
QELUTILS_API unsigned UNIT_get_unit_type_by_name(unsigned context,
                                                 const Part::Unit::MeasureRef& measure,
                                                 const UString& name);
QELUTILS_API unsigned UNIT_get_unit_type_by_name(unsigned context,
                                                 const Part::Unit::MeasureRef& measure,
                                                 const char* name);
QELUTILS_API unsigned UNIT_get_unit_type_by_symbol(unsigned context,
                                                   const Part::Unit::MeasureRef& measure,
                                                   const UString& symbol);
/// By any of the type's names or symbols, localized or not.
QELUTILS_API unsigned UNIT_get_unit_type_by_symbol_or_localized_symbol(
    unsigned context, const Part::Unit::MeasureRef& measure, const UString& text);

QELUTILS_API UString UNIT_get_unit_type_localized_symbol(unsigned type);
/// A text of the type; the empty text for none.
QELUTILS_API const char* UNIT_get_unit_type_localized_symbol_chars(unsigned type);
QELUTILS_API Part::Unit::MeasureRef UNIT_get_unit_type_measure(unsigned type);
QELUTILS_API UString UNIT_get_unit_type_symbol(unsigned type);

}  // namespace Zanth
