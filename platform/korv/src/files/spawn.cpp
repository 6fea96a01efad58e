// Other programs: started with a list of arguments at once, or in the steps of the numbered
// routines, with a per-thread argument list and programs named by kind.
#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "files/names.h"
#include "korv/file_system.h"
#include "os/spawn.h"
#include "threads/own_object.h"

using Zanth::UString;
using namespace Zanth::Files;

namespace {

/// The command for the system, or the code of why `program` and `arguments` cannot make one.
int MakeCommand(const char* program, const std::vector<UString>& arguments,
                std::vector<std::string>& command) {
  if (const int code = CheckName(program)) return code;
  // Not normalised: that would turn "./tool" into a name to seek in PATH.
  command = {UString(program).replace_all("\\", "/").str()};
  for (const UString& argument : arguments) {
    // The system takes an argument up to its first NUL: the program would get another one.
    if (argument.str().find('\0') != std::string::npos) return CFI_ERROR_BAD_NAME;
    command.push_back(argument.str());
  }
  return 0;
}

struct KindPrograms {
  std::mutex mutex;
  std::array<std::string, CFI_PROGRAM_KIND_COUNT> programs;
};

KindPrograms& Kinds() {
  static auto* const kinds = new KindPrograms;
  return *kinds;
}

bool IsKind(int kind) { return kind >= 0 && kind < CFI_PROGRAM_KIND_COUNT; }

// Each thread's list goes with the thread.
struct ArgumentsTag;
std::vector<UString>& ThreadArguments() {
  return Zanth::System::Threading::OwnObject<std::vector<UString>, ArgumentsTag>::Get();
}

}  // namespace

int CFI_spawn(const char* program, const std::vector<UString>& arguments) {
  std::vector<std::string> command;
  if (const int code = MakeCommand(program, arguments, command)) return code;
  return Zanth::Os::RunProgram(std::move(command));
}

int CFI_set_kind_program(int kind, const char* program) {
  if (!IsKind(kind)) return CFI_ERROR_BAD_NAME;
  KindPrograms& kinds = Kinds();
  const std::lock_guard lock(kinds.mutex);
  kinds.programs[kind] = program != nullptr ? program : "";
  return 0;
}

int CFI_spawn_format_program_name(const char* name, int kind, bool by_kind, UString* program) {
  *program = UString();
  if (!IsKind(kind)) return CFI_ERROR_BAD_NAME;
  if (name != nullptr && *name != '\0') {
    *program = UString(name);
    return 0;
  }
  if (!by_kind) return CFI_ERROR_NO_FILE;
  KindPrograms& kinds = Kinds();
  const std::lock_guard lock(kinds.mutex);
  if (kinds.programs[kind].empty()) return CFI_ERROR_NO_FILE;
  *program = UString(kinds.programs[kind]);
  return 0;
}

void fm2310() { ThreadArguments().clear(); }

int CFI_add_argument(const char* argument) {
  if (argument == nullptr) return CFI_ERROR_BAD_NAME;
  ThreadArguments().emplace_back(argument);
  return 0;
}

int CFI_spawn(const char* program, int options, CFI_process_s* process) {
  std::vector<UString>& list = ThreadArguments();
  std::vector<std::string> command;
  const std::vector<UString> none;
  int code = MakeCommand(program, (options & CFI_SPAWN_ARGUMENTS) != 0 ? list : none, command);
  int exit_code = -1;
  if (code == 0) code = Zanth::Os::RunProgram(std::move(command), &exit_code);
  if (code == 0) process->exit_code = exit_code;
  if ((options & CFI_SPAWN_CLEAR_ARGUMENTS) != 0) list.clear();
  return code;
}

int fm2301(const CFI_process_s* process) {
  return process != nullptr && process->exit_code == 0 ? 0 : CFI_ERROR_PROGRAM_FAILED;
}
