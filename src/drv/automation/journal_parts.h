// What each journalled class's file hands to the one file that registers them all in order.
#pragma once

#include <cstddef>
#include <span>

#include "journalled.h"
#include "korv/storage.h"
#include "qelutils/automation/color_width_journal.h"

namespace Zanth::Automation {

extern const JournalledClassParts kCdfParts;
extern const JournalledClassParts kColorDefinitionParts;
extern const JournalledClassParts kColorWidthParts;
extern const JournalledClassParts kCustomWidthParts;
extern const JournalledClassParts kListingWindowParts;
extern const JournalledClassParts kLogFileParts;
extern const JournalledClassParts kOptionsChangeListParts;
extern const JournalledClassParts kOptionsDraftingListParts;
extern const JournalledClassParts kOptionsManagerParts;
extern const JournalledClassParts kWidthDefinitionParts;

/// The simple properties of the classes of persistent objects, in their classes' order.
extern const std::span<const SimpleProperty> kColorDefinitionProperties;
extern const std::span<const SimpleProperty> kColorWidthProperties;
extern const std::span<const SimpleProperty> kCustomWidthProperties;
extern const std::span<const SimpleProperty> kWidthDefinitionProperties;

}  // namespace Zanth::Automation
