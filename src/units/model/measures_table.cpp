#include "qelutils/units/measures_table.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "model/table_indexes.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/properties.h"

namespace Zanth::Part::Unit {
namespace {

using Private::Stored;
using Private::TextOf;

bool IsContextOnly(const Measure& measure) {
  constexpr const OM::MethodicObject* kNoContext = nullptr;
  return measure.GetQfUnitMeasureType() == QF_MEASURE_USER_DEFINED ||
         !GetMeasure(kNoContext, measure.GetName()).IsValid();
}

bool IsCustomized(const Measure& measure) { return measure.IsCustomized(); }

int DimensionsKeyOf(const Measure& measure) {
  return DimensionsKey(measure.GetDimensions()).ToInt();
}

void DeleteTypesOf(Measure& measure) {
  // A damaged file may hold a bare Measure, which has no list, and its part must still close.
  if (measure.GetClassId() == MeasureClassId) return;
  measure.SetDefaultTypeOverride(nullptr);
  measure.SetInfoTypeOverride(nullptr);
  const std::vector<Type*> types = Private::TypesOf(measure);
  for (auto type = types.rbegin(); type != types.rend(); ++type) OM_delete_object(*type);
}

}  // namespace

struct QELUTILS_PRIVATE MeasuresTable::Indexes {
  using Table = MeasuresTable;
  using MeasureSet = Private::Subset<Table, Measure>;
  using MeasuresByKey = Private::KeyIndex<Table, Measure, OM_int_object_map, int>;
  using MeasuresByText = Private::KeyIndex<Table, Measure, OM_string_object_map>;
  using TypesByText = Private::KeyIndex<Table, Type, StringToTypeMap>;

  static constexpr auto kMeasures = &Table::GetMeasureObjects;
  static constexpr auto kTypes = &Table::GetTypeObjects;

  static constexpr MeasureSet kContextOnly = {
      {&Table::m_contextOnlyMeasuresSet, m_contextOnlyMeasuresSetAttId}, kMeasures, IsContextOnly};
  static constexpr MeasureSet kCustomized = {
      {&Table::m_customizedMeasuresSet, m_customizedMeasuresSetAttId}, kMeasures, IsCustomized};
  static constexpr MeasuresByKey kDimensions = {
      {&Table::m_dimensionsKeyToMeasureMap, m_dimensionsKeyToMeasureMapAttId},
      kMeasures,
      DimensionsKeyOf};

  static constexpr MeasuresByText kName = {
      {&Table::m_nameToMeasureMap, m_nameToMeasureMapAttId}, kMeasures, TextOf<&Measure::GetName>};
  static constexpr MeasuresByText kLocalizedName = {
      {&Table::m_localizedNameToMeasureMap, m_localizedNameToMeasureMapAttId},
      kMeasures,
      TextOf<&Measure::GetLocalizedName>};
  static constexpr MeasuresByText kNameNoBlanks = {
      {&Table::m_nameNoBlanksToMeasureMap, m_nameNoBlanksToMeasureMapAttId},
      kMeasures,
      TextOf<&Measure::GetNameNoBlanks>};
  static constexpr MeasuresByText kNameNoBlanksUpper = {
      {&Table::m_nameNoBlanksUpperToMeasureMap, m_nameNoBlanksUpperToMeasureMapAttId},
      kMeasures,
      TextOf<&Measure::GetNameNoBlanksUpper>};
  static constexpr std::array kMeasureMaps = {&kName, &kLocalizedName, &kNameNoBlanks,
                                              &kNameNoBlanksUpper};

  static constexpr TypesByText kTypeName = {
      {&Table::m_nameToTypeMap, m_nameToTypeMapAttId}, kTypes, TextOf<&Type::GetName>};
  static constexpr TypesByText kTypeLocalizedName = {
      {&Table::m_localizedNameToTypeMap, m_localizedNameToTypeMapAttId},
      kTypes,
      TextOf<&Type::GetLocalizedName>};
  static constexpr TypesByText kSymbol = {
      {&Table::m_symbolToTypeMap, m_symbolToTypeMapAttId}, kTypes, TextOf<&Type::GetSymbol>};
  static constexpr TypesByText kLocalizedSymbol = {
      {&Table::m_localizedSymbolToTypeMap, m_localizedSymbolToTypeMapAttId},
      kTypes,
      TextOf<&Type::GetLocalizedSymbol>};
  static constexpr TypesByText kTypeNameNoBlanksUpper = {
      {&Table::m_nameNoBlanksUpperToTypeMap, m_nameNoBlanksUpperToTypeMapAttId},
      kTypes,
      TextOf<&Type::GetNameNoBlanksUpper>};
  static constexpr TypesByText kSymbolNoBlanksUpper = {
      {&Table::m_symbolNoBlanskUpperToTypeMap, m_symbolNoBlanskUpperToTypeMapAttId},
      kTypes,
      TextOf<&Type::GetSymbolNoBlanksUpper>};
  static constexpr std::array kTypeMaps = {
      &kTypeName,        &kTypeLocalizedName,     &kSymbol,
      &kLocalizedSymbol, &kTypeNameNoBlanksUpper, &kSymbolNoBlanksUpper};

  static MeasureRef EquivalentIn(const MeasureSet& subset, const Table& table,
                                 const MeasureRef& measure) {
    if (!measure.IsValid()) return {};
    if (Private::IsSystemRoot(table.GetUnitRoot())) {
      ERROR_raise(KORV_HERE, kInvalidUnitContextError,
                  "Attempt to get equivalent customized Measure to %s in system context",
                  GetName(measure));
    }
    if (subset.Of(table).empty()) return {};
    const MeasureRef found = table.GetEquivalentMeasure(measure);
    return found.IsValid() && subset.Of(table).contains(Stored(found)) ? found : MeasureRef();
  }
};

MeasuresTable* MeasuresTableFactory::Create(IRootObject* root) {
  auto* table =
      Private::CreateFor<MeasuresTable>(root != nullptr ? root->GetBaseOMObject() : nullptr);
  table->InitCreate(root);
  return table;
}

void MeasuresTable::InitCreate(IRootObject* root) {
  OM::SetReferencedObject(this, m_unitRootObjectAttId,
                          Private::JoinContext(this, root->GetBaseOMObject()));
}

IRootObject* MeasuresTable::GetUnitRootObject() const { return Private::AsRoot(m_unitRootObject); }

IRootObject* MeasuresTable::GetUnitRoot() const {
  return Private::RootThrough(*this, m_unitRootObject, m_unitRootObjectAttId);
}

std::vector<Measure*> MeasuresTable::GetMeasureObjects() const {
  return Private::EntriesOf(*this, measuresAttId, m_measures);
}

std::vector<Type*> MeasuresTable::GetTypeObjects() const {
  std::vector<Type*> types;
  for (const Measure* measure : GetMeasureObjects()) {
    for (Type* type : Private::TypesOf(*measure)) types.push_back(type);
  }
  return types;
}

void MeasuresTable::AddMeasureObject(Measure* measure) {
  if (measure == nullptr) return;
  OM::AppendElement(this, measuresAttId, measure);
  if (Indexes::kCustomized.Awaits(*this, *measure)) AddCustomizedMeasure(measure);
  if (Indexes::kContextOnly.Awaits(*this, *measure)) AddContextOnlyMeasure(measure);
  Indexes::kDimensions.Append(*this, measure);
  for (const auto* index : Indexes::kMeasureMaps) index->Append(*this, measure);
  // The types are gathered only for an index of types that is built, which at the start of the
  // module, where every built-in measure comes here, none is.
  const bool typesIndexed = std::ranges::any_of(
      Indexes::kTypeMaps, [&](const auto* index) { return index->IfBuilt(*this) != nullptr; });
  if (!typesIndexed) return;
  for (Type* type : Private::TypesOf(*measure)) {
    for (const auto* index : Indexes::kTypeMaps) index->Append(*this, type);
  }
}

void MeasuresTable::RemoveMeasureObject(Measure* measure) {
  if (!Private::RemoveFirst(this, measuresAttId, m_measures, measure)) return;
  if (m_measures.IndexOf(measure) < 0) {
    RemoveCustomizedMeasure(measure);
    RemoveContextOnlyMeasure(measure);
  }
  // Any of its keys may now belong to a later measure or type.
  DeleteKeyedMaps();
}

void MeasuresTable::ClearMaps() {
  Indexes::kContextOnly.Delete(*this);
  Indexes::kCustomized.Delete(*this);
  DeleteKeyedMaps();
}

void MeasuresTable::DeleteKeyedMaps() {
  Indexes::kDimensions.Delete(*this);
  for (const auto* index : Indexes::kMeasureMaps) index->Delete(*this);
  for (const auto* index : Indexes::kTypeMaps) index->Delete(*this);
}

void MeasuresTable::TypeAdded(Measure* measure) {
  // The measure keys and the context-only set come from the measures alone; whether a measure is
  // customized comes from its own types, so no other measure needs to be looked at again.
  for (const auto* index : Indexes::kTypeMaps) index->Delete(*this);
  if (m_customizedMeasuresSet && m_measures.IndexOf(measure) >= 0) {
    UpdateCustomizedMeasuresSet(measure);
  }
}

void MeasuresTable::UpdateCustomizedMeasuresSet(Measure* measure) {
  if (measure == nullptr) return;
  if (!measure->IsCustomized()) {
    RemoveCustomizedMeasure(measure);
  } else if (!IsCustomizedMeasure(measure)) {
    AddCustomizedMeasure(measure);
  }
}

void MeasuresTable::AddContextOnlyMeasure(Measure* measure) {
  Indexes::kContextOnly.Of(*this).insert(measure);
}

void MeasuresTable::AddCustomizedMeasure(Measure* measure) {
  Indexes::kCustomized.Of(*this).insert(measure);
}

void MeasuresTable::RemoveContextOnlyMeasure(Measure* measure) {
  if (m_contextOnlyMeasuresSet) m_contextOnlyMeasuresSet->remove(measure);
}

void MeasuresTable::RemoveCustomizedMeasure(Measure* measure) {
  if (m_customizedMeasuresSet) m_customizedMeasuresSet->remove(measure);
}

bool MeasuresTable::IsContextOnlyMeasure(const Measure* measure) const {
  return Indexes::kContextOnly.Of(*this).contains(measure);
}

bool MeasuresTable::IsCustomizedMeasure(const Measure* measure) const {
  return Indexes::kCustomized.Of(*this).contains(measure);
}

MeasureRef MeasuresTable::HandleOf(const Measure* measure) const {
  return measure != nullptr ? MeasureRef(this, measure) : MeasureRef();
}

MeasureRef MeasuresTable::IfContextOnly(const MeasureRef& measure) const {
  return measure.IsValid() && IsContextOnlyMeasure(Stored(measure)) ? measure : MeasureRef();
}

MeasureRef MeasuresTable::GetMeasureWithName(const UString& name) const {
  return HandleOf(Indexes::kName.Find(*this, name));
}

MeasureRef MeasuresTable::GetMeasureWithLocalizedName(const UString& name) const {
  return HandleOf(Indexes::kLocalizedName.Find(*this, name));
}

MeasureRef MeasuresTable::GetMeasureWithNameNoBlanks(const UString& name) const {
  return HandleOf(Indexes::kNameNoBlanks.Find(*this, name));
}

MeasureRef MeasuresTable::GetMeasureWithNameNoBlanksUpper(const UString& name) const {
  return HandleOf(Indexes::kNameNoBlanksUpper.Find(*this, name));
}

MeasureRef MeasuresTable::GetMeasureWithString(const UString& text) const {
  for (const auto* index : Indexes::kMeasureMaps) {
    if (const Measure* measure = index->Find(*this, text)) return HandleOf(measure);
  }
  return {};
}

MeasureRef MeasuresTable::GetMeasureWithDimensionsKey(const DimensionsKey& key) const {
  return key.IsEmpty() ? MeasureRef() : HandleOf(Indexes::kDimensions.Find(*this, key.ToInt()));
}

MeasureRef MeasuresTable::GetMeasureWithQfUnitMeasureType(
    const QF_UNIT_MEASURE_TYPE_e& type) const {
  for (const Measure* measure : GetMeasureObjects()) {
    if (measure->GetQfUnitMeasureType() == type) return HandleOf(measure);
  }
  return {};
}

MeasureRef MeasuresTable::GetEquivalentMeasure(const MeasureRef& measure) const {
  return GetMeasureWithName(GetName(measure));
}

Measure* MeasuresTable::GetMeasureObject(const MeasureRef& measure) const {
  Measure* found = Indexes::kName.Find(*this, GetNameChars(measure));
  if (found != nullptr) {
    Error::Assert(GetDimensions(found) == GetDimensions(measure),
                  "GetDimensions(foundMeasure) == GetDimensions(measureRef)");
  }
  return found;
}

MeasureRef MeasuresTable::GetContextOnlyMeasureWithName(const UString& name) const {
  return IfContextOnly(GetMeasureWithName(name));
}

MeasureRef MeasuresTable::GetContextOnlyMeasureWithLocalizedName(const UString& name) const {
  return IfContextOnly(GetMeasureWithLocalizedName(name));
}

MeasureRef MeasuresTable::GetContextOnlyMeasureWithNameNoBlanks(const UString& name) const {
  return IfContextOnly(GetMeasureWithNameNoBlanks(name));
}

MeasureRef MeasuresTable::GetContextOnlyMeasureWithNameNoBlanksUpper(const UString& name) const {
  return IfContextOnly(GetMeasureWithNameNoBlanksUpper(name));
}

MeasureRef MeasuresTable::GetContextOnlyMeasureWithString(const UString& text) const {
  return IfContextOnly(GetMeasureWithString(text));
}

MeasureRef MeasuresTable::GetContextOnlyMeasureWithDimensionsKey(const DimensionsKey& key) const {
  return IfContextOnly(GetMeasureWithDimensionsKey(key));
}

MeasureRef MeasuresTable::GetEquivalentCustomizedMeasure(const MeasureRef& measure) const {
  return Indexes::EquivalentIn(Indexes::kCustomized, *this, measure);
}

MeasureRef MeasuresTable::GetEquivalentContextOnlyMeasure(const MeasureRef& measure) const {
  return Indexes::EquivalentIn(Indexes::kContextOnly, *this, measure);
}

void MeasuresTable::GetContextOnlyMeasures(MeasureRefVector* measures) const {
  Indexes::kContextOnly.AppendHandles(*this, measures);
}

void MeasuresTable::GetCustomizedMeasures(MeasureRefVector* measures) const {
  Indexes::kCustomized.AppendHandles(*this, measures);
}

TypeRef MeasuresTable::GetTypeWithName(const UString& name) const {
  return TypeRef(this, Indexes::kTypeName.Find(*this, name));
}

TypeRef MeasuresTable::GetTypeWithLocalizedName(const UString& name) const {
  return TypeRef(this, Indexes::kTypeLocalizedName.Find(*this, name));
}

TypeRef MeasuresTable::GetTypeWithSymbol(const UString& symbol) const {
  return TypeRef(this, Indexes::kSymbol.Find(*this, symbol));
}

TypeRef MeasuresTable::GetTypeWithLocalizedSymbol(const UString& symbol) const {
  return TypeRef(this, Indexes::kLocalizedSymbol.Find(*this, symbol));
}

TypeRef MeasuresTable::GetTypeWithNameNoBlanksUpper(const UString& name) const {
  return TypeRef(this, Indexes::kTypeNameNoBlanksUpper.Find(*this, name));
}

TypeRef MeasuresTable::GetTypeWithSymbolNoBlanksUpper(const UString& symbol) const {
  return TypeRef(this, Indexes::kSymbolNoBlanksUpper.Find(*this, symbol));
}

void MeasuresTable::cascade_destroy() {
  for (int i = m_measures.size() - 1; i >= 0; --i) {
    Measure* measure = m_measures[i];
    if (measure == nullptr) continue;
    DeleteTypesOf(*measure);
    OM::SetElement(this, measuresAttId, i, nullptr);
    OM_delete_object(measure);
  }
  ClearMaps();
  BASE_CLASS::cascade_destroy();
}

void MeasuresTable::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  std::unordered_set<int> types;
  std::unordered_set<UString> names;
  std::unordered_set<UString> localizedNames;
  for (const Measure* measure : GetMeasureObjects()) {
    const QF_UNIT_MEASURE_TYPE_e type = measure->GetQfUnitMeasureType();
    if (type != QF_MEASURE_USER_DEFINED && !types.insert(type).second) {
      Private::ReportDamage(control, this, "measures table %p has duplicate measure id %d", this,
                            type);
    }
    if (!Private::HasTexts(*measure)) continue;
    if (!names.insert(measure->GetName()).second) {
      Private::ReportDamage(control, this, "measures table %p has duplicate measure name %s", this,
                            measure->GetName());
    }
    if (!localizedNames.insert(measure->GetLocalizedName()).second) {
      Private::ReportDamage(control, this,
                            "measures table %p has duplicate localized measure name %s", this,
                            measure->GetLocalizedName());
    }
  }
}

}  // namespace Zanth::Part::Unit
