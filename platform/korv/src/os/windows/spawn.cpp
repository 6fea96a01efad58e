#include "os/spawn.h"

#include <string_view>

#include "korv/file_errors.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

/// A word of a command line as the C run-time of the program started splits it again: quoted,
/// with its quotes and the backslashes before them escaped.
void AppendQuoted(std::wstring& line, const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += word;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

/// The file to run for a program's name: one with a folder in that folder, any other from the
/// folders of PATH alone, as elsewhere; the system's own search would try the working directory
/// and the program's folder first. Empty when there is none.
std::wstring ProgramFile(const std::string& program) {
  if (program.find_first_of("/\\:") != std::string::npos) {
    const std::string file = RunnableFile(program.c_str());
    return !file.empty() ? WidePath(file) : std::wstring();
  }
  const char* folders = GetVariable("PATH");
  const std::string_view list = folders != nullptr ? folders : "";
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(kFolderListSeparator, start), list.size());
    const std::string folder(list.substr(start, end - start));
    start = end + 1;
    if (folder.empty()) continue;
    if (std::string file = RunnableFile((folder + "/" + program).c_str()); !file.empty()) {
      return WidePath(file);
    }
  }
  return {};
}

}  // namespace

int RunProgram(std::vector<std::string> command) {
  std::wstring line;
  for (const std::string& word : command) {
    if (!line.empty()) line += L' ';
    AppendQuoted(line, Wide(word));
  }
  const std::wstring file = ProgramFile(command[0]);
  if (file.empty()) return CFI_ERROR_NO_FILE;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(file.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return LastErrorCode(CFI_ERROR_PROGRAM_FAILED);
  }
  const Handle child(process.hProcess);
  CloseHandle(process.hThread);
  DWORD status = 1;
  if (WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(child.get(), &status)) {
    return CFI_ERROR_SYSTEM;
  }
  return status == 0 ? 0 : CFI_ERROR_PROGRAM_FAILED;
}

}  // namespace Zanth::Os
