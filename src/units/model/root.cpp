#include "qelutils/units/root.h"

#include <algorithm>

#include "model/objects.h"
#include "qelutils/units/catalogue.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"

namespace Zanth::Part::Unit {
namespace {

bool IsInCatalogue(const Type& type, const Measure& measure) {
  const QF_UNIT_MEASURE_TYPE_e row = measure.GetQfUnitMeasureType();
  return QF_is_built_in_measure(row) && type.GetId() >= 1 &&
         type.GetId() <= Private::GetMeasureData(row).m_typeCount;
}

bool IsUsedByAMeasure(const Type& type) {
  try {
    return std::ranges::any_of(OM_find_referencers(&type), [](const OM::Object* referencer) {
      return OM_ask_top_object(referencer)->IsOfClass(MeasureClassId);
    });
  } catch (const std::exception& caught) {
    const Error::Exception error = Error::Capture(caught);
    ERROR_severe(KORV_HERE, error.GetCode(), "%s", error.GetMessage());
  }
}

}  // namespace

// Defined here as well, so that the DLL exports it for programs that take its address.
constexpr const char* IRootObject::kInterfaceName;

UNITS_ABSTRACT(void, IRootObject, SetMeasuresTable, (MeasuresTable*))
UNITS_ABSTRACT(MeasuresTable*, IRootObject, GetMeasuresTable, () const)
UNITS_ABSTRACT(void, IRootObject, DeleteMeasuresTable, ())
UNITS_ABSTRACT(System, IRootObject, GetBaseSystem, () const)
UNITS_ABSTRACT(void, IRootObject, SetDefaultSystem, (const System&))
UNITS_ABSTRACT(System, IRootObject, GetDefaultSystem, () const)
UNITS_ABSTRACT(void, IRootObject, SetInfoUnits, (const InfoUnits&))
UNITS_ABSTRACT(InfoUnits, IRootObject, GetInfoUnits, () const)
UNITS_ABSTRACT(OM::MethodicObject*, IRootObject, GetSidContext, () const)
UNITS_ABSTRACT(int, IRootObject, GetMeasureCount, () const)
UNITS_ABSTRACT(int, IRootObject, GetQuantityCount, () const)
UNITS_ABSTRACT(void, IRootObject, SetQuantitiesTable, (QuantitiesTable*))
UNITS_ABSTRACT(QuantitiesTable*, IRootObject, GetQuantitiesTableInternal, () const)

QuantitiesTable* IRootObject::GetQuantitiesTable(bool create) {
  if (create && GetQuantitiesTableInternal() == nullptr) {
    SetQuantitiesTable(QuantitiesTableFactory::Create(this));
  }
  return GetQuantitiesTableInternal();
}

Measure* IRootObject::GetMeasureObject(const MeasureRef& measure) const {
  const MeasuresTable* table = GetMeasuresTable();
  return table != nullptr ? table->GetMeasureObject(measure) : nullptr;
}

Quantity* IRootObject::GetQuantityObject(const QuantityRef& quantity) const {
  const QuantitiesTable* table = GetQuantitiesTableInternal();
  return table != nullptr ? table->GetQuantityObject(quantity) : nullptr;
}

bool IRootObject::IsLoaded() const {
  return !OM::Object::IsOfClass(GetMeasuresTable(), OM::StubClassId);
}

void IRootObject::DeleteQuantitiesTable() {
  OM_delete_object(GetQuantitiesTableInternal());
  SetQuantitiesTable(nullptr);
}

void IRootObject::CleanUnitsTable() const {
  const MeasuresTable* table = GetMeasuresTable();
  if (table == nullptr) return;
  for (Measure* measure : table->GetMeasureObjects()) {
    for (int i = 0; i < measure->GetNumberOfTypes();) {
      Type* type = measure->GetType(i);
      if (type == nullptr || type->IsUserDefined() || IsInCatalogue(*type, *measure) ||
          IsUsedByAMeasure(*type)) {
        ++i;
      } else {
        measure->RemoveType(type);
        OM_delete_object(type);
      }
    }
  }
}

}  // namespace Zanth::Part::Unit
