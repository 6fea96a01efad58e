#include "model/objects.h"

#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/system_measure.h"

namespace Zanth::Part::Unit::Private {

const OM::MethodicObject* OwnerIn(const OM::MethodicObject* context) {
  const IRootObject* root = context != nullptr ? context->GetUnitRoot() : nullptr;
  if (root == nullptr) {
    ERROR_raise(KORV_HERE, kInvalidUnitContextError,
                "Attempt to create a unit object in an invalid context");
  }
  return root->GetBaseOMObject();
}

const OM::MethodicObject* JoinContext(OM::TaggedObject* object, const OM::MethodicObject* context) {
  const OM::MethodicObject* owner = OwnerIn(context);
  OM_assert_ptr_class(owner, OM::TaggedObjectClassId);
  OM_init_tagged_object(object, owner);
  return owner;
}

IRootObject* RootThrough(const OM::MethodicObject& object,
                         const OM::Ref<OM::MethodicObject>& reference,
                         const OM::AttributeId& attribute) {
  if (IRootObject* known = AsRoot(reference)) return known;
  IRootObject* root = object.OM::MethodicObject::GetUnitRoot();
  if (root != nullptr) {
    OM::SetReferencedObject(const_cast<OM::MethodicObject*>(&object), attribute,
                            root->GetBaseOMObject());
  }
  return root;
}

bool AssertIsCopyIntoPart(const OM::MethodicObject* context, const char* condition,
                          std::source_location where) {
  return Error::Always(!IsSystemRoot(OwnerIn(context)->GetUnitRoot()), condition, where);
}

bool AssertTakesLocalizedTexts(const Type& type, std::source_location where) {
  return Error::Always(IsSystemRoot(type.GetUnitRoot()), "GetUnitRoot() == Private::GetUnitRoot()",
                       where);
}

void ClearTableMaps(const Measure& measure) {
  const IRootObject* root = measure.GetUnitRoot();
  MeasuresTable* table = root != nullptr ? root->GetMeasuresTable() : nullptr;
  if (table != nullptr) table->ClearMaps();
}

void TypeAdded(Measure& measure) {
  const IRootObject* root = measure.GetUnitRoot();
  MeasuresTable* table = root != nullptr ? root->GetMeasuresTable() : nullptr;
  if (table != nullptr) table->TypeAdded(&measure);
}

void ClearTableMaps(const Quantity& quantity) {
  IRootObject* root = quantity.GetUnitRoot();
  QuantitiesTable* table = root != nullptr ? root->GetQuantitiesTable(false) : nullptr;
  if (table != nullptr) table->ClearMaps();
}

bool HasTexts(const Measure& measure) {
  return !measure.IsOfClass(ProxySystemMeasureClassId) ||
         QF_is_built_in_measure(measure.GetQfUnitMeasureType());
}

}  // namespace Zanth::Part::Unit::Private
