// The journalled classes' property owners and their registrations with the journal, all in one
// file so that they are built in this order: the owners of the palette, the colours and the two
// kinds of width; each class's initialisers, by journal name; and last the owner of the width
// settings.
#include "automation/journal_parts.h"

namespace Zanth::KOG {

using Automation::TablePropertyOwner;

struct CDFPropertyOwner final : TablePropertyOwner {
  CDFPropertyOwner() : TablePropertyOwner("VyrnOpen.CDF", {}) {}
};
struct ColorDefinitionPropertyOwner final : TablePropertyOwner {
  ColorDefinitionPropertyOwner()
      : TablePropertyOwner("VyrnOpen.ColorDefinition", Automation::kColorDefinitionProperties) {}
};
struct ColorWidthPropertyOwner final : TablePropertyOwner {
  ColorWidthPropertyOwner()
      : TablePropertyOwner("VyrnOpen.ColorWidth", Automation::kColorWidthProperties) {}
};
struct CustomWidthPropertyOwner final : TablePropertyOwner {
  CustomWidthPropertyOwner()
      : TablePropertyOwner("VyrnOpen.CustomWidth", Automation::kCustomWidthProperties) {}
};
struct WidthDefinitionPropertyOwner final : TablePropertyOwner {
  WidthDefinitionPropertyOwner()
      : TablePropertyOwner("VyrnOpen.WidthDefinition", Automation::kWidthDefinitionProperties) {}
};

namespace {

const CDFPropertyOwner g_cdfOwner;
const ColorDefinitionPropertyOwner g_colorDefinitionOwner;
const ColorWidthPropertyOwner g_colorWidthOwner;
const CustomWidthPropertyOwner g_customWidthOwner;

/// The two registrations of one class.
struct Registration {
  Registration(const char* name, const Automation::JournalledClassParts& parts)
      : classes(name, parts.journalled, parts.unjournalled),
        file(name, parts.initialize, parts.destroy) {}
  ClassInitializer classes;
  FileInitializer file;
};

const Registration g_registrations[] = {
    {"VyrnOpen.CDF", Automation::kCdfParts},
    {"VyrnOpen.ColorDefinition", Automation::kColorDefinitionParts},
    {"VyrnOpen.ColorWidth", Automation::kColorWidthParts},
    {"VyrnOpen.CustomWidth", Automation::kCustomWidthParts},
    {"VyrnOpen.ListingWindow", Automation::kListingWindowParts},
    {"VyrnOpen.LogFile", Automation::kLogFileParts},
    {"VyrnOpen.Options.ChangeList", Automation::kOptionsChangeListParts},
    {"VyrnOpen.Options.DraftingStandardChangeList", Automation::kOptionsDraftingListParts},
    {"VyrnOpen.Options.OptionsManager", Automation::kOptionsManagerParts},
    {"VyrnOpen.WidthDefinition", Automation::kWidthDefinitionParts},
};

const WidthDefinitionPropertyOwner g_widthDefinitionOwner;

}  // namespace
}  // namespace Zanth::KOG
