#include "os/spawn.h"

#include <algorithm>
#include <string_view>

#include "korv/file_errors.h"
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
/// absolute folders of PATH alone, as elsewhere; the system's own search would try the working
/// directory and the program's folder first. Empty when there is none.
std::wstring ProgramFile(const std::string& program) {
  const bool hasFolder = program.find_first_of("/\\:") != std::string::npos;
  const std::string file = hasFolder ? RunnableFile(program.c_str()) : ProgramInPath(program);
  std::wstring wide;
  return !file.empty() && WidePath(file, wide) == 0 ? wide : std::wstring();
}

/// Whether the system would run the file through its command interpreter: a batch file.
bool IsBatchFile(const std::wstring& file) {
  const std::size_t dot = file.rfind(L'.');
  if (dot == std::wstring::npos) return false;
  const wchar_t* extension = file.c_str() + dot;
  return CompareStringOrdinal(extension, -1, L".bat", -1, TRUE) == CSTR_EQUAL ||
         CompareStringOrdinal(extension, -1, L".cmd", -1, TRUE) == CSTR_EQUAL;
}

/// A word that the command interpreter passes on as it is without quotes.
bool IsPlainForInterpreter(const std::wstring& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           std::wstring_view(L"-_.:/\\+").find(c) != std::wstring_view::npos;
  });
}

/// A word of a command line for the command interpreter, quoted so that it stays one word, none of
/// its letters is taken as an operator, and a batch file's "%~1" gives it back as it stands. The
/// interpreter has no escape for a quote, expands "%NAME%" even between quotes and ends its line at
/// a line break, so a word holding one of those cannot be passed: false then.
bool AppendForInterpreter(std::wstring& line, const std::wstring& word) {
  if (word.find_first_of(std::wstring_view(L"\0\r\n\"%", 5)) != std::wstring::npos) return false;
  if (IsPlainForInterpreter(word)) {
    line += word;
  } else {
    line += L'"' + word + L'"';
  }
  return true;
}

/// The command line that runs a batch file with the arguments of `command`: through the system's
/// own command interpreter, which reads no start-up commands of the registry (/d), expands no
/// "!NAME!" (/v:off), and takes the rest of its line as it stands, apart from the outer quotes
/// (/s). Empty when an argument cannot be passed.
std::wstring BatchLine(const std::wstring& interpreter, const std::wstring& file,
                       const std::vector<std::string>& command) {
  std::wstring line = L'"' + interpreter + L"\" /d /e:on /v:off /s /c \"";
  if (!AppendForInterpreter(line, file)) return {};
  for (std::size_t i = 1; i < command.size(); ++i) {
    line += L' ';
    const std::optional<std::wstring> word = Wide(command[i]);
    if (!word || !AppendForInterpreter(line, *word)) return {};
  }
  return line + L'"';
}

/// The system's own command interpreter; empty when the system cannot say where it is.
std::wstring Interpreter() {
  std::wstring folder(MAX_PATH, L'\0');
  const UINT size = GetSystemDirectoryW(folder.data(), MAX_PATH);
  if (size == 0 || size >= MAX_PATH) return {};
  folder.resize(size);
  return folder + L"\\cmd.exe";
}

/// The program that CreateProcess starts and its command line. A program's C run-time splits the
/// line again by its own rules; a batch file goes to the interpreter explicitly, since the system
/// would otherwise hand it the line as it is, where the run-time's quoting protects nothing.
int CommandLine(const std::vector<std::string>& command, std::wstring& program,
                std::wstring& line) {
  program = ProgramFile(command[0]);
  if (program.empty()) return CFI_ERROR_NO_FILE;
  if (!IsBatchFile(program)) {
    for (const std::string& word : command) {
      const std::optional<std::wstring> wide = Wide(word);
      if (!wide) return CFI_ERROR_BAD_NAME;
      if (!line.empty()) line += L' ';
      AppendQuoted(line, *wide);
    }
    return 0;
  }
  const std::wstring interpreter = Interpreter();
  if (interpreter.empty()) return CFI_ERROR_SYSTEM;
  line = BatchLine(interpreter, program, command);
  if (line.empty()) return CFI_ERROR_BAD_NAME;
  program = interpreter;
  return 0;
}

}  // namespace

int RunProgram(std::vector<std::string> command, int* exit_code) {
  std::wstring file;
  std::wstring line;
  if (const int code = CommandLine(command, file, line)) return code;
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
  *exit_code = static_cast<int>(status);
  return 0;
}

}  // namespace Zanth::Os
