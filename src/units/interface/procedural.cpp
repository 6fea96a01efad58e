#include "qelutils/units/procedural.h"

#include <cstdint>
#include <optional>

#include "interface/seen_conversion.h"
#include "korv/compiler.h"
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

using Part::Unit::ConversionData;
using Part::Unit::Private::SeenType;

// Tags name the same few types over and over, in pairs that vary. What the handle of a tag sees is
// kept by tag, with the type's metric data once a conversion has read them, wherever the handle
// may keep it.
struct SpreadTag {
  std::uint64_t operator()(unsigned int tag) const { return tag; }
};

using KeptTags = Part::Unit::Private::KeptAnswers<unsigned int, SeenType, SpreadTag>;

// Constant from the start and never destroyed, so that it needs no guard and serves at any time.
constinit KeptTags g_knownTypes;

// Conversions by tag come in runs over the same few pairs of types, which are kept as the pairs of
// handles are.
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

// The types that the tags named, with their data.
struct TagPairAnswer {
  const Type* from = nullptr;
  const Type* to = nullptr;
  Part::Unit::Private::PairData data;
};

using KeptTagPairs = Part::Unit::Private::KeptAnswers<TagPair, TagPairAnswer, SpreadTagPair, 6>;
using TagPairsOfThread =
    Part::Unit::Private::KeptByThread<TagPair, TagPairAnswer, SpreadTagPair, 8>;

constinit KeptTagPairs g_knownPairs;

// What the handle of a tag sees to convert, with its measure, and whether its answer may be kept
// by tag.
struct SeenTag {
  KeptTags::Entry kept;
  bool keep = false;
};

// Fills `seen` in place, so that what is read from a kept answer is not copied again. Seen as a
// conversion of the handle sees it, which copies nothing into a part.
void SeeTag(unsigned int tag, SeenTag& seen) {
  using Part::Unit::Private::Access;
  const std::uint64_t changes = OM_ask_change_count();
  seen.keep = true;
  if (tag != 0 && g_knownTypes.Find(tag, changes, seen.kept)) return;
  const TypeRef handle(OM::FromTag<Type>(tag));
  seen.kept = {tag, changes,
               Part::Unit::Private::See(Access::TypeOf(handle), Access::ContextOf(handle),
                                        Part::Unit::Private::Seeing::kToConvert)};
  // Whatever the handle's answer may keep is kept by tag too, while the count stands.
  const SeenType& found = seen.kept.value;
  seen.keep = found.kept && OM_ask_change_count() == changes;
  if (seen.keep) g_knownTypes.Keep(tag, changes, seen.kept.value);
}

// The metric data of a type seen by tag, kept by tag once read.
ConversionData MetricDataOf(SeenTag& seen) {
  if (seen.kept.value.hasMetric) return {seen.kept.value.factor, seen.kept.value.addend};
  const ConversionData data = Part::Unit::Private::ReadMetricData(seen.kept.value);
  if (seen.keep && OM_ask_change_count() == seen.kept.changes) {
    g_knownTypes.Keep(seen.kept.key, seen.kept.changes, seen.kept.value);
  }
  return data;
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

namespace {

// Keeps a pair of tags for the calling thread, if it keeps any, and as its last unless it
// converts a type to itself or between two offset types.
void KeepForThread(TagPairsOfThread* own, const TagPair tags, std::uint64_t changes,
                   const TagPairAnswer& answer) {
  if (own == nullptr) return;
  std::optional<TagPairAnswer> last;
  if (answer.from != answer.to) {
    if (const auto data = Part::Unit::Private::AsLastAnswer(answer.data)) {
      last = TagPairAnswer{answer.from, answer.to, *data};
    }
  }
  own->Keep(tags, changes, answer, last ? &*last : nullptr);
}

// The answer for a pair of tags that the calling thread does not keep: from the answers that
// threads share, or else worked out afresh, and kept where it may be; late in the thread's end,
// when the thread keeps nothing of its own, only where threads share them.
KORV_NOINLINE double ConvertTagsAfresh(const TagPair tags, std::uint64_t changes, double value) {
  TagPairsOfThread* own = TagPairsOfThread::MakeForThisThread();
  KeptTagPairs::Entry shared;
  if (g_knownPairs.Find(tags, changes, shared)) {
    KeepForThread(own, tags, changes, shared.value);
    return Part::Unit::Private::ConvertKept(*shared.value.from, *shared.value.to, shared.value.data,
                                            value);
  }
  SeenTag from;
  SeeTag(tags.from, from);
  SeenTag to;
  SeeTag(tags.to, to);
  bool agreed = false;
  const double result = Part::Unit::Private::ConvertSeen(
      from.kept.value, to.kept.value, value,
      [&](SeenType& seen) { return MetricDataOf(&seen == &from.kept.value ? from : to); }, &agreed);
  if (from.keep && to.keep &&
      Part::Unit::Private::MayKeep(from.kept.value, to.kept.value, agreed, changes)) {
    const TagPairAnswer answer{from.kept.value.type, to.kept.value.type,
                               Part::Unit::Private::DataOf(from.kept.value, to.kept.value)};
    g_knownPairs.Keep(tags, changes, answer);
    KeepForThread(own, tags, changes, answer);
  }
  return result;
}

// The answer for a pair of tags that the calling thread did not keep last at `changes`: from its
// other answers, or else as above. Each path apart from the one before it, so that each converts a
// pair kept there in a small frame with few registers to save.
KORV_NOINLINE double ConvertTagsNotLast(const TagPair tags, std::uint64_t changes, double value) {
  if (const TagPairsOfThread* own = TagPairsOfThread::OfThisThread()) {
    if (const TagPairAnswer* kept = own->Find(tags, changes)) {
      return Part::Unit::Private::ConvertKept(*kept->from, *kept->to, kept->data, value);
    }
  }
  return ConvertTagsAfresh(tags, changes, value);
}

}  // namespace

KORV_LINE_ALIGNED double UNIT_convert_value(unsigned fromType, unsigned toType, double value) {
  const std::uint64_t changes = OM_ask_change_count();
  const TagPair tags{fromType, toType};
  if (const TagPairAnswer* kept = TagPairsOfThread::FindLast<false>(tags, changes)) {
    return Part::Unit::Private::ConvertKeptLast(kept->data, value);
  }
  return ConvertTagsNotLast(tags, changes, value);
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
