// The persistent classes of measures. Part files hold these names: never change one.
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/system_measure.h"
#include "units/schema.h"

namespace Zanth::Part::Unit {

using namespace Schema;

// clang-format off
const OM::ClassRegistrant Measure::kRegistrant = OM::Register<Measure>({
    .name = kMeasure,
    .parent = kTaggedObject,
    .number = 2000,
    .schema = kMeasure,
    .schema_version = 4,
    .checksum = 0x02CC5D05,
});

const OM::ClassRegistrant BasicMeasure::kRegistrant = OM::Register<BasicMeasure>({
    .name = kBasicMeasure,
    .parent = kMeasure,
    .number = 10000,
    .flags = kAbstractClass,
    .schema = kBasicMeasure,
    .schema_version = 4,
    .checksum = 0xC8FAE02F,
    .attributes = {
        Attribute<&BasicMeasure::m_metricBaseType>(
            "m_metricBaseType", 10100, m_metricBaseTypeAttId, 0, kType),
        Attribute<&BasicMeasure::m_englishBaseType>(
            "m_englishBaseType", 10200, m_englishBaseTypeAttId, 0, kType),
        Attribute<&BasicMeasure::m_metricSystemDefaultType>(
            "m_metricSystemDefaultType", 10500, m_metricSystemDefaultTypeAttId, 0, kType),
        Attribute<&BasicMeasure::m_englishSystemDefaultType>(
            "m_englishSystemDefaultType", 10600, m_englishSystemDefaultTypeAttId, 0, kType),
        Attribute<&BasicMeasure::m_siBaseType>("m_siBaseType", 10700, m_siBaseTypeAttId, 0, kType),
        Attribute<&BasicMeasure::m_types>(
            "m_types", 10800, m_typesAttId, OM::kVariableLength, kType),
        Attribute<&BasicMeasure::m_defaultTypeOverride>(
            "m_defaultTypeOverride", 11100, m_defaultTypeOverrideAttId,
            OM::kTwoWay | 0x400000, kType),
        Attribute<&BasicMeasure::m_infoTypeOverride>(
            "m_infoTypeOverride", 11200, m_infoTypeOverrideAttId, OM::kTwoWay | 0x400000, kType),
        Attribute<&BasicMeasure::m_microScaleBaseType>(
            "m_microScaleBaseType", 11300, m_microScaleBaseTypeAttId, 0, kType),
        Attribute<&BasicMeasure::m_microScaleSystemDefaultType>(
            "m_microScaleSystemDefaultType", 11400, m_microScaleSystemDefaultTypeAttId, 0, kType),
    },
});

const OM::ClassRegistrant CustomMeasure::kRegistrant = OM::Register<CustomMeasure>({
    .name = kCustomMeasure,
    .parent = kBasicMeasure,
    .number = 10000,
    .schema = kCustomMeasure,
    .schema_version = 2,
    .checksum = 0x332258EA,
    .attributes = {
        Attribute<&CustomMeasure::m_name>("m_name", 10100, m_nameAttId, kText),
        Attribute<&CustomMeasure::m_localizedName>(
            "m_localizedName", 10200, m_localizedNameAttId, kText),
        Attribute<&CustomMeasure::m_unitRootObject>(
            "m_unitRootObject", 10300, m_unitRootObjectAttId, kUntyped),
        Attribute<&CustomMeasure::m_description>("m_description", 10600, m_descriptionAttId, kText),
        Attribute<&CustomMeasure::m_localizedDescription>(
            "m_localizedDescription", 10700, m_localizedDescriptionAttId, kText),
        Attribute<&CustomMeasure::m_dimensions>("m_dimensions", 10400, m_dimensionsAttId),
        Attribute<&CustomMeasure::m_dimensionsKey>(
            "m_dimensionsKey", Transient(0), m_dimensionsKeyAttId, OM::kTransient),
    },
});

const OM::ClassRegistrant SystemMeasure::kRegistrant = OM::Register<SystemMeasure>({
    .name = kSystemMeasure,
    .parent = kBasicMeasure,
    .number = Transient(3),
    .flags = OM::kTransientClass,
    .schema = kSystemMeasure,
    .schema_version = 0,
    .attributes = {
        Attribute<&SystemMeasure::m_customLocalizedName>(
            "m_customLocalizedName", Transient(1), m_customLocalizedNameAttId,
            kText | OM::kTransient),
        Attribute<&SystemMeasure::m_customLocalizedDescription>(
            "m_customLocalizedDescription", Transient(2), m_customLocalizedDescriptionAttId,
            kText | OM::kTransient),
        Attribute<&SystemMeasure::m_qfUnitMeasureType>(
            "m_qfUnitMeasureType", Transient(0), m_qfUnitMeasureTypeAttId, OM::kTransient),
    },
});

const OM::ClassRegistrant ProxySystemMeasure::kRegistrant = OM::Register<ProxySystemMeasure>({
    .name = kProxySystemMeasure,
    .parent = kMeasure,
    .number = 10000,
    .schema = kProxySystemMeasure,
    .schema_version = 2,
    .checksum = 0x4A33B7B6,
    .attributes = {
        Attribute<&ProxySystemMeasure::m_defaultTypeOverride>(
            "m_defaultTypeOverride", 10200, m_defaultTypeOverrideAttId,
            OM::kTwoWay | 0x600000, kType),
        Attribute<&ProxySystemMeasure::m_unitRootObject>(
            "m_unitRootObject", 10300, m_unitRootObjectAttId, kUntyped),
        Attribute<&ProxySystemMeasure::m_types>(
            "m_types", 10400, m_typesAttId, OM::kVariableLength, kType),
        Attribute<&ProxySystemMeasure::m_infoTypeOverride>(
            "m_infoTypeOverride", 10500, m_infoTypeOverrideAttId, OM::kTwoWay | 0x600000, kType),
        Attribute<&ProxySystemMeasure::m_qfUnitMeasureType>(
            "m_qfUnitMeasureType", 10100, m_qfUnitMeasureTypeAttId),
    },
});
const OM::ClassRegistrant RationalMeasure::kRegistrant = OM::Register<RationalMeasure>({
    .name = kRationalMeasure,
    .parent = kCustomMeasure,
    .number = 10000,
    .schema = kRationalMeasure,
    .schema_version = 1,
    .checksum = 0x82F914AF,
    .attributes = {
        Attribute<&RationalMeasure::m_exponents>(
            "m_exponents", 10100, m_exponentsAttId, OM::kVariableLength),
        Attribute<&RationalMeasure::m_constituentMeasures>(
            "m_constituentMeasures", 10200, m_constituentMeasuresAttId,
            0x2000000 | OM::kVariableLength, kMeasure),
        Attribute<&RationalMeasure::m_localized>(
            "m_localized", Transient(0), m_localizedAttId, OM::kTransient),
    },
});

// clang-format on

}  // namespace Zanth::Part::Unit
