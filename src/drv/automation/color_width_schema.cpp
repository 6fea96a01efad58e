// The object-manager classes of the palette, the widths and the bitmap holder. Their tables mark
// every attribute transient, as the application's schema does; the colour and width classes are
// stored all the same, with the object that owns them.
#include "korv/om/registration.h"
#include "qelutils/automation/color_width.h"
#include "schema_flags.h"

namespace Zanth::Vaziver {

struct ColorWidthSchema {
  static constexpr const char* kGroup = "Zanth::Vaziver::ColorWidth";
  static constexpr const char* kParent = "Zanth::OM::SubObject";
  static constexpr std::uint32_t kClassFlags = OM::kTransientClass | OM::kSubObject;
  static constexpr std::uint32_t kPlain = OM::kTransient;
  static constexpr std::uint32_t kText = OM::kTransient | OM::kVariableLength;
  static constexpr std::uint32_t kOwnedArray = OM::kOwned | OM::kTransient;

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
using Registration::Transient;
using S = ColorWidthSchema;

const OM::ClassRegistrant CDF::kRegistrant = OM::Register<CDF>(
    S::Describe<CDF>("Zanth::Vaziver::CDF", Transient(16),
                     {Attribute<&CDF::m_colorDefinitions>("m_colorDefinitions", Transient(0),
                                                          m_colorDefinitionsAttId, S::kOwnedArray,
                                                          "Zanth::Vaziver::ColorDefinition")}));

const OM::ClassRegistrant ColorDefinition::kRegistrant =
    OM::Register<ColorDefinition>(S::Describe<ColorDefinition>(
        "Zanth::Vaziver::ColorDefinition", Transient(17),
        {
            Attribute<&ColorDefinition::m_clrVals>("m_clrVals", Transient(3), m_clrValsAttId,
                                                   S::kPlain),
            Attribute<&ColorDefinition::m_clrName>("m_clrName", Transient(2), m_clrNameAttId,
                                                   S::kText),
            Attribute<&ColorDefinition::m_clrIndex>("m_clrIndex", Transient(1), m_clrIndexAttId,
                                                    S::kPlain),
            Attribute<&ColorDefinition::m_favoriteIndex>("m_favoriteIndex", Transient(4),
                                                         m_favoriteIndexAttId, S::kPlain),
        }));

const OM::ClassRegistrant WidthDefinition::kRegistrant =
    OM::Register<WidthDefinition>(S::Describe<WidthDefinition>(
        "Zanth::Vaziver::WidthDefinition", Transient(18),
        {
            Attribute<&WidthDefinition::m_singleWidth>("m_singleWidth", Transient(7),
                                                       m_singleWidthAttId, S::kPlain),
            Attribute<&WidthDefinition::m_customWidths>("m_customWidths", Transient(9),
                                                        m_customWidthsAttId, S::kOwnedArray,
                                                        "Zanth::Vaziver::CustomWidth"),
            Attribute<&WidthDefinition::m_colorWidths>("m_colorWidths", Transient(10),
                                                       m_colorWidthsAttId, S::kOwnedArray,
                                                       "Zanth::Vaziver::ColorWidth"),
            Attribute<&WidthDefinition::m_use>("m_use", Transient(5), m_useAttId, S::kPlain),
            Attribute<&WidthDefinition::m_single>("m_single", Transient(6), m_singleAttId,
                                                  S::kPlain),
            Attribute<&WidthDefinition::m_singleSource>("m_singleSource", Transient(8),
                                                        m_singleSourceAttId, S::kPlain),
            Attribute<&WidthDefinition::m_units>("m_units", Transient(11), m_unitsAttId, S::kPlain),
        }));

const OM::ClassRegistrant ColorWidth::kRegistrant =
    OM::Register<ColorWidth>(S::Describe<ColorWidth>(
        "Zanth::Vaziver::ColorWidth", Transient(19),
        {
            Attribute<&ColorWidth::m_width>("m_width", Transient(12), m_widthAttId, S::kPlain),
            Attribute<&ColorWidth::m_widthSource>("m_widthSource", Transient(13),
                                                  m_widthSourceAttId, S::kPlain),
        }));

const OM::ClassRegistrant CustomWidth::kRegistrant =
    OM::Register<CustomWidth>(S::Describe<CustomWidth>(
        "Zanth::Vaziver::CustomWidth", Transient(20),
        {
            Attribute<&CustomWidth::m_width>("m_width", Transient(14), m_widthAttId, S::kPlain),
            Attribute<&CustomWidth::m_name>("m_name", Transient(15), m_nameAttId, S::kText),
        }));

const OM::ClassRegistrant ConfiguredBitmapHolder::kRegistrant =
    OM::Register<ConfiguredBitmapHolder>({
        .name = "Zanth::Vaziver::ConfiguredBitmapHolder",
        .parent = "Zanth::OM::MethodicObject",
        .number = Transient(2),
        .flags = OM::kTransientClass,
        .schema = "Zanth::Vaziver::ConfiguredBitmapHolder",
        .attributes =
            {
                Attribute<&ConfiguredBitmapHolder::m_selectedBitmapName>(
                    "m_selectedBitmapName", Transient(0), m_selectedBitmapNameAttId,
                    0x10000000 | S::kText, "Zanth::OM::Utf8TextObject"),
                Attribute<&ConfiguredBitmapHolder::m_configuredBitmapsMap>(
                    "m_configuredBitmapsMap", Transient(1), m_configuredBitmapsMapAttId,
                    0x400000 | OM::kTwoWay | OM::kTransient, "Zanth::Vaziver::ConfigurationBitmap"),
            },
    });

}  // namespace Zanth::Vaziver
