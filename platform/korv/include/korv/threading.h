// Threads and what they wait on. The pool is in korv/thread_pool.h.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "korv/export.h"

namespace Zanth::System::Threading {

/// A recursive mutex. It also works with std::lock_guard.
class Mutex {
 public:
  void Lock() { m_mutex.lock(); }
  void Unlock() { m_mutex.unlock(); }

  void lock() { Lock(); }
  void unlock() { Unlock(); }

 private:
  std::recursive_mutex m_mutex;
};

/// A lock for a few instructions' work. It costs one atomic exchange while nobody else holds it;
/// a thread that finds it held yields until it is free. Not recursive. It works with
/// std::lock_guard.
class SpinLock {
 public:
  void lock() {
    while (m_held.exchange(true, std::memory_order_acquire)) {
      while (m_held.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { m_held.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> m_held{false};
};

/// A flag that threads wait for.
///
/// A Signal releases the threads that are blocked in Wait at that moment, all of them with
/// `manual_reset` and one without, even when a Reset follows at once. A thread that is only about
/// to wait would miss such a signal: it reads GetSignalCount while it decides to wait, and then
/// calls WaitForSignalAfter.
class KORV_API Event {
 public:
  /// Without `manual_reset`, each Wait that returns resets the event.
  explicit Event(bool manual_reset = false, bool signalled = false)
      : m_manualReset(manual_reset), m_signalled(signalled) {}

  void Signal();
  void Reset();
  /// Blocks until the event is signalled, or a signal releases this thread.
  void Wait();

  std::uint64_t GetSignalCount() const;
  /// Blocks until the signal count is no longer `count`. It leaves the flag alone.
  void WaitForSignalAfter(std::uint64_t count);

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  const bool m_manualReset;
  bool m_signalled;
  std::uint64_t m_signalCount = 0;
  int m_blocked = 0;   ///< Threads in Wait of an event without `manual_reset`.
  int m_released = 0;  ///< Signals handed to them that none has taken yet.
};

/// A thread whose body is the derived class's Run. The derived class calls Wait in its own
/// destructor, before the members that Run uses are gone.
class KORV_API Thread {
 public:
  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  virtual ~Thread();

  /// The body. An exception that leaves it is logged, and its code becomes the result.
  virtual int Run() = 0;

  /// Runs the body on a new thread. Answers false, and does nothing, when the thread of an earlier
  /// Start has not been waited for.
  bool Start();

  /// Blocks until the thread has ended and answers the result of Run; safe to repeat. Answers 0 at
  /// once before Start, and on the thread itself.
  int Wait();

  /// A number above 0 that no other thread of the run has; 0 before Start.
  std::uint32_t GetId() const { return m_id; }

  static void Sleep(unsigned milliseconds);

  /// Whether this is the thread that loaded the library.
  static bool IsMainThread();
  /// Whether this thread plays the main thread's role, as the main thread does at first.
  static bool IsLogicalMainThread();
  /// Gives that role to the calling thread, for a host whose UI runs on another thread.
  static void BecomeLogicalMainThread();

 private:
  std::mutex m_mutex;
  std::thread m_thread;
  std::atomic<std::uint32_t> m_id = 0;
  int m_result = 0;
};

}  // namespace Zanth::System::Threading
