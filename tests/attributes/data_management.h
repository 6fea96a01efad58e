// Managed mode against the data-management fixture, and objects that carry a type key.
#pragma once

#include <typeinfo>

#include "automation/fixture_libraries.h"
#include "fixtures/automation/dm_table.h"
#include "korv/om/registration.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/attribute_groups.h"
#include "qelutils/automation/dm_services.h"

namespace test {

/// Loads the fixture, switches managed mode on and answers the table that the services read.
inline fixture::DataManagementTable& StartDataManagement() {
  UseAutomationFixtures();
  Zanth::DataManagement::Services::ServiceFactory::Initialize(false);
  RTENV_set_qelmanager_active(true);
  return *FixtureFunction<fixture::DataManagementTable*()>("libquarnel", "QUARNEL_fixture_table")();
}

inline int TypedObjectClassId = Zanth::OM::kNoClass;

/// An object that shows its type key through the type-key holder interface.
class TypedObject : public Zanth::OM::TaggedObject, public Zanth::Attr::ITypeKeyHolder {
  KORV_OM_CLASS(TypedObject, Zanth::OM::TaggedObject);

 public:
  void* GetInterfaceByTypeInfo(const std::type_info& type) const override {
    return type == typeid(Zanth::Attr::ITypeKeyHolder)
               ? static_cast<Zanth::Attr::ITypeKeyHolder*>(const_cast<TypedObject*>(this))
               : nullptr;
  }
  void SetTypeKey(const Zanth::Attr::TypeKey& key) override { m_key = key; }
  Zanth::Attr::TypeKey GetTypeKey() override { return m_key; }

 private:
  Zanth::Attr::TypeKey m_key;
};

inline const Zanth::OM::ClassRegistrant TypedObject::kRegistrant = Zanth::OM::Register<TypedObject>(
    {.name = "Test::TypedObject", .parent = "Zanth::OM::TaggedObject"});

}  // namespace test
