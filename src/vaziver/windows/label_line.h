#pragma once

#include <string_view>

namespace Zanth::Vaziver::Listing {

/// The print type of every journal record of a listing.
inline constexpr int kJournalPrintType = 1;

enum class Journal : bool { Skip, Record };

/// Lists `value` behind `label` in its column.
void WriteLabelLine(Journal journal, const char* label, std::string_view value);

}  // namespace Zanth::Vaziver::Listing
