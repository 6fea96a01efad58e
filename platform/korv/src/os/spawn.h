#pragma once

#include <string>
#include <vector>

namespace Zanth::Os {

/// Runs the program `command[0]` with the other entries as arguments, and waits. Answers 0 when it
/// exited with 0, else a code of korv/file_errors.h.
int RunProgram(std::vector<std::string> command);

}  // namespace Zanth::Os
