#include "qelhost/parts.h"

#include "korv/error.h"
#include "korv/om/registration.h"
#include "korv/part_units.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/settings.h"
#include "qelutils/units/system_units.h"

namespace Unit = Zanth::Part::Unit;

struct Unit::Private::HostAccess {
  static void SetQuantitiesTable(IRootObject& root, QuantitiesTable* table) {
    root.SetQuantitiesTable(table);
  }
};

namespace Zanth::Host {
namespace {

void RequireUnits() {
  if (!Unit::Private::IsUnitModuleInitialised()) {
    ERROR_raise(KORV_HERE, kErrorUnitsNotStarted,
                "A part with units needs the units module: call Part::Unit::InitModule first");
  }
}

Unit::IRootObject& GiveRoot(PART_part* part, Unit::System baseSystem) {
  Unit::RootObjectProxy* root =
      Unit::RootObjectProxyFactory::CreateRootObjectProxy(part, baseSystem);
  part->SetUnitRootObject(root);
  return *root;
}

int UnitSettingsClassId = OM::kNoClass;

// What a part file holds in place of the unit root.
class UnitSettings : public OM::TaggedObject {
  KORV_OM_CLASS(UnitSettings, OM::TaggedObject);

 public:
  void TakeFrom(Unit::IRootObject& root) {
    Write(m_baseSystem, root.GetBaseSystem());
    Write(m_defaultSystem, root.GetDefaultSystem());
    Write(m_infoUnits, root.GetInfoUnits());
    OM::SetReferencedObject(this, m_measuresTableAttId, root.GetMeasuresTable());
    OM::SetReferencedObject(this, m_quantitiesTableAttId, root.GetQuantitiesTable(false));
  }

  void GiveTo(PART_part* part) const {
    Unit::IRootObject& root = GiveRoot(part, m_baseSystem);
    root.SetDefaultSystem(m_defaultSystem);
    root.SetInfoUnits(m_infoUnits);
    if (m_measuresTable) {
      root.DeleteMeasuresTable();
      root.SetMeasuresTable(m_measuresTable);
    }
    Unit::Private::HostAccess::SetQuantitiesTable(root, m_quantitiesTable);
  }

 private:
  static inline OM::AttributeId m_baseSystemAttId, m_defaultSystemAttId, m_infoUnitsAttId,
      m_measuresTableAttId, m_quantitiesTableAttId;

  Unit::System m_baseSystem{};
  Unit::System m_defaultSystem{};
  Unit::InfoUnits m_infoUnits{};
  OM::Ref<Unit::MeasuresTable> m_measuresTable;
  OM::Ref<Unit::QuantitiesTable> m_quantitiesTable;
};

// clang-format off
const OM::ClassRegistrant UnitSettings::kRegistrant = OM::Register<UnitSettings>({
    .name = "Zanth::Host::UnitSettings",
    .parent = "Zanth::OM::TaggedObject",
    .attributes = {
        OM::Attribute<&UnitSettings::m_baseSystem>("m_baseSystem", 1, m_baseSystemAttId),
        OM::Attribute<&UnitSettings::m_defaultSystem>("m_defaultSystem", 2, m_defaultSystemAttId),
        OM::Attribute<&UnitSettings::m_infoUnits>("m_infoUnits", 3, m_infoUnitsAttId),
        OM::Attribute<&UnitSettings::m_measuresTable>("m_measuresTable", 4, m_measuresTableAttId),
        OM::Attribute<&UnitSettings::m_quantitiesTable>(
            "m_quantitiesTable", 5, m_quantitiesTableAttId),
    },
});
// clang-format on

void StoreSettings(PART_part* part) {
  Unit::IRootObject* root = part->GetUnitRoot();
  if (root == nullptr) return;
  auto* settings = OM::Cast<UnitSettings>(part->GetUnitSettings());
  if (settings == nullptr) {
    settings = OM::Create<UnitSettings>();
    OM_init_tagged_object(settings, part);
    part->SetUnitSettings(settings);
  }
  settings->TakeFrom(*root);
}

void RestoreRoot(PART_part* part) {
  const auto* settings = OM::Cast<UnitSettings>(part->GetUnitSettings());
  if (settings == nullptr) return;
  RequireUnits();
  settings->GiveTo(part);
}

// Tells the procedural layer the units of a part.
struct ParameterAccess final : Part::IParameterAccess {
  PART_units GetPartUnits(unsigned part) const override {
    const OM::TaggedObject* object = OM::TagToTypedPointer(part);
    const Unit::IRootObject* root = object != nullptr ? object->GetUnitRoot() : nullptr;
    return root != nullptr ? Unit::UnitSystemToPartUnits(root->GetBaseSystem()) : PART_UNITS_OTHER;
  }
};

bool Install() {
  static const ParameterAccess access;
  Part::IParameterAccess::SetPartParameterAccess(&access);
  PART_add_hooks({.before_save = StoreSettings, .after_read = RestoreRoot});
  return true;
}

[[maybe_unused]] const bool kInstalled = Install();

}  // namespace

PART_part* CreatePart(Unit::System baseSystem) {
  RequireUnits();
  PART_part* part = PART_create();
  GiveRoot(part, baseSystem);
  return part;
}

}  // namespace Zanth::Host
