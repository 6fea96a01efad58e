#include "os/spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "korv/file_errors.h"
#include "os/file_system.h"

namespace Zanth::Os {

int RunProgram(std::vector<std::string> command, int* exit_code) {
  // The C library's own search would take an empty or relative entry of PATH from the working
  // directory.
  const std::string file =
      command[0].find('/') != std::string::npos ? command[0] : ProgramInPath(command[0]);
  if (file.empty()) return CFI_ERROR_NO_FILE;
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  pid_t child = 0;
  if (const int error =
          posix_spawn(&child, file.c_str(), nullptr, nullptr, arguments.data(), environ)) {
    return CodeOfErrno(error, CFI_ERROR_PROGRAM_FAILED);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return CFI_ERROR_SYSTEM;
  }
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return 0;
}

}  // namespace Zanth::Os
