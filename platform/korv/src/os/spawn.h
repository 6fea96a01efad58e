#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korv/file_errors.h"

namespace Zanth::Os {

/// Runs the program `command[0]` with the other entries as arguments, and waits. Answers 0 when it
/// ran to its end, with `*exit_code` its exit code (-1 when it ended otherwise, as by a signal),
/// else a code of korv/file_errors.h for a program that could not be started.
int RunProgram(std::vector<std::string> command, int* exit_code);

/// The same, answering 0 only when the program exited with 0 and CFI_ERROR_PROGRAM_FAILED when it
/// ended otherwise.
inline int RunProgram(std::vector<std::string> command) {
  int exit_code = 0;
  if (const int code = RunProgram(std::move(command), &exit_code)) return code;
  return exit_code == 0 ? 0 : CFI_ERROR_PROGRAM_FAILED;
}

/// The file that runs for a program named without a folder: the first that RunnableFile finds in
/// the folders of PATH, in their order, or where PATH is not set in the system's usual ones. Only
/// absolute folders count: a relative entry (an empty one, ".", "bin") would take the program
/// from wherever the working directory is. Empty when no folder has it.
std::string ProgramInPath(std::string_view program);

}  // namespace Zanth::Os
