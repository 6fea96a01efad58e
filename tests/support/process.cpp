#include "support/process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#if defined(_WIN32)
#include "support/windows_text.h"
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace test {
namespace {

// The child's answer when its body fails.
constexpr int kChildFailed = 1;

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

int RunTestAlone(const std::string& name) {
  const HANDLE started = StartProgram(name);
  if (started == nullptr) return -1;
  DWORD code = kChildFailed;
  WaitForSingleObject(started, INFINITE);
  GetExitCodeProcess(started, &code);
  CloseHandle(started);
  return static_cast<int>(code);
}

int EndOfRun(int status) {
  // A child that never came to its body would otherwise report the rest of the test as its own.
  if (IsChildRun()) {
    ADD_FAILURE() << "the test did not come to child " << ChildNumber() << " again";
    return kChildFailed;
  }
  return status;
}

#else

int RunTestAlone(const std::string& name) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
  const std::string command = "'" + std::string(self) + "' --gtest_filter=" + name + " > /dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int EndOfRun(int status) { return status; }

#endif

}  // namespace test
