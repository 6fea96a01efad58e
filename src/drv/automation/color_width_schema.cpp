// The object-manager classes of the palette, the widths and the bitmap holder. Their tables mark
// every attribute transient, as the application's schema does; the colour and width classes are
// stored all the same, with the object that owns them.
#include "korv/om/registration.h"
#include "qelutils/automation/color_width.h"

namespace Zanth::Vaziver {

struct ColorWidthSchema {
  static constexpr const char* kGroup = "Zanth::Vaziver::ColorWidth";
  static constexpr const char* kParent = "Zanth::OM::SubObject";
  static constexpr std::uint32_t kClassFlags = 0x1200;
  static constexpr std::uint32_t kPlain = 0x1;
  static constexpr std::uint32_t kText = 0x201;
  static constexpr std::uint32_t kOwnedArray = 0x10001;

  template <class T>
  static OM::ClassDescription Describe(const char* name, std::uint32_t number,
                                       std::vector<OM::AttributeInfo> attributes) {
    return {.name = name,
            .parent = kParent,
            .number = number,
            .flags = kClassFlags,
            .schema = kGroup,
            .always_stored = true,
            .attributes = std::move(attributes)};
  }
};

using OM::Attribute;
using S = ColorWidthSchema;

const OM::ClassRegistrant CDF::kRegistrant = OM::Register<CDF>(S::Describe<CDF>(
    "Zanth::Vaziver::CDF", 0x80000010,
    {Attribute<&CDF::m_colorDefinitions>("m_colorDefinitions", 0x80000000, m_colorDefinitionsAttId,
                                         S::kOwnedArray, "Zanth::Vaziver::ColorDefinition")}));

const OM::ClassRegistrant ColorDefinition::kRegistrant =
    OM::Register<ColorDefinition>(S::Describe<ColorDefinition>(
        "Zanth::Vaziver::ColorDefinition", 0x80000011,
        {
            Attribute<&ColorDefinition::m_clrVals>("m_clrVals", 0x80000003, m_clrValsAttId,
                                                   S::kPlain),
            Attribute<&ColorDefinition::m_clrName>("m_clrName", 0x80000002, m_clrNameAttId,
                                                   S::kText),
            Attribute<&ColorDefinition::m_clrIndex>("m_clrIndex", 0x80000001, m_clrIndexAttId,
                                                    S::kPlain),
            Attribute<&ColorDefinition::m_favoriteIndex>("m_favoriteIndex", 0x80000004,
                                                         m_favoriteIndexAttId, S::kPlain),
        }));

const OM::ClassRegistrant WidthDefinition::kRegistrant =
    OM::Register<WidthDefinition>(S::Describe<WidthDefinition>(
        "Zanth::Vaziver::WidthDefinition", 0x80000012,
        {
            Attribute<&WidthDefinition::m_singleWidth>("m_singleWidth", 0x80000007,
                                                       m_singleWidthAttId, S::kPlain),
            Attribute<&WidthDefinition::m_customWidths>("m_customWidths", 0x80000009,
                                                        m_customWidthsAttId, S::kOwnedArray,
                                                        "Zanth::Vaziver::CustomWidth"),
            Attribute<&WidthDefinition::m_colorWidths>("m_colorWidths", 0x8000000A,
                                                       m_colorWidthsAttId, S::kOwnedArray,
                                                       "Zanth::Vaziver::ColorWidth"),
            Attribute<&WidthDefinition::m_use>("m_use", 0x80000005, m_useAttId, S::kPlain),
            Attribute<&WidthDefinition::m_single>("m_single", 0x80000006, m_singleAttId, S::kPlain),
            Attribute<&WidthDefinition::m_singleSource>("m_singleSource", 0x80000008,
                                                        m_singleSourceAttId, S::kPlain),
            Attribute<&WidthDefinition::m_units>("m_units", 0x8000000B, m_unitsAttId, S::kPlain),
        }));

const OM::ClassRegistrant ColorWidth::kRegistrant =
    OM::Register<ColorWidth>(S::Describe<ColorWidth>(
        "Zanth::Vaziver::ColorWidth", 0x80000013,
        {
            Attribute<&ColorWidth::m_width>("m_width", 0x8000000C, m_widthAttId, S::kPlain),
            Attribute<&ColorWidth::m_widthSource>("m_widthSource", 0x8000000D, m_widthSourceAttId,
                                                  S::kPlain),
        }));

const OM::ClassRegistrant CustomWidth::kRegistrant =
    OM::Register<CustomWidth>(S::Describe<CustomWidth>(
        "Zanth::Vaziver::CustomWidth", 0x80000014,
        {
            Attribute<&CustomWidth::m_width>("m_width", 0x8000000E, m_widthAttId, S::kPlain),
            Attribute<&CustomWidth::m_name>("m_name", 0x8000000F, m_nameAttId, S::kText),
        }));

const OM::ClassRegistrant ConfiguredBitmapHolder::kRegistrant =
    OM::Register<ConfiguredBitmapHolder>({
        .name = "Zanth::Vaziver::ConfiguredBitmapHolder",
        .parent = "Zanth::OM::MethodicObject",
        .number = 0x80000002,
        .flags = 0x1000,
        .schema = "Zanth::Vaziver::ConfiguredBitmapHolder",
        .attributes =
            {
                Attribute<&ConfiguredBitmapHolder::m_selectedBitmapName>(
                    "m_selectedBitmapName", 0x80000000, m_selectedBitmapNameAttId, 0x10000201,
                    "Zanth::OM::Utf8TextObject"),
                Attribute<&ConfiguredBitmapHolder::m_configuredBitmapsMap>(
                    "m_configuredBitmapsMap", 0x80000001, m_configuredBitmapsMapAttId, 0x404001,
                    "Zanth::Vaziver::ConfigurationBitmap"),
            },
    });

}  // namespace Zanth::Vaziver
