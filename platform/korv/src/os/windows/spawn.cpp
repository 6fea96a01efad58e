#include "os/spawn.h"

#include "korv/file_errors.h"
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

}  // namespace

int RunProgram(std::vector<std::string> command) {
  std::wstring line;
  for (const std::string& word : command) {
    if (!line.empty()) line += L' ';
    AppendQuoted(line, Wide(word));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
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
