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

inline constexpr CallHead kDisposeHead{CallKind::Method, "Dispose", nullptr};

/// The Dispose of a class of short-lived records: recorded as the call "Dispose" on the record,
/// which the journal then forgets, and run through the journal's disposer.
template <JournalClass& Type, class List, int (*Body)(List*)>
struct RecordDisposer {
  static int Journalled(void* record) {
    auto* list = static_cast<List*>(record);
    return RunJournalled(
        Type, kDisposeHead,
        [](KOG::Call& call) { call.SetReplayCode(Journalled(call.GetObject())); }, list,
        [&] { KOG_destroy_ptr(list); }, [&] { return Body(list); });
  }
  static int Unjournalled(void* record) { return Body(static_cast<List*>(record)); }
  static int Entry(List* list) {
    return GuardEntry([&] { return KOG_run_disposer(&Journalled, list); });
  }
};

/// The simple properties of the classes of persistent objects, in their classes' order.
extern const std::span<const SimpleProperty> kColorDefinitionProperties;
extern const std::span<const SimpleProperty> kColorWidthProperties;
extern const std::span<const SimpleProperty> kCustomWidthProperties;
extern const std::span<const SimpleProperty> kWidthDefinitionProperties;

}  // namespace Zanth::Automation
