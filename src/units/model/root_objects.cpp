#include "qelutils/units/root_objects.h"

#include "model/objects.h"
#include "qelutils/units/system_units.h"
#include "yoxt/preferences.h"

namespace Zanth::Part::Unit {
namespace {

// Whether an override makes its measure customized depends on the settings it is compared with.
void ForgetCustomizedMeasures(const IRootObject& root) {
  if (MeasuresTable* table = root.GetMeasuresTable()) table->ClearMaps();
}

}  // namespace

void RootObjectBase::DeleteMeasuresTable() { OM_delete_object(GetMeasuresTable()); }

int RootObjectBase::GetMeasureCount() const {
  const MeasuresTable* table = GetMeasuresTable();
  return table != nullptr ? static_cast<int>(table->GetMeasureObjects().size()) : 0;
}

int RootObjectBase::GetQuantityCount() const {
  const QuantitiesTable* table = GetQuantitiesTableInternal();
  return table != nullptr ? static_cast<int>(table->GetQuantityObjects().size()) : 0;
}

void* RootObjectBase::GetInterfaceByName(const char* name) const {
  return Private::View(name) == kInterfaceName ? GetUnitRoot()
                                               : TaggedObject::GetInterfaceByName(name);
}

void* RootObjectBase::GetInterfaceByTypeInfo(const std::type_info& type) const {
  return type == typeid(IRootObject) ? GetUnitRoot() : TaggedObject::GetInterfaceByTypeInfo(type);
}

void RootObjectBase::cascade_destroy() {
  DeleteQuantitiesTable();
  DeleteMeasuresTable();
  TaggedObject::cascade_destroy();
}

SystemRootObject* SystemRootObjectFactory::CreateSystemRootObject() {
  auto* root = OM::Create<SystemRootObject>();
  root->InitCreateSystemRootObject();
  return root;
}

void SystemRootObject::InitCreateSystemRootObject() {
  OM_create_standalone_root_object(this, "UnitSystemRootObject");
}

void SystemRootObject::SetMeasuresTable(MeasuresTable* table) {
  OM::SetReferencedObject(this, m_measuresTableAttId, table);
}

void SystemRootObject::SetQuantitiesTable(QuantitiesTable* table) {
  OM::SetReferencedObject(this, m_quantitiesTableAttId, table);
}

void SystemRootObject::SetDefaultSystem(const System&) {
  ERROR_raise(
      KORV_HERE, OM::kErrorNotAllowed,
      "Attempt to set the default system on the system root object. It is and remains metric");
}

System SystemRootObject::GetDefaultSystem() const {
  Error::Always(false, "false");
  return INVALID_UNIT_SYSTEM;
}

void SystemRootObject::SetInfoUnits(const InfoUnits&) {
  ERROR_raise(KORV_HERE, OM::kErrorNotAllowed,
              "Attempt to set the InfoUnits on the system root object.");
}

InfoUnits SystemRootObject::GetInfoUnits() const {
  ERROR_raise(KORV_HERE, OM::kErrorNotAllowed,
              "Attempt to get the InfoUnits on the system root object.");
}

RootObjectProxy* RootObjectProxyFactory::CreateRootObjectProxy(const OM::TaggedObject* objectInFile,
                                                               const System& baseSystem) {
  auto* root = OM::Create<RootObjectProxy>();
  root->InitCreateRootObjectProxy(objectInFile, baseSystem);
  return root;
}

void RootObjectProxy::InitCreateRootObjectProxy(const OM::TaggedObject* objectInFile,
                                                const System& baseSystem) {
  if (Error::Assert(objectInFile != nullptr, "objectInFile != nullptr")) {
    OM_init_tagged_object(this, objectInFile);
  }
  SetMeasuresTable(MeasuresTableFactory::Create(this));
  SetBaseSystem(baseSystem);
  SetDefaultSystem(static_cast<System>(YOXT_ask_int(Private::kDefaultUnitSystemPreference)));
  SetInfoUnits(UNSET_INFO_UNITS);
}

void RootObjectProxy::SetMeasuresTable(MeasuresTable* table) {
  OM::SetReferencedObject(this, m_persistentMeasuresTableAttId, table);
}

void RootObjectProxy::SetQuantitiesTable(QuantitiesTable* table) {
  OM::SetReferencedObject(this, m_persistentQuantitiesTableAttId, table);
}

void RootObjectProxy::SetDefaultSystem(const System& system) {
  Write(m_defaultSystem, system);
  ForgetCustomizedMeasures(*this);
}

void RootObjectProxy::SetInfoUnits(const InfoUnits& units) {
  Write(m_infoUnits, units);
  ForgetCustomizedMeasures(*this);
}

}  // namespace Zanth::Part::Unit
