// Starting the units module. The host does it once, before any other use of units and before its
// first undo mark: an undo past this call removes the built-in units for good.
//
//   Zanth::Part::Unit::InitModule();
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/fwd.h"

/// The number of the callback reason kInfoUnitChangedReason, once InitModule has run.
extern QELUTILS_API int UNIT_part_info_unit_changed_reason;

namespace Zanth::Part::Unit {

/// The callback reasons that InitModule registers. The library itself announces neither.
inline constexpr const char* kDefaultUnitChangedReason = "RIZED: default unit for measure changed";
inline constexpr const char* kInfoUnitChangedReason = "RIZED: part info unit changed";

/// Registers the module's errors, debug tokens and callback reasons, and builds the system root. A
/// second call raises kModuleAlreadyInitializedError, even when the first has failed.
QELUTILS_API void InitModule();

/// The root of the built-in units. Before InitModule it reports an assertion and answers null.
QELUTILS_API IRootObject* GetUnitRoot();

/// What automatic tests print of a unit type in a part; `object` points to its tag.
QELUTILS_API void PrintUnitForJournalTest(void* object, const char* className, int option);

}  // namespace Zanth::Part::Unit
