#include "qelutils/units/measure.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "interface/type_selection.h"
#include "korv/log.h"
#include "model/objects.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/info_types.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

constexpr std::array kSystems = {METRIC_UNIT_SYSTEM, ENGLISH_UNIT_SYSTEM, SI_UNIT_SYSTEM,
                                 MICRO_SCALE_UNIT_SYSTEM};

[[noreturn]] void RaiseNoDimensions() {
  ERROR_raise(
      KORV_HERE, OM::kErrorNotAllowed,
      "Attempt to call GetDimensions on a Part::Unit::Measure object. A subclass is needed.");
}

struct Power {
  Dimension dimension;
  MeasureRef elementary;
  int exponent;
};

// What start-up asks again and again of the root that it checks: the first measure of each single
// dimension, and the metric data of that measure's base type in each system. Kept for the last root
// asked while no object changes.
struct KeptElementaries {
  const IRootObject* root = nullptr;
  std::uint64_t changes = 0;
  std::array<std::optional<std::optional<MeasureRef>>, kDimensionCount> measures;
  std::array<std::array<std::optional<ConversionData>, kSystems.size()>, kDimensionCount> baseData;
};

// Null for no root, whose answers are never kept.
KeptElementaries* KeptFor(const IRootObject* root) {
  static KeptElementaries& kept = *new KeptElementaries;
  const std::uint64_t changes = OM_ask_change_count();
  if (root == nullptr || kept.root != root || kept.changes != changes) kept = {root, changes};
  return root != nullptr ? &kept : nullptr;
}

// The first measure of one dimension alone, seen in the context of `measure`; nothing for none.
// Start-up checks every built-in measure, each made of the same few of these.
std::optional<MeasureRef> ElementaryMeasure(const Measure& measure, Dimension dimension) {
  KeptElementaries* kept = KeptFor(measure.GetUnitRoot());
  if (kept != nullptr && kept->measures[dimension].has_value()) return *kept->measures[dimension];
  Dimensions elementary;
  elementary[dimension] = 1;
  MeasureRefVector found;
  GetMeasures(&measure, elementary, &found);
  const std::optional<MeasureRef> answer =
      found.empty() ? std::nullopt : std::optional(found.front());
  if (kept != nullptr) kept->measures[dimension] = answer;
  return answer;
}

// A measure as a product of the measures that have one dimension each.
std::vector<Power> Factorise(const Measure& measure) {
  const Dimensions dimensions = measure.GetDimensions();
  std::vector<Power> powers;
  for (int i = 0; i < kDimensionCount; ++i) {
    const auto dimension = static_cast<Dimension>(i);
    if (dimensions[dimension] == 0) continue;
    if (const std::optional<MeasureRef> elementary = ElementaryMeasure(measure, dimension)) {
      powers.push_back({dimension, *elementary, dimensions[dimension]});
    }
  }
  return powers;
}

void MultiplyByPower(ConversionData& product, const ConversionData& base, int exponent) {
  for (long long left = std::llabs(exponent); left > 0; --left) {
    const double before = product.GetFactor();
    exponent > 0 ? product *= base : product /= base;
    // An exponent from a file may be huge, but the factor soon stops changing.
    if (product.GetFactor() == before) break;
  }
}

// The object of GetBaseType(system, measure). Start-up checks the base types of every built-in
// measure, and a measure of the system root holds its own, so no handle is resolved for it.
const Type* BaseTypeOf(System system, const MeasureRef& measure) {
  const Measure* object = Private::Stored(measure);
  if (measure.IsValid() && Private::IsSystemRoot(object->GetUnitRoot())) {
    return (object->*Private::BaseTypeGetter(system))();
  }
  return Private::Stored(GetBaseType(system, measure));
}

// The data are kept only when working them out changed no object.
ConversionData ElementaryBaseData(const Measure& measure, const Power& power, System system) {
  const IRootObject* root = measure.GetUnitRoot();
  KeptElementaries* kept = KeptFor(root);
  std::optional<ConversionData>* place =
      kept != nullptr ? &kept->baseData[power.dimension][static_cast<std::size_t>(system)]
                      : nullptr;
  if (place != nullptr && place->has_value()) return **place;
  const std::uint64_t changes = kept != nullptr ? kept->changes : 0;
  const ConversionData data =
      GetConversionData(METRIC_UNIT_SYSTEM, BaseTypeOf(system, power.elementary));
  if (place != nullptr && KeptFor(root) == kept && kept->changes == changes) *place = data;
  return data;
}

ConversionData BaseDataOf(const Measure& measure, const std::vector<Power>& powers, System system) {
  ConversionData product;
  for (const Power& power : powers) {
    MultiplyByPower(product, ElementaryBaseData(measure, power, system), power.exponent);
  }
  return product;
}

// The name of the base type that fails the check, empty when that is not known; nothing if none
// does.
std::optional<UString> InconsistentBaseType(const Measure& measure) {
  try {
    const int id = measure.CheckBaseTypes();
    if (id == 0) return std::nullopt;
    return id > 0 ? GetName(GetTypeWithId(&measure, id)) : UString();
  } catch (Error::Exception& error) {
    if (error.GetCode() != kInvalidMeasureError) throw;
    error.MarkHandled();
    return UString();
  }
}

}  // namespace

UNITS_ABSTRACT(Measure*, Measure, CopyObject, (OM::MethodicObject*) const)
UNITS_ABSTRACT(UString, Measure, GetName, () const)
UNITS_ABSTRACT(const char*, Measure, GetNameChars, () const)
UNITS_ABSTRACT(void, Measure, SetLocalizedName, (const UString&))
UNITS_ABSTRACT(UString, Measure, GetLocalizedName, () const)
UNITS_ABSTRACT(const char*, Measure, GetLocalizedNameChars, () const)
UNITS_ABSTRACT(UString, Measure, GetDescription, () const)
UNITS_ABSTRACT(const char*, Measure, GetDescriptionChars, () const)
UNITS_ABSTRACT(void, Measure, SetLocalizedDescription, (const UString&))
UNITS_ABSTRACT(UString, Measure, GetLocalizedDescription, () const)
UNITS_ABSTRACT(const char*, Measure, GetLocalizedDescriptionChars, () const)
UNITS_ABSTRACT(void, Measure, AddType, (Type*))
UNITS_ABSTRACT(Type*, Measure, GetType, (int) const)
UNITS_ABSTRACT(int, Measure, GetNumberOfTypes, () const)
UNITS_ABSTRACT(void, Measure, RemoveType, (Type*))
UNITS_ABSTRACT(bool, Measure, IsUserDefined, () const)
UNITS_ABSTRACT(Type*, Measure, GetMetricBaseType, () const)
UNITS_ABSTRACT(Type*, Measure, GetSiBaseType, () const)
UNITS_ABSTRACT(Type*, Measure, GetEnglishBaseType, () const)
UNITS_ABSTRACT(Type*, Measure, GetMicroScaleBaseType, () const)
UNITS_ABSTRACT(Type*, Measure, GetMetricSystemDefaultType, () const)
UNITS_ABSTRACT(Type*, Measure, GetEnglishSystemDefaultType, () const)
UNITS_ABSTRACT(Type*, Measure, GetMicroScaleSystemDefaultType, () const)
UNITS_ABSTRACT(QF_UNIT_MEASURE_TYPE_e, Measure, GetQfUnitMeasureType, () const)
UNITS_ABSTRACT(DimensionsKey, Measure, GetDimensionsKey, () const)
UNITS_ABSTRACT(void, Measure, SetDefaultTypeOverride, (Type*))
UNITS_ABSTRACT(Type*, Measure, GetDefaultTypeOverride, () const)
UNITS_ABSTRACT(void, Measure, SetInfoTypeOverride, (Type*))
UNITS_ABSTRACT(Type*, Measure, GetInfoTypeOverride, () const)

void Measure::GetDimensions(int*) const { RaiseNoDimensions(); }
Dimensions Measure::GetDimensions() const { RaiseNoDimensions(); }

UString Measure::GetNameNoBlanks() const { return GetName().replace_all(" ", "_"); }
UString Measure::GetLocalizedNameNoBlanks() const {
  return GetLocalizedName().replace_all(" ", "_");
}
UString Measure::GetNameNoBlanksUpper() const { return GetNameNoBlanks().to_upper(); }
UString Measure::GetLocalizedNameNoBlanksUpper() const {
  return GetLocalizedNameNoBlanks().to_upper();
}

bool Measure::HasName(const UString& name) const {
  return name == GetName() || name == GetLocalizedName() || name == GetNameNoBlanks() ||
         name == GetNameNoBlanksUpper();
}

MeasureRef Measure::GetMeasureType() const { return MeasureRef(this); }

bool Measure::IsCustomized() const {
  if (Private::IsSystemRoot(GetUnitRoot())) return false;
  if (!Private::GetSystemMeasureWithName(GetName()).IsValid()) return true;

  const TypeRef defaultType = Unit::GetDefaultTypeOverride(this);
  if (defaultType.IsValid() && defaultType != GetSystemDefaultType(this)) return true;
  const TypeRef infoType = Unit::GetInfoTypeOverride(this);
  if (infoType.IsValid() && infoType != GetSystemInfoType(this)) return true;

  return Private::FindType(*this, [](const Type& type) {
    return !Private::GetSystemTypeWithName(type.GetName()).IsValid();
  });
}

int Measure::CheckBaseTypes() const {
  if (GetNumberOfTypes() == 0) return 0;
  const std::vector<Power> powers = Factorise(*this);
  const MeasureRef self(this);
  for (const System system : kSystems) {
    // The handle's context is the measure's own root, so the type alone decides its validity.
    const Type* base = BaseTypeOf(system, self);
    if (!Private::IsAlive(base)) {
      ERROR_raise(KORV_HERE, kInvalidMeasureError,
                  "Attempt to use measure that does not have all four base unit Types");
    }
    const ConversionData actual = GetConversionData(METRIC_UNIT_SYSTEM, base);
    const ConversionData implied = BaseDataOf(*this, powers, system);
    if (implied == actual) continue;
    ERROR_lprintf("Unit Type %s of Measure %s has inconsistent conversion data:\n",
                  Unit::GetName(base), GetName());
    ERROR_lprintf(
        "CalculatedConversionData: %.17g, %.17g\n MeasureConversionData:   %.17g, %.17g\n",
        implied.GetFactor(), implied.GetAddend(), actual.GetFactor(), actual.GetAddend());
    return GetId(base);
  }
  return 0;
}

void Measure::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  if (const std::optional<UString> type = InconsistentBaseType(*this)) {
    Private::ReportDamage(control, this,
                          "Base Type %s in Measure %s has conversion data that is not consistent "
                          "with that of other base Types in the same system",
                          *type, Private::HasTexts(*this) ? GetName() : UString());
  }
}

}  // namespace Zanth::Part::Unit
