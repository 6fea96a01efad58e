// What the tests ask of the operating system themselves: child runs of a test, the environment,
// and the state of a thread. Every call of the system that a test needs is made here, once for
// POSIX and once for Windows.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "korv/clock.h"
#include "korv/windows.h"

namespace test {

/// Runs `body` in a child process and waits for it; a failure or crash there fails this test.
/// The child shares the temporary folder and starts from this process's present state, so a test
/// of two "runs" puts both in children and leaves the library untouched itself. On Windows the
/// child runs the test again from its start and skips the bodies of the children before it, so
/// what the test does outside its children must be the same in every run.
void InNewProcess(const std::function<void()>& body);

/// Runs the test `name` ("Suite.Name") of this program alone in a fresh process, which inherits
/// the environment, and answers its exit code.
int RunTestAlone(const std::string& name);

/// Makes `link` a symbolic link to `target`; false when the system makes none.
bool MakeLink(const std::string& target, const std::string& link);

/// Why a test that needs MakeLink skips when it fails.
inline constexpr const char* kNoLinkReason =
    "the system made no symbolic link: Windows makes one only for a user with the right to, and "
    "Wine answers success and makes none, nor a directory junction";

/// Makes `link` a name of a device on which every write fails for want of room; false where the
/// system has no such device.
bool MakeFullDeviceLink(const std::string& link);

/// A name at which every write of the file layer fails for want of room, while this lives: the
/// system's full device, or on Windows, which has none, a file of the temporary folder whose writes
/// the fault seam of korv/windows.h fails, as a full volume would; there every other write of the
/// file layer fails too.
class FullDevice {
 public:
  FullDevice();
  FullDevice(const FullDevice&) = delete;
  FullDevice& operator=(const FullDevice&) = delete;
  ~FullDevice();

  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

/// Whether the tests run on Windows.
#if defined(_WIN32)
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

/// The mark of this user that the library puts in the name of its private temporary folder: the
/// user's number, or on Windows the user's security identifier.
std::string UserMark();

/// Whether this process runs with the rights of the system's administrator (root).
bool IsSuperUser();

/// Whether this process is the child of a test that runs it again (on Windows), and so shares the
/// temporary folder and the user's state of the test's own process.
bool IsChildRun();

#if defined(_WIN32)
/// The variable that tells a child run of a test which of its test's children it is. A child runs
/// the same test program on the same test; it skips the children before that one and ends with
/// its own.
inline constexpr const wchar_t* kChildVariable = L"QELUTILS_TEST_CHILD";

/// The code that KillThisProcess leaves, where a process has no signals to tell a kill apart.
inline constexpr unsigned kKilledCode = 137;

/// Which child of its test this run is, from 1; 0 for the test's own process.
int ChildNumber();
#endif

/// What the test program answers at its end, given what the tests answered.
int EndOfRun(int status);

/// How a child process ended.
enum class ChildEnd { kSucceeded, kFailed, kKilled };

/// A child process that runs `body` while this one goes on, as InNewProcess's do; it succeeds
/// when `body` answers true. The child ends without running the process's exit handlers.
class Child {
 public:
  explicit Child(const std::function<bool()>& body);
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  /// Waits for the child to end; the second and later calls answer the same.
  ChildEnd Wait();

 private:
  std::intptr_t m_process = 0;  ///< Its number or handle; 0 when it never started here.
  ChildEnd m_end = ChildEnd::kSucceeded;
};

/// Ends this process at once, as a kill from outside would: no handler or destructor runs.
[[noreturn]] void KillThisProcess();

/// Sets the variable in this process's environment, as the system and its C library see it; a
/// null value unsets it. 0 when it is set.
int SetVariable(const char* name, const char* value);
inline int UnsetVariable(const char* name) { return SetVariable(name, nullptr); }

/// The local date of the UTC date `utc`, and the UTC date of the local date `local`, by the
/// system's own rules for its zone: on Windows the machine's zone, elsewhere TZ's as it stands.
date_s LocalDateOf(const date_s& utc);
date_s UtcDateOf(const date_s& local);

/// On Windows, gives this process a key of its own, named `name`, for the user's values in the
/// registry, so that no other test sees them; with `use` false, gives the real one back and removes
/// the key. Elsewhere the user's values are in the profile, which the temporary folder holds.
void SetUserRegistry(const std::string& name, bool use);

/// Sets a value below HKEY_LOCAL_MACHINE, as an installation would have written it: on Windows in
/// a machine key of this process's own, which the first call sets up, and elsewhere in the table
/// of korv/windows.h.
void SetMachineValue(const std::string& path, const std::string& name, const std::string& value);

/// Records a property of an installed product, such as its "InstallLocation", where the system's
/// installer keeps it: on Windows in the installer's keys of the machine key of SetMachineValue,
/// and elsewhere in the table of korv/windows.h.
void SetInstalledProduct(const std::string& product, const std::string& property,
                         const std::string& value);

/// The display adapters with their monitors, and the screen's vertical pixels per logical inch, as
/// the system tells them: on Windows Windows itself, elsewhere the tables of korv/windows.h.
std::vector<Zanth::Windows::DisplayAdapter> DisplayAdapters();
int ScreenResolution();

/// Whether this process holds the file at `path` open. On Windows: whether the file refuses to be
/// opened by a caller that shares it with no one.
bool IsFileOpen(const std::string& path);

/// The system's number of the calling thread; never 0.
using ThreadId = std::uint64_t;
ThreadId CurrentThreadId();

/// Whether IsAsleep can tell: the system lists the state of the threads.
bool CanTellSleep();

/// Why a test that needs IsAsleep skips when CanTellSleep is false.
inline constexpr const char* kCannotTellSleepReason =
    "Wine does not report whether a thread waits: it lists every thread's state as just made";

/// Whether the thread `id` of this process sleeps in the kernel. A test asks it where the thread
/// has only one place in which it can sleep: a lock or an event that it waits for.
bool IsAsleep(ThreadId id);

/// Spins until the thread `id` has set itself and sleeps in the kernel.
void AwaitSleep(const std::atomic<ThreadId>& id);

}  // namespace test
