/*
 * Builds the built-in measures and their unit types under one root object. The table rows are
 * completed first, with dimension keys, badge checks and derived conversions, because the creation
 * that follows takes its measures, types and badges from them. The finished measures are then
 * checked for valid base types and, when error checking is on, for confusable symbols. The root
 * pointer here and the lookup state behind State() are shared by these steps, so the order within
 * CreateSystemMeasuresAndTypes matters.
 */
#include <algorithm>
#include <array>
#include <unordered_map>

#include "catalogue/rows.h"
#include "catalogue/system_state.h"
#include "korv/om/undo.h"
#include "korv/scope_exit.h"
#include "model/access.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_type.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit::Private {
namespace {

// The badges that one type of a measure carries, in the order in which they are checked, with the
// errors of a measure that has a badge twice or lacks it; each is filled with the measure's name.
struct Badge {
  TypeDataFlag flag;
  // The setter through which CreateMeasure hands the badge's type to the new measure.
  void (BasicMeasure::*assign)(Type*);
  const char* duplicate;
  const char* missing;  // Null for a badge that a measure may lack.
};

// The order decides which error comes first when a row breaks several rules. SiBase is the one
// entry with a null `missing`, so a measure without an SI base type passes.
constexpr std::array<Badge, 7> kBadges = {{
    {MetricBase, &BasicMeasure::SetMetricBaseType,
     "Attempt to create Measure %s with multiple metric base Types",
     "Attempt to create Measure %s with no metric base Type"},
    {SiBase, &BasicMeasure::SetSiBaseType,
     "Attempt to create Measure %s with multiple SI base Types", nullptr},
    {EnglishBase, &BasicMeasure::SetEnglishBaseType,
     "Attempt to create Measure %s with multiple english base Types",
     "Attempt to create Measure %s with no english base Type"},
    {MicroScaleBase, &BasicMeasure::SetMicroScaleBaseType,
     "Attempt to create Measure %s with multiple micro scale base Types",
     "Attempt to create Measure %s with no micro scale base Type"},
    {MetricSystemDefault, &BasicMeasure::SetMetricSystemDefaultType,
     "Attempt to create Measure %s with multiple metric default Types",
     "Attempt to create Measure %s with no default metric Type"},
    {EnglishSystemDefault, &BasicMeasure::SetEnglishSystemDefaultType,
     "Attempt to create Measure %s with multiple english default Types",
     "Attempt to create Measure %s with no defaut english Type"},
    {MicroScaleSystemDefault, &BasicMeasure::SetMicroScaleSystemDefaultType,
     "Attempt to create Measure %s with multiple micro scale default Types",
     "Attempt to create Measure %s with no default micro scale Type"},
}};

// Upper-cased symbols that stand for two units, such as mg and Mg.
constexpr std::array<std::string_view, 8> kCaseSensitiveSymbols = {
    "T", "G", "MG", "MW", "MOHM", "MICRON", "MICRON/RAD", "MN"};

// Null until CreateSystemMeasuresAndTypes sets it. Its bytes are saved for undo before that, so it
// can become null again.
SystemRootObject* g_rootObject = nullptr;

[[noreturn]] void RaiseBadBadges(const MeasureData& row, const char* message) {
  ERROR_raise(KORV_HERE, kMissingBadgeError, message, row.m_name);
}

// `seen` gathers the flags of the types before the current one. With flags 3 and then 2, `seen` is
// 3 at the second type, 2 & 3 leaves 2, and the badge with that bit is reported.
void RefuseDuplicateBadges(const MeasureData& row) {
  std::uint32_t seen = 0;
  for (const TypeData& type : row.GetTypes()) {
    for (const Badge& badge : kBadges) {
      if ((type.m_flags & seen & badge.flag) != 0) RaiseBadBadges(row, badge.duplicate);
    }
    // Added only after the badge loop, or a type would clash with its own flags.
    seen |= type.m_flags;
  }
}

// Returns the first match, which is the sole one once RefuseDuplicateBadges has passed the row;
// null if no type has the flag.
const TypeData* FindBadge(const MeasureData& row, TypeDataFlag flag) {
  for (const TypeData& type : row.GetTypes()) {
    if ((type.m_flags & flag) != 0) return &type;
  }
  return nullptr;
}

// Expresses the types' metric conversions relative to the type that carries `baseFlag`; without
// such a type they stay plain copies. `derived` must not be the metric member itself, since the
// base would then be divided by itself midway and later types would get a changed divisor.
void DeriveConversions(MeasureData& row, TypeDataFlag baseFlag, ConversionData TypeData::*derived) {
  const TypeData* base = FindBadge(row, baseFlag);
  for (TypeData& type : row.GetTypes()) {
    type.*derived = type.m_metricConversionData;
    if (base != nullptr) type.*derived /= base->m_metricConversionData;
  }
}

// Duplicates are refused before the derivation, which would otherwise silently use the first of
// two bases. The results depend only on the row's metric data, so completing a row again gives the
// same values.
void CompleteRow(MeasureData& row) {
  row.m_dimensionsKey = DimensionsKey(row.m_dimensions);
  RefuseDuplicateBadges(row);
  DeriveConversions(row, EnglishBase, &TypeData::m_englishConversionData);
  DeriveConversions(row, SiBase, &TypeData::m_siConversionData);
  DeriveConversions(row, MicroScaleBase, &TypeData::m_microScaleConversionData);
}

// Needs a completed row. The measure enters the table last, when its types and badges are in
// place.
void CreateMeasure(QF_UNIT_MEASURE_TYPE_e qfUnitMeasureType) {
  const MeasureData& row = GetMeasureData(qfUnitMeasureType);
  Error::Assert(qfUnitMeasureType == row.GetQfUnitMeasureType(),
                "qfUnitMeasureType == measureData->GetQfUnitMeasureType()");
  SystemMeasure* measure = SystemMeasureFactory::CreateSystemMeasure(qfUnitMeasureType);
  OM_reserve_array_length(measure, BasicMeasure::m_typesAttId, row.m_typeCount);
  for (const TypeData& data : row.GetTypes()) {
    Type* type = SystemTypeFactory::CreateSystemType(g_rootObject, static_cast<short>(data.m_id));
    measure->AddType(type);
    // No early exit, as one type may carry several badges, such as a base and a default.
    for (const Badge& badge : kBadges) {
      if ((data.m_flags & badge.flag) != 0) (measure->*badge.assign)(type);
    }
  }
  for (const Badge& badge : kBadges) {
    // A row with no types has nothing that could carry a badge, so it is exempt.
    const bool required = row.m_typeCount > 0 && badge.missing != nullptr;
    if (required && FindBadge(row, badge.flag) == nullptr) RaiseBadBadges(row, badge.missing);
  }
  AddMeasureToTable(measure);
}

// Looks the measure up again by its number, so it can run only after the creation.
void CheckBaseTypesOf(QF_UNIT_MEASURE_TYPE_e type) {
  const Measure* measure = GetSystemMeasureObject(type);
  if (measure->CheckBaseTypes() != 0) {
    ERROR_raise(KORV_HERE, kInvalidMeasureError, "Base Types of Measure %s are invalid",
                measure->GetName());
  }
}

// Calls `visit` with each built-in measure from `first` on.
template <class Visit>
void ForEachMeasureFrom(QF_UNIT_MEASURE_TYPE_e first, Visit visit) {
  for (int type = first; type < QF_MEASURE_COUNT; ++type)
    visit(static_cast<QF_UNIT_MEASURE_TYPE_e>(type));
}

// Lookups that ignore case must not confuse two symbols unnoticed.
void RefuseSymbolsThatDifferOnlyInCase() {
  struct Use {
    std::string_view symbol;
    const char* measure;
  };
  std::unordered_map<UString, Use> firstUses;
  ForEachMeasureFrom(QF_MEASURE_LENGTH, [&](QF_UNIT_MEASURE_TYPE_e measure) {
    const MeasureData& row = GetMeasureData(measure);
    for (const TypeData& type : row.GetTypes()) {
      const UString upper = UString(type.m_symbol).to_upper();
      // try_emplace keeps the earliest use, so later symbols are compared with that one. "mg" and
      // "Mg" both give "MG", which is exempt; "kPa" and "KPA" would be refused. The same spelling
      // in two measures is fine.
      const Use& first = firstUses.try_emplace(upper, Use{type.m_symbol, row.m_name}).first->second;
      if (first.symbol == type.m_symbol ||
          std::ranges::count(kCaseSensitiveSymbols, upper.view()) > 0)
        continue;
      ERROR_raise(KORV_HERE, kInvalidMeasureError,
                  "Symbols of Types %s of Measure %s and %s of Measure %s are different but they "
                  "match when ignoring case. Update also dfk if for more exemptions.",
                  first.symbol, first.measure, type.m_symbol, row.m_name);
    }
  });
}

}  // namespace

IRootObject* GetUnitRoot() {
  Error::Always(g_rootObject != nullptr, "rootObject != nullptr");
  return g_rootObject;
}

void CreateSystemMeasuresAndTypes() {
  // The planned entry below relies on empty maps, so this comes before anything is created.
  ResetSystemLookupMaps();
  std::size_t typeCount = 0;
  ForEachMeasureFrom(QF_MEASURE_LENGTH, [&](QF_UNIT_MEASURE_TYPE_e type) {
    CompleteRow(GetWritableMeasureData(type));
    typeCount += GetMeasureData(type).m_typeCount;
  });
  ReserveForCatalogue(State(), kMeasureRowCount, typeCount);

  // Saved before the assignment, so that undo gets the old pointer.
  UNDO_save_bytes(&g_rootObject, sizeof g_rootObject);
  g_rootObject = SystemRootObjectFactory::CreateSystemRootObject();
  if (!Error::Assert(g_rootObject != nullptr, "rootObject != 0")) return;
  g_rootObject->SetMeasuresTable(MeasuresTableFactory::Create(g_rootObject));

  SystemState& state = State();
  state.nextPlannedRow = 0;
  state.plannedTypes = 0;
  // Ends the planned entry when the function is left, so that measures created later are not taken
  // for rows of the plan.
  const ScopeExit unplanned([&] { state.nextPlannedRow = -1; });
  // Must run in ascending order, since the plan advances row by row.
  ForEachMeasureFrom(QF_MEASURE_UNITLESS, CreateMeasure);
  ForEachMeasureFrom(QF_MEASURE_LENGTH, CheckBaseTypesOf);
  if (Error::IsChecking()) RefuseSymbolsThatDifferOnlyInCase();
}

void SetUnitModuleInitialised() { State().unitModuleInitialised = true; }

// The flag alone is not enough, because an undo may take the root away while the flag stays set.
bool IsUnitModuleInitialised() { return State().unitModuleInitialised && g_rootObject != nullptr; }

const MeasureData& GetMeasureDataOfMeasureRef(const MeasureRef& measure) {
  return GetMeasureData(measure.GetQfUnitMeasureType());
}

const TypeData& GetSystemTypeDataOfMeasureRef(const MeasureRef& measure, const int& id) {
  return GetSystemTypeData(measure.GetQfUnitMeasureType(), id);
}

}  // namespace Zanth::Part::Unit::Private
