#include "qelutils/units/procedural.h"

#include <cstdint>
#include <optional>

#include "interface/type_pair.h"
#include "korv/om/object.h"
#include "model/access.h"
#include "model/kept_answers.h"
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

using Part::Unit::Private::TypePair;

// Conversions by tag come in runs over the same few pairs of types. A pair is kept with the
// object manager's change count at which it was found: until the count moves, the tags name the
// same types, each is its own answer to TypeRef(tag).GetType(), and their data are the same, so
// the conversion needs neither handles nor lookups. Only pairs that convert without a report are
// kept, so that every report is made again. The last two pairs are kept.
struct TagPair {
  unsigned int from = 0;
  unsigned int to = 0;
  bool operator==(const TagPair& other) const = default;
};

struct SpreadTagPair {
  std::uint64_t operator()(const TagPair& pair) const {
    return (std::uint64_t{pair.from} << 32) | pair.to;
  }
};

Part::Unit::Private::KeptAnswers<TagPair, TypePair, SpreadTagPair, 0>& KnownPairs() {
  static auto& known = *new Part::Unit::Private::KeptAnswers<TagPair, TypePair, SpreadTagPair, 0>;
  return known;
}

// Tags name the same few types over and over, in pairs that vary. What the handle of a tag sees is
// kept as well, by tag, and only where the tag's own type is what the handle sees.
struct SpreadTag {
  std::uint64_t operator()(unsigned int tag) const { return tag; }
};

Part::Unit::Private::KeptAnswers<unsigned int, Part::Unit::Private::SeenType, SpreadTag>&
KnownTypes() {
  static auto& known =
      *new Part::Unit::Private::KeptAnswers<unsigned int, Part::Unit::Private::SeenType, SpreadTag>;
  return known;
}

// What TypeRef(tag).GetType() answers, with its measure; `own` tells whether that is the tag's
// own object.
Part::Unit::Private::SeenType SeeTag(unsigned int tag, bool& own) {
  const std::uint64_t changes = OM_ask_change_count();
  own = true;
  if (tag != 0) {
    if (const std::optional<Part::Unit::Private::SeenType> seen = KnownTypes().Find(tag, changes))
      return *seen;
  }
  const Type* object = OM::FromTag<Type>(tag);
  const Part::Unit::Private::SeenType seen = Part::Unit::Private::SeeInContext(TypeRef(object));
  own = seen.type == object;
  if (own && object != nullptr && OM_ask_change_count() == changes) {
    KnownTypes().Keep(tag, changes, seen);
  }
  return seen;
}

using BaseTypeConversion = double (*)(unsigned int, const TypeRef&, const double&);

// A type tag of 0 converts nothing. Without a context, the type is seen in the root that owns it.
double ConvertByTag(BaseTypeConversion convert, unsigned int type, double value,
                    std::optional<unsigned int> context) {
  if (type == 0) return value;
  const TypeRef handle(type);
  return convert(context.has_value() ? *context : handle.GetContextTag(), handle, value);
}

}  // namespace

double UNIT_convert_value(unsigned fromType, unsigned toType, double value) {
  const std::uint64_t changes = OM_ask_change_count();
  const TagPair tags{fromType, toType};
  if (const std::optional<TypePair> known = KnownPairs().Find(tags, changes))
    return Part::Unit::Private::ConvertBetween(*known, value);
  bool ownFrom = false;
  bool ownTo = false;
  const Part::Unit::Private::SeenType from = SeeTag(fromType, ownFrom);
  const Part::Unit::Private::SeenType to = SeeTag(toType, ownTo);
  std::optional<TypePair> kept;
  const double result = Part::Unit::Private::ConvertSeen(from, to, value, &kept);
  // A type seen elsewhere than under its tag was copied, and then the count has moved.
  if (kept.has_value() && ownFrom && ownTo && OM_ask_change_count() == changes) {
    KnownPairs().Keep(tags, changes, *kept);
  }
  return result;
}

double UNIT_convert_value_from_base_unit_type(unsigned type, double value, unsigned context) {
  return ConvertByTag(Part::Unit::ConvertFromBaseType, type, value, context);
}

double UNIT_convert_value_from_base_unit_type(unsigned type, double value) {
  return ConvertByTag(Part::Unit::ConvertFromBaseType, type, value, std::nullopt);
}

double UNIT_convert_value_to_base_unit_type(unsigned type, double value, unsigned context) {
  return ConvertByTag(Part::Unit::ConvertToBaseType, type, value, context);
}

double UNIT_convert_value_to_base_unit_type(unsigned type, double value) {
  return ConvertByTag(Part::Unit::ConvertToBaseType, type, value, std::nullopt);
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
