#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>

namespace test {

/// Runs `body` in a child process and waits for it; a failure or crash there fails this test.
/// The child shares the temporary folder and starts from this process's present state, so a test
/// of two "runs" puts both in children and leaves the library untouched itself.
void InNewProcess(const std::function<void()>& body);

/// Whether the thread `id` of this process sleeps in the kernel. A test asks it where the thread
/// has only one place in which it can sleep: a lock or an event that it waits for.
bool IsAsleep(pid_t id);

/// Spins until the thread `id` has set itself and sleeps in the kernel.
void AwaitSleep(const std::atomic<pid_t>& id);

}  // namespace test
