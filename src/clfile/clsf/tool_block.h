// The tool block that the machining libraries read: the tool of the statement last read.
#pragma once

namespace Zanth::Clsf {

/// Marks every number of the tool block unset, but for the tool's kind, subtype and side.
void ResetToolBlock(int kind, int subtype, int side);

}  // namespace Zanth::Clsf
