// Finding a run of bytes in a zero-terminated text, as `std::strstr` does, for the matcher's
// literals: it is called once per subject, so what it spends before its first comparison counts
// as much as the scan.
#pragma once

namespace Zanth::Text {

/// The first place in `subject` at which the bytes of `wanted` stand; null when there is none.
/// Reads no byte beyond the terminator of `subject`.
const char* FindBytes(const char* subject, const char* wanted);

}  // namespace Zanth::Text
