#include "os/environment.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

/// The longest value the system holds, in its wide characters, without the closing null.
constexpr std::size_t kMaxValueCharacters = 32766;

// The system keeps the environment in wide texts; the UTF-8 copies handed out live here, each as
// long as its variable keeps its value.
struct Copies {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<std::string>> values;
};

Copies& TheCopies() {
  static auto* copies = new Copies;
  return *copies;
}

}  // namespace

const char* GetVariable(const char* name) {
  const std::optional<std::wstring> valid = Wide(name);
  if (!valid) return nullptr;
  const std::wstring& wide = *valid;
  SetLastError(ERROR_SUCCESS);
  const std::wstring value = Grown([&wide](wchar_t* buffer, DWORD size) {
    const DWORD length = GetEnvironmentVariableW(wide.c_str(), buffer, size);
    // An empty value answers 0 as a missing one does; tell them apart by the error.
    return length == 0 && GetLastError() == ERROR_SUCCESS ? 1 : length;
  });
  if (value.empty() && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return nullptr;
  const std::string narrow = Narrow(value.c_str());
  Copies& copies = TheCopies();
  const std::lock_guard lock(copies.mutex);
  std::unique_ptr<std::string>& copy = copies.values[name];
  if (copy == nullptr || *copy != narrow) copy = std::make_unique<std::string>(narrow);
  return copy->c_str();
}

bool SetVariable(const char* name, const char* value) {
  const std::string_view text = name;
  if (text.empty() || text.find('=') != std::string_view::npos) return false;
  const std::optional<std::wstring> validName = Wide(name);
  const std::optional<std::wstring> validValue = Wide(value != nullptr ? value : "");
  if (!validName || !validValue) return false;
  const std::wstring& wide = *validName;
  const std::wstring& wideValue = *validValue;
  // The system keeps no more of a value and would cut a longer one short without a word.
  if (wideValue.size() > kMaxValueCharacters) return false;
  // The C library keeps a copy of its own, which other libraries read. It cannot hold an empty
  // value, and removes the system's as well for one, so the system's is set after it.
  _wputenv_s(wide.c_str(), wideValue.c_str());
  if (!SetEnvironmentVariableW(wide.c_str(), value != nullptr ? wideValue.c_str() : nullptr)) {
    return false;
  }
  return true;
}

namespace {

// A library's `std::atexit` fills a table of its own that runs only as the library is unloaded,
// after the program's `exit` has destroyed the program's statics. So the function also goes in
// the table of the C run-time that the program's `exit` runs, after the program's own entries.
void (*theEndFunction)() = nullptr;

int __cdecl RunTheEndFunction() {
  theEndFunction();
  return 0;
}

// The programs built as this library is keep that table in the system's C run-time, the one
// this library uses. It then points into this library, which therefore stays loaded until the
// process ends.
void AddToTheProgramsTable() {
  const HMODULE runtime = GetModuleHandleW(L"msvcrt.dll");
  if (runtime == nullptr) return;
  using Onexit = _onexit_t(__cdecl*)(_onexit_t);
  const auto onexit =
      reinterpret_cast<Onexit>(reinterpret_cast<void*>(GetProcAddress(runtime, "_onexit")));
  HMODULE self = nullptr;
  if (onexit == nullptr ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                          reinterpret_cast<LPCWSTR>(&RunTheEndFunction), &self)) {
    return;
  }
  onexit(&RunTheEndFunction);
}

}  // namespace

bool RunAtProgramEnd(void (*function)()) {
  if (std::atexit(function) != 0) return false;
  theEndFunction = function;
  AddToTheProgramsTable();
  return true;
}

}  // namespace Zanth::Os
