// Cutting the lines of a definition file into tokens, in place.
#pragma once

#include <string_view>

#include "definitions/state_mach_errors.h"

namespace Zanth::StateMachine {

inline constexpr int kValuesNotParsed = -1;

std::string_view Trimmed(std::string_view text);

/// A token without its options. Null is empty.
std::string_view KeywordOf(const char* token);

/// Reads on to the next line with content, and takes its first token. Answers 0, the code of a
/// failed read, or CFI_ERROR_END_OF_FILE, which an unreadable first token gives too.
int ReadContentLine(Reader& reader);

}  // namespace Zanth::StateMachine
