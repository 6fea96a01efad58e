// The persistent classes of the units model, each registered in the alphabetical order of the
// class names, so that they take their class numbers in that order. Part files hold these names:
// never change one.
#include "units/schema.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/old_type.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/root_objects.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_quantity.h"
#include "qelutils/units/system_type.h"

namespace Zanth::Part::Unit {

using namespace Schema;

// clang-format off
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

const OM::ClassRegistrant CustomType::kRegistrant = OM::Register<CustomType>({
    .name = kCustomType,
    .parent = kType,
    .number = 10000,
    .schema = kCustomType,
    .schema_version = 3,
    .checksum = 0xF64E5B64,
    .attributes = {
        Attribute<&CustomType::m_metricConversionFactor>(
            "m_metricConversionFactor", 10400, m_metricConversionFactorAttId),
        Attribute<&CustomType::m_metricConversionAddend>(
            "m_metricConversionAddend", 10500, m_metricConversionAddendAttId),
        Attribute<&CustomType::m_siConversionFactor>(
            "m_siConversionFactor", 11400, m_siConversionFactorAttId),
        Attribute<&CustomType::m_siConversionAddend>(
            "m_siConversionAddend", 11500, m_siConversionAddendAttId),
        Attribute<&CustomType::m_englishConversionFactor>(
            "m_englishConversionFactor", Transient(0), m_englishConversionFactorAttId,
            OM::kTransient),
        Attribute<&CustomType::m_englishConversionAddend>(
            "m_englishConversionAddend", Transient(1), m_englishConversionAddendAttId,
            OM::kTransient),
        Attribute<&CustomType::m_name>("m_name", 10100, m_nameAttId, kText),
        Attribute<&CustomType::m_symbol>("m_symbol", 10200, m_symbolAttId, kText),
        Attribute<&CustomType::m_description>("m_description", 10300, m_descriptionAttId, kText),
        Attribute<&CustomType::m_measure>("m_measure", 10900, m_measureAttId, kUntyped),
        Attribute<&CustomType::m_customLocalizedName>(
            "m_customLocalizedName", 11100, m_customLocalizedNameAttId, kText),
        Attribute<&CustomType::m_customLocalizedSymbol>(
            "m_customLocalizedSymbol", 11200, m_customLocalizedSymbolAttId, kText),
        Attribute<&CustomType::m_customLocalizedDescription>(
            "m_customLocalizedDescription", 11300, m_customLocalizedDescriptionAttId, kText),
        Attribute<&CustomType::m_metric>("m_metric", 10700, m_metricAttId),
        Attribute<&CustomType::m_english>("m_english", 10800, m_englishAttId),
        Attribute<&CustomType::m_si>("m_si", 11600, m_siAttId),
    },
});

const OM::ClassRegistrant Measure::kRegistrant = OM::Register<Measure>({
    .name = kMeasure,
    .parent = kTaggedObject,
    .number = 2000,
    .schema = kMeasure,
    .schema_version = 4,
    .checksum = 0x02CC5D05,
});

const OM::ClassRegistrant MeasuresTable::kRegistrant = OM::Register<MeasuresTable>({
    .name = kMeasuresTable,
    .aliases = {"UNIT_measures_table", "Zanth::UNIT_measures_table"},
    .parent = kTaggedObject,
    .number = 1000,
    .schema = kMeasuresTable,
    .schema_aliases = {"Zanth::unit", "unit"},
    .schema_version = 1,
    .checksum = 0xF2E8E915,
    .attributes = {
        Attribute<&MeasuresTable::m_measures>(
            "measures", 1010, measuresAttId,
            OM::kVariableLength | OM::kTwoWay | 0xa600000, kMeasure),
        Attribute<&MeasuresTable::m_unitRootObject>(
            "m_unitRootObject", Transient(0), m_unitRootObjectAttId, OM::kTransient | kUntyped),
        Attribute<&MeasuresTable::m_contextOnlyMeasuresSet>(
            "m_contextOnlyMeasuresSet", Transient(1), m_contextOnlyMeasuresSetAttId,
            OM::kTransient, kHashSet),
        Attribute<&MeasuresTable::m_customizedMeasuresSet>(
            "m_customizedMeasuresSet", Transient(2), m_customizedMeasuresSetAttId,
            OM::kTransient, kHashSet),
        Attribute<&MeasuresTable::m_dimensionsKeyToMeasureMap>(
            "m_dimensionsKeyToMeasureMap", Transient(3), m_dimensionsKeyToMeasureMapAttId,
            OM::kTransient, kIntMap),
        Attribute<&MeasuresTable::m_nameToMeasureMap>(
            "m_nameToMeasureMap", Transient(4), m_nameToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_localizedNameToMeasureMap>(
            "m_localizedNameToMeasureMap", Transient(5), m_localizedNameToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_nameNoBlanksToMeasureMap>(
            "m_nameNoBlanksToMeasureMap", Transient(6), m_nameNoBlanksToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_nameNoBlanksUpperToMeasureMap>(
            "m_nameNoBlanksUpperToMeasureMap", Transient(7), m_nameNoBlanksUpperToMeasureMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&MeasuresTable::m_nameToTypeMap>(
            "m_nameToTypeMap", Transient(8), m_nameToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_localizedNameToTypeMap>(
            "m_localizedNameToTypeMap", Transient(9), m_localizedNameToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_symbolToTypeMap>(
            "m_symbolToTypeMap", Transient(10), m_symbolToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_localizedSymbolToTypeMap>(
            "m_localizedSymbolToTypeMap", Transient(11), m_localizedSymbolToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_nameNoBlanksUpperToTypeMap>(
            "m_nameNoBlanksUpperToTypeMap", Transient(12), m_nameNoBlanksUpperToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
        Attribute<&MeasuresTable::m_symbolNoBlanskUpperToTypeMap>(
            "m_symbolNoBlanskUpperToTypeMap", Transient(13), m_symbolNoBlanskUpperToTypeMapAttId,
            OM::kTransient, kStringToTypeMap),
    },
});


// The unit types of earlier versions, with the numbers of that time. Their texts and data are
// optional values.
constexpr std::uint32_t kOptionalValuesNumber = 0xC0000000 | 3000;
constexpr std::uint32_t kLegacyText = kText | 0x4000000 | OM::kOptional;
const OM::ClassRegistrant OldType::kRegistrant = OM::Register<OldType>({
    .name = kOldType,
    .parent = kType,
    .number = 3000,
    .schema = kOldType,
    .schema_version = 2,
    .checksum = 0x417A3FE5,
    .attributes = {
        Attribute<&OldType::m_unitRootObject>(
            "m_unitRootObject", 3200, m_unitRootObjectAttId, kUntyped),
        Attribute<&OldType::m_measure>("m_measure", 3320, m_measureAttId, kUntyped),
        Attribute<&OldType::om_opt_att_values>(
            "om_opt_att_values", kOptionalValuesNumber, om_opt_att_valuesAttId, OM::kOwned,
            kOptionalValues),
        Attribute<&OldType::m_qfUnitMeasureType>(
            "m_qfUnitMeasureType", 3010, m_qfUnitMeasureTypeAttId),
        Attribute<&OldType::m_unitId>("unit_id", 3100, unit_idAttId),
        Attribute<&OldType::m_userDefined>("user_defined", 3090, user_definedAttId),
        Attribute<&OldType::m_metric>("m_metric", 3300, m_metricAttId),
        Attribute<&OldType::m_english>("m_english", 3310, m_englishAttId),
        Attribute<&OldType::m_si>("m_si", 3350, m_siAttId),
        OM::OptionalAttribute<OM::Utf8String>("name", 3020, nameAttId, kText),
        OM::OptionalAttribute<OM::Utf8String>("text_name", 3021, text_nameAttId, kLegacyText),
        OM::OptionalAttribute<OM::Utf8String>("display_name", 3030, display_nameAttId, kText),
        OM::OptionalAttribute<OM::Utf8String>(
            "text_display_name", 3031, text_display_nameAttId, kLegacyText),
        OM::OptionalAttribute<OM::Utf8String>("description", 3040, descriptionAttId, kText),
        OM::OptionalAttribute<OM::Utf8String>(
            "text_description", 3041, text_descriptionAttId, kLegacyText),
        OM::OptionalAttribute<double>("mt_mult_conv_factor", 3050, mt_mult_conv_factorAttId),
        OM::OptionalAttribute<double>("mt_add_conv_factor", 3060, mt_add_conv_factorAttId),
        OM::OptionalAttribute<double>("en_mult_conv_factor", 3070, en_mult_conv_factorAttId),
        OM::OptionalAttribute<double>("en_add_conv_factor", 3080, en_add_conv_factorAttId),
        OM::OptionalAttribute<double>(
            "siMetricConversionFactor", 3330, siMetricConversionFactorAttId),
        OM::OptionalAttribute<double>(
            "siMetricConversionAddend", 3340, siMetricConversionAddendAttId),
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

const OM::ClassRegistrant QuantitiesTable::kRegistrant = OM::Register<QuantitiesTable>({
    .name = kQuantitiesTable,
    .parent = kTaggedObject,
    .number = 1000,
    .schema = kQuantitiesTable,
    .schema_version = 1,
    .checksum = 0xF2E8E915,
    .attributes = {
        Attribute<&QuantitiesTable::m_quantities>(
            "m_quantities", 1010, m_quantitiesAttId,
            OM::kVariableLength | OM::kTwoWay | 0x2600000, kQuantity),
        Attribute<&QuantitiesTable::m_unitRootObject>(
            "m_unitRootObject", Transient(0), m_unitRootObjectAttId, OM::kTransient | kUntyped),
        Attribute<&QuantitiesTable::m_contextOnlyQuantitySet>(
            "m_contextOnlyQuantitySet", Transient(1), m_contextOnlyQuantitySetAttId,
            OM::kTransient, kHashSet),
        Attribute<&QuantitiesTable::m_customizedQuantitySet>(
            "m_customizedQuantitySet", Transient(2), m_customizedQuantitySetAttId,
            OM::kTransient, kHashSet),
        Attribute<&QuantitiesTable::m_nameToQuantityMap>(
            "m_nameToQuantityMap", Transient(3), m_nameToQuantityMapAttId,
            OM::kTransient, kStringMap),
        Attribute<&QuantitiesTable::m_localizedNameToQuantityMap>(
            "m_localizedNameToQuantityMap", Transient(4), m_localizedNameToQuantityMapAttId,
            OM::kTransient, kStringMap),
    },
});

const OM::ClassRegistrant Quantity::kRegistrant = OM::Register<Quantity>({
    .name = kQuantity,
    .parent = kTaggedObject,
    .number = 2000,
    .schema = kQuantity,
    .schema_version = 1,
    .checksum = 0x02CC5D05,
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

const OM::ClassRegistrant RationalType::kRegistrant = OM::Register<RationalType>({
    .name = kRationalType,
    .parent = kCustomType,
    .number = 10000,
    .schema = kRationalType,
    .schema_version = 1,
    .checksum = 0x82F914AF,
    .attributes = {
        Attribute<&RationalType::m_exponents>(
            "m_exponents", 10100, m_exponentsAttId, OM::kVariableLength),
        Attribute<&RationalType::m_constituentTypes>(
            "m_constituentTypes", 10200, m_constituentTypesAttId,
            0x2000000 | OM::kTwoWay | OM::kVariableLength, kType),
        Attribute<&RationalType::m_localizedName>(
            "m_localizedName", Transient(0), m_localizedNameAttId, kText | OM::kTransient),
        Attribute<&RationalType::m_localizedSymbol>(
            "m_localizedSymbol", Transient(1), m_localizedSymbolAttId, kText | OM::kTransient),
        Attribute<&RationalType::m_localizedDescription>(
            "m_localizedDescription", Transient(2), m_localizedDescriptionAttId,
            kText | OM::kTransient),
        Attribute<&RationalType::m_localized>(
            "m_localized", Transient(3), m_localizedAttId, OM::kTransient),
    },
});

const OM::ClassRegistrant RootObjectProxy::kRegistrant = OM::Register<RootObjectProxy>({
    .name = kRootObjectProxy,
    .parent = kTaggedObject,
    .number = Transient(5),
    .flags = OM::kTransientClass,
    .schema = kRootObjectProxy,
    .schema_version = 0,
    .attributes = {
        Attribute<&RootObjectProxy::m_persistentMeasuresTable>(
            "m_persistentMeasuresTable", Transient(0), m_persistentMeasuresTableAttId,
            OM::kTransient | 0x2000000, kMeasuresTable),
        Attribute<&RootObjectProxy::m_persistentQuantitiesTable>(
            "m_persistentQuantitiesTable", Transient(1), m_persistentQuantitiesTableAttId,
            OM::kTransient | 0x2000000, kQuantitiesTable),
        Attribute<&RootObjectProxy::m_baseSystem>(
            "m_baseSystem", Transient(2), m_baseSystemAttId, OM::kTransient),
        Attribute<&RootObjectProxy::m_defaultSystem>(
            "m_defaultSystem", Transient(3), m_defaultSystemAttId, OM::kTransient),
        Attribute<&RootObjectProxy::m_infoUnits>(
            "m_infoUnits", Transient(4), m_infoUnitsAttId, OM::kTransient),
    },
});

const OM::ClassRegistrant StringToTypeMap::kRegistrant = OM::Register<StringToTypeMap>({
    .name = kStringToTypeMap,
    .parent = kStringMap,
    .number = Transient(14),
    .flags = OM::kTransientClass,
    .schema = kMeasuresTable,
    .schema_aliases = {"Zanth::unit", "unit"},
    .schema_version = 1,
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

const OM::ClassRegistrant SystemRootObject::kRegistrant = OM::Register<SystemRootObject>({
    .name = kSystemRootObject,
    .parent = kTaggedObject,
    .number = Transient(2),
    .flags = OM::kTransientClass,
    .schema = kSystemRootObject,
    .schema_version = 0,
    .attributes = {
        Attribute<&SystemRootObject::m_measuresTable>(
            "m_measuresTable", Transient(0), m_measuresTableAttId,
            OM::kTransient | 0x2000000, kMeasuresTable),
        Attribute<&SystemRootObject::m_quantitiesTable>(
            "m_quantitiesTable", Transient(1), m_quantitiesTableAttId,
            OM::kTransient | 0x2000000, kQuantitiesTable),
    },
});

const OM::ClassRegistrant SystemType::kRegistrant = OM::Register<SystemType>({
    .name = kSystemType,
    .parent = kType,
    .number = 10000,
    .schema = kSystemType,
    .schema_version = 1,
    .checksum = 0x37213A4A,
    .attributes = {
        Attribute<&SystemType::m_measure>("m_measure", 10100, m_measureAttId, 0x9000000, kMeasure),
        Attribute<&SystemType::m_customLocalizedName>(
            "m_customLocalizedName", Transient(0), m_customLocalizedNameAttId,
            kText | OM::kTransient),
        Attribute<&SystemType::m_customLocalizedSymbol>(
            "m_customLocalizedSymbol", Transient(1), m_customLocalizedSymbolAttId,
            kText | OM::kTransient),
        Attribute<&SystemType::m_customLocalizedDescription>(
            "m_customLocalizedDescription", Transient(2), m_customLocalizedDescriptionAttId,
            kText | OM::kTransient),
        Attribute<&SystemType::m_id>("m_id", 10200, m_idAttId),
    },
});

const OM::ClassRegistrant Type::kRegistrant = OM::Register<Type>({
    .name = kType,
    .parent = kTaggedObject,
    .number = 3000,
    .schema = kType,
    .schema_version = 3,
    .checksum = 0x02CC5D05,
});
// clang-format on

}  // namespace Zanth::Part::Unit
