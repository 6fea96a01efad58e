// The persistent classes of unit types. Part files hold these names: never change one.
#include "qelutils/units/custom_type.h"
#include "qelutils/units/old_type.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/system_type.h"
#include "units/schema.h"

namespace Zanth::Part::Unit {

using namespace Schema;

// clang-format off
const OM::ClassRegistrant Type::kRegistrant = OM::Register<Type>({
    .name = kType,
    .parent = kTaggedObject,
    .number = 3000,
    .schema = kType,
    .schema_version = 3,
    .checksum = 0x02CC5D05,
});

// Registrants with run-time initialisation are set up in the order they are written here, so
// `Type`, the parent, comes before this class and `RationalType`, which derives from it, comes
// after. The list doesn't follow the numbers: it opens with 10400 while `m_name` has 10100 and
// `m_si`, the last, has 11600. Compare a new number with the whole list, not just with its
// neighbours. The metric and SI conversion pairs have stored numbers, but the English pair is
// transient and counted apart, as `Transient(0)` and `Transient(1)`.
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

// Only `m_measure` and `m_id` have stored numbers. The three custom localized texts are transient
// here, although `CustomType` stores attributes of the same names under 11100 to 11300, so code
// that handles both classes can't expect these texts to come from the part file. Class number
// 10000 is also that of `CustomType` and `RationalType`, and attribute numbers repeat too: 10100
// is `m_measure` here but `m_name` in `CustomType`. A number therefore means something only
// together with its class.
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
// The parent is `CustomType`, not `Type`, so the conversion factors, texts and measure registered
// there belong to these objects as well. The numbers restart in spite of that: 10100 is
// `m_exponents` here and `m_name` in the parent, and `Transient(0)` is used in both lists. What
// this class stores itself is the two variable-length attributes. The localized texts and the
// `m_localized` flag are all transient, so keep the four alike: a stored flag would outlast the
// texts it is registered with.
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

// The unit types of earlier versions, with the numbers of that time. Their texts and data are
// optional values.
constexpr std::uint32_t kOptionalValuesNumber = 0xC0000000 | 3000;
// Shared by the three `text_` attributes of `OldType`, each numbered one above its plain
// counterpart: `name` is 3020 and `text_name` 3021. The plain ones take `kText` alone, yet are
// registered through `OptionalAttribute` too, so this flag isn't what sets optional values apart
// from member attributes.
constexpr std::uint32_t kLegacyText = kText | 0x4000000 | OM::kOptional;

// Two kinds of attribute share this list. `Attribute` binds a C++ member; `OptionalAttribute` has
// no member to take a type from, so the value type is written out. `om_opt_att_values` is the
// owned member for the optional values, and its number joins high bits to this class's 3000:
// 0xC0000000 | 0xBB8 gives 0xC0000BB8, far from the ordinary 3010 to 3350. Registered names can
// differ from the members, as `m_unitId` is "unit_id" and `m_userDefined` is "user_defined";
// renaming a member must leave the string as it is.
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

// clang-format on

}  // namespace Zanth::Part::Unit
