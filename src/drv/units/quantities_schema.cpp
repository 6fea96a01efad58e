// The persistent classes of quantities. Part files hold these names: never change one.
#include "qelutils/units/system_quantity.h"
#include "units/schema.h"

namespace Zanth::Part::Unit {

using namespace Schema;

// clang-format off
const OM::ClassRegistrant Quantity::kRegistrant = OM::Register<Quantity>({
    .name = kQuantity,
    .parent = kTaggedObject,
    .number = 2000,
    .schema = kQuantity,
    .schema_version = 1,
    .checksum = 0x02CC5D05,
});

const OM::ClassRegistrant BasicQuantity::kRegistrant = OM::Register<BasicQuantity>({
    .name = kBasicQuantity,
    .parent = kQuantity,
    .number = 10000,
    .flags = kAbstractClass,
    .schema = kBasicQuantity,
    .schema_version = 1,
    .checksum = 0xDFCDF83E,
    .attributes = {
        Attribute<&BasicQuantity::m_defaultTypeOverride>(
            "m_defaultTypeOverride", 10200, m_defaultTypeOverrideAttId,
            OM::kTwoWay | 0x400000, kType),
        Attribute<&BasicQuantity::m_dbFormatType>("m_dbFormatType", 10100, m_dbFormatTypeAttId),
    },
});

const OM::ClassRegistrant CustomQuantity::kRegistrant = OM::Register<CustomQuantity>({
    .name = kCustomQuantity,
    .parent = kBasicQuantity,
    .number = 10000,
    .schema = kCustomQuantity,
    .schema_version = 1,
    .checksum = 0xA511E688,
    .attributes = {
        Attribute<&CustomQuantity::m_name>("m_name", 10100, m_nameAttId, kText),
        Attribute<&CustomQuantity::m_localizedName>(
            "m_localizedName", 10200, m_localizedNameAttId, kText),
        Attribute<&CustomQuantity::m_description>(
            "m_description", 10300, m_descriptionAttId, kText),
        Attribute<&CustomQuantity::m_localizedDescription>(
            "m_localizedDescription", 10400, m_localizedDescriptionAttId, kText),
        Attribute<&CustomQuantity::m_abbreviation>(
            "m_abbreviation", 10500, m_abbreviationAttId, kText),
        Attribute<&CustomQuantity::m_unitRootObject>(
            "m_unitRootObject", 10600, m_unitRootObjectAttId, kUntyped),
        Attribute<&CustomQuantity::m_referencingObjectTag>(
            "m_referencingObjectTag", 10700, m_referencingObjectTagAttId,
            OM::kTwoWay | 0x400000).As(OM::AttributeType::Tag),
    },
});

const OM::ClassRegistrant SystemQuantity::kRegistrant = OM::Register<SystemQuantity>({
    .name = kSystemQuantity,
    .parent = kBasicQuantity,
    .number = Transient(3),
    .flags = OM::kTransientClass,
    .schema = kSystemQuantity,
    .schema_version = 0,
    .attributes = {
        Attribute<&SystemQuantity::m_customLocalizedName>(
            "m_customLocalizedName", Transient(1), m_customLocalizedNameAttId,
            kText | OM::kTransient),
        Attribute<&SystemQuantity::m_customLocalizedDescription>(
            "m_customLocalizedDescription", Transient(2), m_customLocalizedDescriptionAttId,
            kText | OM::kTransient),
        Attribute<&SystemQuantity::m_quantityType>(
            "m_quantityType", Transient(0), m_quantityTypeAttId, OM::kTransient),
    },
});

const OM::ClassRegistrant ProxySystemQuantity::kRegistrant = OM::Register<ProxySystemQuantity>({
    .name = kProxySystemQuantity,
    .parent = kQuantity,
    .number = 10000,
    .schema = kProxySystemQuantity,
    .schema_version = 1,
    .checksum = 0xEC65445B,
    .attributes = {
        Attribute<&ProxySystemQuantity::m_defaultTypeOverride>(
            "m_defaultTypeOverride", 10400, m_defaultTypeOverrideAttId,
            OM::kTwoWay | 0x600000, kType),
        Attribute<&ProxySystemQuantity::m_unitRootObject>(
            "m_unitRootObject", 10500, m_unitRootObjectAttId, kUntyped),
        Attribute<&ProxySystemQuantity::m_quantityType>(
            "m_quantityType", 10100, m_quantityTypeAttId),
        Attribute<&ProxySystemQuantity::m_referencingObjectTag>(
            "m_referencingObjectTag", 10200, m_referencingObjectTagAttId,
            OM::kTwoWay | 0x400000).As(OM::AttributeType::Tag),
        Attribute<&ProxySystemQuantity::m_dbFormatType>(
            "m_dbFormatType", 10300, m_dbFormatTypeAttId),
    },
});
// clang-format on

}  // namespace Zanth::Part::Unit
