#include "support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <sddl.h>
#include <winternl.h>

#include <vector>
#else
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#endif

namespace test {
namespace {

// The child's answer when its body fails, and the code that a kill leaves on Windows, where a
// process has no signals to tell it apart.
constexpr int kChildFailed = 1;
[[maybe_unused]] constexpr unsigned kKilledCode = 137;

// Runs `body` as the child and ends the process with its answer. InNewProcess's children end as a
// program does, running the exit handlers; those of Child end at once, as a crash would.
[[noreturn]] void RunAsChild(const std::function<bool()>& body, bool exit_handlers) {
  bool succeeded = false;
  try {
    succeeded = body();
  } catch (const std::exception& error) {
    ADD_FAILURE() << "uncaught exception: " << error.what();
  }
  std::fflush(nullptr);
  const int code = succeeded ? EXIT_SUCCESS : kChildFailed;
  if (exit_handlers) std::exit(code);
  std::_Exit(code);
}

bool InNewProcessBody(const std::function<void()>& body) {
  body();
  return !testing::Test::HasFailure();
}

#if defined(_WIN32)

// A child runs the same test program on the same test, with the number of the child that it is;
// it skips the children before that one and ends with its own.
constexpr const wchar_t* kChildVariable = L"QELUTILS_TEST_CHILD";

std::wstring Wide(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return wide;
}

// Which child this process is, from 1; 0 for the test's own process.
int ChildNumber() {
  static const int number = [] {
    wchar_t value[16] = {};
    const DWORD length = GetEnvironmentVariableW(kChildVariable, value, 16);
    return length > 0 && length < 16 ? std::wcstol(value, nullptr, 10) : 0;
  }();
  return number;
}

// The children that this run of the test has come to so far.
int g_children = 0;

std::wstring ProgramFile() {
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length < program.size()) {
      program.resize(length);
      return program;
    }
    program.resize(program.size() * 2);
  }
}

// Starts this program on the tests that `filter` names; a null handle when it cannot.
HANDLE StartProgram(const std::string& filter) {
  const std::wstring program = ProgramFile();
  std::wstring command =
      L"\"" + program + L"\" --gtest_also_run_disabled_tests --gtest_filter=" + Wide(filter);
  std::fflush(nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return nullptr;
  }
  CloseHandle(started.hThread);
  return started.hProcess;
}

std::intptr_t StartChild(const std::function<bool()>& body, bool exit_handlers) {
  const int number = ++g_children;
  if (ChildNumber() != 0) {
    if (number == ChildNumber()) RunAsChild(body, exit_handlers);
    return 0;  // Another child runs that one.
  }
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  SetEnvironmentVariableW(kChildVariable, std::to_wstring(number).c_str());
  const HANDLE started =
      StartProgram(std::string(test->test_suite_name()) + "." + std::string(test->name()));
  SetEnvironmentVariableW(kChildVariable, nullptr);
  if (started == nullptr) ADD_FAILURE() << "cannot start a child process: error " << GetLastError();
  return reinterpret_cast<std::intptr_t>(started);
}

ChildEnd WaitForChild(std::intptr_t process) {
  const auto handle = reinterpret_cast<HANDLE>(process);
  DWORD code = kChildFailed;
  if (WaitForSingleObject(handle, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(handle, &code)) {
    code = kChildFailed;
  }
  CloseHandle(handle);
  return code == 0             ? ChildEnd::kSucceeded
         : code == kKilledCode ? ChildEnd::kKilled
                               : ChildEnd::kFailed;
}

#else

std::intptr_t StartChild(const std::function<bool()>& body, bool exit_handlers) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) RunAsChild(body, exit_handlers);
  if (child < 0) ADD_FAILURE() << "cannot start a child process";
  return child > 0 ? child : 0;
}

ChildEnd WaitForChild(std::intptr_t process) {
  int status = 0;
  if (waitpid(static_cast<pid_t>(process), &status, 0) != process) return ChildEnd::kFailed;
  if (WIFSIGNALED(status)) return ChildEnd::kKilled;
  return status == 0 ? ChildEnd::kSucceeded : ChildEnd::kFailed;
}

#endif

}  // namespace

void InNewProcess(const std::function<void()>& body) {
  const std::intptr_t child = StartChild([&body] { return InNewProcessBody(body); }, true);
  if (child != 0) {
    EXPECT_EQ(WaitForChild(child), ChildEnd::kSucceeded) << "the child process failed";
  }
}

Child::Child(const std::function<bool()>& body) : m_process(StartChild(body, false)) {}

Child::~Child() { Wait(); }

ChildEnd Child::Wait() {
  if (m_process != 0) m_end = WaitForChild(std::exchange(m_process, 0));
  return m_end;
}

#if defined(_WIN32)

bool IsChildRun() { return ChildNumber() != 0; }

int RunTestAlone(const std::string& name) {
  const HANDLE started = StartProgram(name);
  if (started == nullptr) return -1;
  DWORD code = kChildFailed;
  WaitForSingleObject(started, INFINITE);
  GetExitCodeProcess(started, &code);
  CloseHandle(started);
  return static_cast<int>(code);
}

bool MakeLink(const std::string& target, const std::string& link) {
  const std::wstring wide_target = Wide(target);
  const DWORD attributes = GetFileAttributesW(wide_target.c_str());
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  }
  return CreateSymbolicLinkW(Wide(link).c_str(), wide_target.c_str(), flags) != 0;
}

bool MakeFullDeviceLink(const std::string&) { return false; }

std::string UserMark() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<std::byte> buffer(size);
  wchar_t* text = nullptr;
  std::string mark;
  if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    mark.resize(static_cast<std::size_t>(length > 0 ? length : 1));
    WideCharToMultiByte(CP_UTF8, 0, text, -1, mark.data(), length, nullptr, nullptr);
    mark.pop_back();
    LocalFree(text);
  }
  CloseHandle(token);
  return mark;
}

bool IsSuperUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = sizeof elevation;
  const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, size, &size) &&
                        elevation.TokenIsElevated;
  CloseHandle(token);
  return elevated;
}

int EndOfRun(int status) {
  // A child that never came to its body would otherwise report the rest of the test as its own.
  if (IsChildRun()) {
    ADD_FAILURE() << "the test did not come to child " << ChildNumber() << " again";
    return kChildFailed;
  }
  return status;
}

void KillThisProcess() {
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), kKilledCode);
  std::abort();  // Not reached.
}

int SetVariable(const char* name, const char* value) {
  const std::wstring wide = Wide(name);
  const std::wstring wide_value = value != nullptr ? Wide(value) : L"";
  if (!SetEnvironmentVariableW(wide.c_str(), value != nullptr ? wide_value.c_str() : nullptr)) {
    return -1;
  }
  // The C library keeps a copy of its own.
  return _wputenv_s(wide.c_str(), wide_value.c_str()) == 0 ? 0 : -1;
}

void SetUserRegistry(const std::string& name, bool use) {
  const std::wstring path = L"Software\\qelutils tests\\" + Wide(name);
  if (!use) {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    return;
  }
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot make the test's own registry key");
  }
  const LSTATUS status = RegOverridePredefKey(HKEY_CURRENT_USER, key);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot use the test's own registry key");
}

ThreadId CurrentThreadId() { return GetCurrentThreadId(); }

bool IsAsleep(ThreadId id) {
  // The system lists the state of every thread of every process.
  constexpr int kWaiting = 5;
  std::vector<std::byte> buffer(1 << 16);
  ULONG needed = 0;
  NTSTATUS status = 0;
  while ((status = NtQuerySystemInformation(SystemProcessInformation, buffer.data(),
                                            static_cast<ULONG>(buffer.size()), &needed)) ==
         static_cast<NTSTATUS>(0xC0000004L)) {  // The buffer is too small.
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
  }
  if (status < 0) return false;
  const auto self = static_cast<ULONG_PTR>(GetCurrentProcessId());
  for (std::size_t at = 0;;) {
    const auto* process = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
    if (reinterpret_cast<ULONG_PTR>(process->UniqueProcessId) == self) {
      const auto* threads = reinterpret_cast<const SYSTEM_THREAD_INFORMATION*>(process + 1);
      for (ULONG i = 0; i < process->NumberOfThreads; ++i) {
        if (reinterpret_cast<ULONG_PTR>(threads[i].ClientId.UniqueThread) == id) {
          return threads[i].ThreadState == kWaiting;
        }
      }
      return false;
    }
    if (process->NextEntryOffset == 0) return false;
    at += process->NextEntryOffset;
  }
}

#else

bool IsChildRun() { return false; }

int RunTestAlone(const std::string& name) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
  const std::string command = "'" + std::string(self) + "' --gtest_filter=" + name + " > /dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MakeLink(const std::string& target, const std::string& link) {
  return symlink(target.c_str(), link.c_str()) == 0;
}

bool MakeFullDeviceLink(const std::string& link) { return MakeLink("/dev/full", link); }

std::string UserMark() { return std::to_string(geteuid()); }

bool IsSuperUser() { return geteuid() == 0; }

int EndOfRun(int status) { return status; }

void KillThisProcess() {
  std::raise(SIGKILL);
  std::abort();  // Not reached.
}

int SetVariable(const char* name, const char* value) {
  return value != nullptr ? setenv(name, value, 1) : unsetenv(name);
}

void SetUserRegistry(const std::string&, bool) {}

ThreadId CurrentThreadId() { return static_cast<ThreadId>(gettid()); }

bool IsAsleep(ThreadId id) {
  std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
  const std::string text{std::istreambuf_iterator<char>(stat), {}};
  // The state follows the parenthesised name, which may itself hold blanks.
  const std::size_t name_end = text.rfind(')');
  return name_end != std::string::npos && text.compare(name_end, 3, ") S") == 0;
}

#endif

void AwaitSleep(const std::atomic<ThreadId>& id) {
  while (id == 0) std::this_thread::yield();
  while (!IsAsleep(id)) std::this_thread::yield();
}

}  // namespace test
