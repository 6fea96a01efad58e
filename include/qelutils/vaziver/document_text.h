// How documents turn texts and numbers into what they show.
#pragma once

#include <string_view>

#include "korv/part_units.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver {

/// `text` with "<" and ">" as character references, and each CR LF, LF or CR as "<br>" or, without
/// `htmlLineBreaks`, as "&#10;". "&" and quotes stay, so that callers can pass references: the
/// result is safe as element content, not as an attribute value.
QELUTILS_API UString EscapeHtmlText(std::string_view text, bool htmlLineBreaks);

/// `value` in the number format of listings, with the blanks that align it on its point. The text
/// is in one process-wide buffer that the next call overwrites.
QELUTILS_API const char* FormatRealForListing(PART_units units, double value);

}  // namespace Zanth::Vaziver
