#include "qelutils/units/procedural.h"

#include "model/access.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/properties.h"

namespace Zanth {

using Part::Unit::MeasureRef;
using Part::Unit::Type;
using Part::Unit::TypeRef;

CALLBACK_registered_fn_s* UNIT_add_set_default_unit_for_measure_cb(UNIT_default_unit_fn_t fn,
                                                                   void* clientData) {
  return CALLBACK_add_function(CALLBACK_ask_reason_number(Part::Unit::kDefaultUnitChangedReason),
                               fn, clientData);
}

bool UNIT_are_measures_equivalent(unsigned context, const MeasureRef& a, const MeasureRef& b) {
  return Part::Unit::IsEquivalent(MeasureRef(context, a), MeasureRef(context, b));
}

Type* UNIT_ask_default_unit_obj_for_measure(const MeasureRef& measure, unsigned context) {
  return Part::Unit::GetDefaultType(MeasureRef(context, measure)).GetType();
}

namespace {

// What TypeRef(tag).GetType() answers. A type that its measure lists is seen in its own root and
// so is its own answer; that is the common case, and it needs no handle.
const Type* TypeOfTag(unsigned tag) {
  const Type* type = OM::FromTag<Type>(tag);
  const Part::Unit::Measure* measure =
      type != nullptr ? Part::Unit::Private::Access::MeasureOf(*type) : nullptr;
  if (measure != nullptr && measure->GetUnitRoot() != nullptr &&
      Part::Unit::Private::Lists(measure, type)) {
    return type;
  }
  return TypeRef(tag).GetType();
}

}  // namespace

double UNIT_convert_value(unsigned fromType, unsigned toType, double value) {
  return Part::Unit::Convert(TypeOfTag(fromType), TypeOfTag(toType), value);
}

double UNIT_convert_value_from_base_unit_type(unsigned type, double value, unsigned context) {
  if (type == 0) return value;
  return Part::Unit::ConvertFromBaseType(context, TypeRef(type), value);
}

double UNIT_convert_value_from_base_unit_type(unsigned type, double value) {
  if (type == 0) return value;
  const TypeRef handle(type);
  return Part::Unit::ConvertFromBaseType(handle.GetContextTag(), handle, value);
}

double UNIT_convert_value_to_base_unit_type(unsigned type, double value, unsigned context) {
  if (type == 0) return value;
  return Part::Unit::ConvertToBaseType(context, TypeRef(type), value);
}

double UNIT_convert_value_to_base_unit_type(unsigned type, double value) {
  if (type == 0) return value;
  const TypeRef handle(type);
  return Part::Unit::ConvertToBaseType(handle.GetContextTag(), handle, value);
}

// The queries that answer the tag of a type of the measure seen in the context.
#define UNITS_TYPE_TAG_QUERY(Name, Operation)                            \
  unsigned Name(const MeasureRef& measure, unsigned context) {           \
    return Part::Unit::Operation(MeasureRef(context, measure)).GetTag(); \
  }

UNITS_TYPE_TAG_QUERY(UNIT_get_default_unit_type, GetDefaultType)
UNITS_TYPE_TAG_QUERY(UNIT_get_metric_base_unit_type, GetMetricBaseType)
UNITS_TYPE_TAG_QUERY(UNIT_get_system_default_unit_type, GetSystemDefaultType)

unsigned UNIT_get_base_unit_type(unsigned context, const MeasureRef& measure) {
  return Part::Unit::GetBaseType(MeasureRef(context, measure)).GetTag();
}

unsigned UNIT_get_equivalent_unit_type(const MeasureRef& measure, unsigned type, unsigned context) {
  return Part::Unit::GetEquivalentType(context, MeasureRef(context, measure), TypeRef(type))
      .GetTag();
}

Type* UNIT_get_or_create_equivalent_unit_type(Type* type, const OM::MethodicObject* context) {
  return type != nullptr ? TypeRef(context, type).GetType() : nullptr;
}

Type* UNIT_get_equivalent_unit_type(Type* type, OM::MethodicObject* context) {
  return UNIT_get_or_create_equivalent_unit_type(type,
                                                 static_cast<const OM::MethodicObject*>(context));
}

Type* UNIT_get_or_create_equivalent_unit_type(Type* type, unsigned context) {
  return UNIT_get_or_create_equivalent_unit_type(type, Part::Unit::Private::ContextOf(context));
}

// The lookups of a type of the measure, seen in the context, by a text.
#define UNITS_TYPE_TEXT_QUERY(Name, Operation)                                      \
  unsigned Name(unsigned context, const MeasureRef& measure, const UString& text) { \
    return Part::Unit::Operation(MeasureRef(context, measure), text).GetTag();      \
  }

UNITS_TYPE_TEXT_QUERY(UNIT_get_unit_type_by_localized_name, GetTypeWithLocalizedName)
UNITS_TYPE_TEXT_QUERY(UNIT_get_unit_type_by_name, GetTypeWithName)
UNITS_TYPE_TEXT_QUERY(UNIT_get_unit_type_by_symbol, GetTypeWithSymbol)
UNITS_TYPE_TEXT_QUERY(UNIT_get_unit_type_by_symbol_or_localized_symbol, GetType)

unsigned UNIT_get_unit_type_by_name(unsigned context, const MeasureRef& measure, const char* name) {
  return UNIT_get_unit_type_by_name(context, measure, UString(name));
}

UString UNIT_get_unit_type_localized_symbol(unsigned type) {
  return Part::Unit::GetLocalizedSymbol(TypeRef(type));
}

const char* UNIT_get_unit_type_localized_symbol_chars(unsigned type) {
  const char* symbol = Part::Unit::GetLocalizedSymbolChars(TypeRef(type));
  return symbol != nullptr ? symbol : "";
}

MeasureRef UNIT_get_unit_type_measure(unsigned type) { return TypeRef(type).GetMeasureRef(); }

UString UNIT_get_unit_type_symbol(unsigned type) { return Part::Unit::GetSymbol(TypeRef(type)); }

}  // namespace Zanth
