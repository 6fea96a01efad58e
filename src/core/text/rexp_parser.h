// Turns the text of a regular expression into a program.
#pragma once

#include <string_view>
#include <vector>

#include "text/rexp_program.h"

namespace Zanth::Rexp {

/// What Parse throws for a bad pattern.
struct SyntaxError {
  int code;
  const char* message;
  bool raised_when_quiet = false;
};

struct ParsedPattern {
  std::vector<Unit> program;  ///< Unusable when it has reached kUnitLimit.
  int groups;                 ///< With the whole match.
  bool starts_with_repetition;
};

ParsedPattern Parse(std::string_view pattern);

}  // namespace Zanth::Rexp
