// What the sources of the units module share: the pointers stored in handles, and the questions
// about contexts that nearly every operation asks. None of this creates an object.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "korv/error.h"
#include "qelutils/units/errors.h"
#include "qelutils/units/measure.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/root.h"
#include "qelutils/units/type.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit::Private {

/// Handles and lookups carry their context as a const object, while the factories and copies that
/// put a new object into it take it as it is: a persistent object, which is never const.
inline OM::MethodicObject* Receiving(const OM::MethodicObject* context) {
  return const_cast<OM::MethodicObject*>(context);
}

// The names by which the handles and the system root's own operations are known in their errors.
inline constexpr const char* kMeasureRefSource = "Part_Unit_MeasureRef";
inline constexpr const char* kTypeRefSource = "Part_Unit_TypeRef";
inline constexpr const char* kQuantityRefSource = "Part_Unit_QuantityRef";
inline constexpr const char* kSystemTablesSource = "Part_Unit_Private";

struct Access {
  static const Measure* MeasureOf(const MeasureRef& handle) { return handle.m_measure; }
  static const Type* TypeOf(const TypeRef& handle) { return handle.m_type; }
  static const Quantity* QuantityOf(const QuantityRef& handle) { return handle.m_quantity; }
  static const OM::MethodicObject* ContextOf(const MeasureRef& handle) { return handle.m_context; }
  static const OM::MethodicObject* ContextOf(const TypeRef& handle) { return handle.m_context; }
  static const OM::PointerVla<Measure>& MeasureListOf(const MeasuresTable& table) {
    return table.m_measures;
  }
  static Measure* MeasureOf(const Type& type) { return type.GetMeasureInternal(); }
  static std::atomic<int>& ListedAt(const Type& type) { return type.m_listedAt; }
  static void SetQuantitiesTable(IRootObject& root, QuantitiesTable* table) {
    root.SetQuantitiesTable(table);
  }
};

/// The object that a handle was made from, unchecked. Unlike GetMyMeasure, also that of Unitless.
inline const Measure* Stored(const MeasureRef& handle) { return Access::MeasureOf(handle); }
inline const Type* Stored(const TypeRef& handle) { return Access::TypeOf(handle); }
inline const Quantity* Stored(const QuantityRef& handle) { return Access::QuantityOf(handle); }

/// Each raises "Attempt to use invalid ..." with the error of its kind for an invalid handle, at
/// a position named after the handle.
const Measure& RequireValid(const MeasureRef& handle);
const Type& RequireValid(const TypeRef& handle);
void RequireValid(const QuantityRef& handle);
[[noreturn]] void RaiseInvalidMeasureRef();
[[noreturn]] void RaiseInvalidQuantityRef();

inline bool IsUnitless(const Measure& measure) {
  return measure.GetQfUnitMeasureType() == QF_MEASURE_UNITLESS;
}

/// Whether `object` still exists and is a T. Any pointer may be asked about.
template <class T>
bool IsAlive(const T* object) {
  return OM::IsAliveOfClass(object, T::ThisClassId);
}

/// `object` as a unit root; null when it is null or something else.
IRootObject* AsRoot(const OM::MethodicObject* object);

/// The object of a context tag; null for 0 and for a tag that names nothing.
inline const OM::MethodicObject* ContextOf(unsigned int tag) { return OM::TagToTypedPointer(tag); }

/// The unit root of a context, which is the system root for null.
IRootObject* RootOf(const OM::MethodicObject* context);
/// The same, raising kInvalidUnitContextError with `message` for an object without a unit root,
/// at a position named `source`.
IRootObject* RequireRoot(const OM::MethodicObject* context, const char* message,
                         const char* source);
/// What a handle stores as its context: the object of `root`, or of the system root for null.
const OM::MethodicObject* RootObjectOf(const IRootObject* root);

/// Whether a handle of `object` may be used with this stored context.
bool IsValidContext(const OM::MethodicObject* context, const OM::MethodicObject* object);

/// A unit type as a handle sees it in its context, with the measure that the type itself names;
/// both null when the handle is not valid. A conversion adds the type's metric data.
struct SeenType {
  Type* type = nullptr;
  const Measure* measure = nullptr;
  /// The factor and addend of the type's metric data, when `hasMetric`. Kept as plain numbers, so
  /// that reading them from a kept answer takes no more than they are.
  double factor = 1;
  double addend = 0;
  /// The handle's type and context, when what it sees was found at the change count `changes`
  /// and may be kept: the handle's own type, or its part's type of that name, found there without
  /// making or reporting anything. What is read of it may then be kept with the handle's answer.
  const Type* asked = nullptr;
  const OM::MethodicObject* context = nullptr;
  std::uint64_t changes = 0;
  bool hasMetric = false;
  bool kept = false;
  /// Whether only a conversion sees so: the type was not copied into the context, where
  /// TypeRef::GetType would copy it or report how it differs from the part's type of its name.
  bool toConvertOnly = false;
};
/// Why a type is seen in a context. Seen to convert, on any thread, a type of another part is
/// not copied into the context: the part's type of that name is seen, or else the type itself.
enum class Seeing { kToUse, kToConvert };
/// What TypeRef::GetType answers, with its measure, so that a conversion need not ask again.
SeenType SeeInContext(const TypeRef& handle);
/// The same for a handle's two fields; a null context sees the type itself.
SeenType See(const Type* type, const OM::MethodicObject* context, Seeing seeing = Seeing::kToUse);
/// The metric conversion data of the type seen, read from the type and kept with the handle's
/// answer while no object changes.
ConversionData ReadMetricData(SeenType& seen);
/// The same, read only once.
inline ConversionData MetricDataOf(SeenType& seen) {
  return seen.hasMetric ? ConversionData(seen.factor, seen.addend) : ReadMetricData(seen);
}

bool IsSystemRoot(const IRootObject* root);
/// The unit root of a context that lies in a part; null for any other.
IRootObject* PartRootOf(const OM::MethodicObject* context);
/// The measures table of that root, or null.
const MeasuresTable* PartMeasuresOf(const OM::MethodicObject* context);

/// The unit types of a measure, without the null entries that a damaged file may hold.
std::vector<Type*> TypesOf(const Measure& measure);

/// Whether `type`, which is alive, is one of the types of `measure`, which may be null.
bool Lists(const Measure* measure, const Type* type);
/// The list in which `measure` keeps its types, for the measures that keep them in one; null for
/// null and for the others.
const OM::PointerVla<Type>* TypeListOf(const Measure* measure);

/// The first of those for which `matches` holds, or null.
template <class Predicate>
Type* FindType(const Measure& measure, Predicate matches) {
  for (int i = 0, count = measure.GetNumberOfTypes(); i < count; ++i) {
    Type* type = measure.GetType(i);
    if (type != nullptr && matches(*type)) return type;
  }
  return nullptr;
}

/// `quantity` and its parents, ending with the first handle that stands for no quantity. Raises
/// kInvalidQuantityError when the chain never ends.
QuantityRefVector ParentChain(const QuantityRef& quantity);

/// The text of a `Chars` getter, which may be null, without a copy.
inline std::string_view View(const char* chars) { return chars != nullptr ? chars : ""; }

}  // namespace Zanth::Part::Unit::Private
