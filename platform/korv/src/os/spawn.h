#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Zanth::Os {

/// Runs the program `command[0]` with the other entries as arguments, and waits. Answers 0 when it
/// exited with 0, else a code of korv/file_errors.h.
int RunProgram(std::vector<std::string> command);

/// The file that runs for a program named without a folder: the first that RunnableFile finds in
/// the folders of PATH, in their order, or where PATH is not set in the system's usual ones. Only
/// absolute folders count: a relative entry (an empty one, ".", "bin") would take the program
/// from wherever the working directory is. Empty when no folder has it.
std::string ProgramInPath(std::string_view program);

}  // namespace Zanth::Os
