#include "qelutils/units/enumerations.h"

#include "model/access.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

void AppendOwnMeasures(const MeasuresTable& table, const DimensionsKey& key,
                       MeasureRefVector* measures) {
  MeasureRefVector own;
  table.GetContextOnlyMeasures(&own);
  for (const MeasureRef& measure : own) {
    if (Private::Stored(measure)->GetDimensionsKey() == key) measures->push_back(measure);
  }
}

}  // namespace

void GetMeasures(const OM::MethodicObject* context, const Dimensions& dimensions,
                 MeasureRefVector* measures) {
  Private::GetSystemMeasuresWithDimensions(dimensions, measures);
  if (!Error::Always(context != nullptr && context->GetUnitRoot() != nullptr,
                     "(context != nullptr) && (context->GetUnitRoot() != nullptr)")) {
    return;
  }
  if (const MeasuresTable* table = Private::PartMeasuresOf(context)) {
    AppendOwnMeasures(*table, DimensionsKey(dimensions), measures);
  }
  for (MeasureRef& measure : *measures) measure.SetContext(context);
}

void GetMeasures(unsigned contextTag, const Dimensions& dimensions, MeasureRefVector* measures) {
  GetMeasures(Private::ContextOf(contextTag), dimensions, measures);
}

}  // namespace Zanth::Part::Unit
