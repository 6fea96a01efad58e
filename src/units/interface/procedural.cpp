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

using Part::Unit::Measure;
using Part::Unit::Private::Access;

// A type that its measure lists is seen in its own root and so is its own answer to
// TypeRef(tag).GetType(); that is the common case, and it needs no handle. Conversions by tag
// come in runs over the same few types, so the last ones found that way are kept with the place at
// which their measure lists them: while the tag still names the object, it is still a type, and
// while its measure lists it at that place, it is still its own answer.
struct KnownType {
  unsigned tag = 0;
  const Type* type = nullptr;
  const Measure* measure = nullptr;
  int position = -1;

  bool Answers(unsigned asked) const {
    if (asked != tag || asked == 0 || OM::TagToPointer(asked) != type) return false;
    const Measure* current = Access::MeasureOf(*type);
    return current == measure && current->GetUnitRoot() != nullptr &&
           Part::Unit::Private::TypeListOf(current)->RefersAt(position, type);
  }
};

// The units belong to one thread, like the objects they are made of.
KnownType g_known[2];
int g_nextKnown = 0;

const Type* TypeOfTag(unsigned tag) {
  for (const KnownType& known : g_known) {
    if (known.Answers(tag)) return known.type;
  }
  const Type* type = OM::FromTag<Type>(tag);
  const Measure* measure = type != nullptr ? Access::MeasureOf(*type) : nullptr;
  if (measure == nullptr || measure->GetUnitRoot() == nullptr) return TypeRef(tag).GetType();
  if (const OM::PointerVla<Type>* list = Part::Unit::Private::TypeListOf(measure)) {
    const int position = list->PositionOf(type);
    if (position < 0) return TypeRef(tag).GetType();
    g_known[g_nextKnown] = {tag, type, measure, position};
    g_nextKnown = 1 - g_nextKnown;
    return type;
  }
  return Part::Unit::Private::Lists(measure, type) ? type : TypeRef(tag).GetType();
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
