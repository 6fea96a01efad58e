#include "catalogue/rows.h"
#include "catalogue/system_state.h"
#include "model/access.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit::Private {
namespace {

const SystemState& Fresh() {
  RebuildSystemLookupMaps();
  return State();
}

MeasureRef FindMeasure(const HandleMap<MeasureRef>& map, const UString& text) {
  return text.empty() ? GetSystemMeasureRef(QF_MEASURE_UNITLESS) : map.Find(text.to_upper());
}

}  // namespace

const MeasureRefVector& GetSystemMeasureRefs() { return Fresh().systemMeasureRefs; }

MeasureRef GetSystemMeasureRef(const QF_UNIT_MEASURE_TYPE_e& type) {
  const MeasureRefVector& measures = GetSystemMeasureRefs();
  const bool known = QF_is_built_in_measure(type) && type + 1 < std::ssize(measures);
  return known ? measures[type + 1] : MeasureRef();
}

Measure* GetSystemMeasureObject(const QF_UNIT_MEASURE_TYPE_e& type) {
  const Measure* measure = Stored(GetSystemMeasureRef(type));
  return IsAlive(measure) ? const_cast<Measure*>(measure) : nullptr;
}

MeasureRef GetSystemMeasureOf(const MeasureRef& measure) {
  if (!measure.IsValid()) return {};
  const Measure& object = *Stored(measure);
  if (IsSystemRoot(object.GetUnitRoot())) return measure;
  const QF_UNIT_MEASURE_TYPE_e type = object.GetQfUnitMeasureType();
  return type != QF_MEASURE_USER_DEFINED ? GetSystemMeasureRef(type)
                                         : GetSystemMeasureWithName(object.GetName());
}

void GetSystemMeasures(MeasureRefVector* measures) {
  *measures = GetSystemMeasureRefs();
  std::erase_if(*measures, [](const MeasureRef& measure) { return !measure.IsValid(); });
}

void GetSystemMeasuresWithDimensions(const Dimensions& dimensions, MeasureRefVector* measures) {
  measures->clear();
  const MeasureRefVector& refs = GetSystemMeasureRefs();
  const std::span<const MeasureRow> rows = GetMeasureRows();
  for (std::size_t i = 0; i < refs.size(); ++i) {
    // The built-in measures come first, in the order of their rows, so their dimensions can be
    // read without asking whether each object still lives. The start-up checks ask this often,
    // so they are read from the constant rows, which lie closer together than the records.
    const bool builtIn = i < rows.size();
    if (builtIn && rows[i].dimensions != dimensions) continue;
    const Measure* measure = Stored(refs[i]);
    if (IsAlive(measure) && (builtIn || measure->GetDimensions() == dimensions)) {
      measures->push_back(refs[i]);
    }
  }
}

MeasureRef GetSystemMeasureWithName(const UString& name) {
  return FindMeasure(Fresh().systemNameToMeasureMap, name);
}

MeasureRef GetSystemMeasureWithLocalizedName(const UString& name) {
  return FindMeasure(Fresh().systemLocalizedNameToMeasureMap, name);
}

MeasureRef GetSystemMeasureWithNameNoBlanksUpper(const UString& name) {
  return FindMeasure(Fresh().systemNameNoBlanksUpperToMeasureMap, name);
}

MeasureRef GetSystemMeasureWithString(const UString& text) {
  const MeasureRef named = FindMeasure(Fresh().systemNameOrLocalizedNameToMeasureMap, text);
  return named.IsValid() ? named : GetSystemMeasureWithNameNoBlanksUpper(text);
}

MeasureRef GetSystemMeasureWithDimensionsKey(const DimensionsKey& key) {
  return key.IsEmpty() ? MeasureRef() : Fresh().systemDimensionsKeyToMeasureMap.Find(key);
}

TypeRef GetSystemTypeWithString(const UString& text) {
  return Fresh().systemAnyStringToTypeMap.Find(text);
}

TypeRef GetSystemTypeWithName(const UString& name) {
  return Fresh().systemNameToTypeMap.Find(name);
}

TypeRef GetSystemTypeWithLocalizedName(const UString& name) {
  return Fresh().systemLocalizedNameToTypeMap.Find(name);
}

TypeRef GetSystemTypeWithSymbol(const UString& symbol) {
  return Fresh().systemSymbolToTypeMap.Find(symbol);
}

TypeRef GetSystemTypeWithLocalizedSymbol(const UString& symbol) {
  return Fresh().systemLocalizedSymbolToTypeMap.Find(symbol);
}

TypeRef GetSystemTypeWithNameNoBlanksUpper(const UString& name) {
  return Fresh().systemNameNoBlanksUpperToTypeMap.Find(name);
}

TypeRef GetSystemTypeWithSymbolNoBlanksUpper(const UString& symbol) {
  return Fresh().systemSymbolNoBlanksUpperToTypeMap.Find(symbol);
}

}  // namespace Zanth::Part::Unit::Private
