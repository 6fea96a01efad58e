#include "korv/threading.h"

#include <chrono>

#include "korv/thread_storage.h"
#include "os/thread_exit.h"
#include "threads/contain.h"

namespace Zanth::System::Threading {
namespace {

std::thread::id MainThread() {
  static const std::thread::id id = std::this_thread::get_id();
  return id;
}

// Asks while the library loads, so that the answer is fixed before any other thread can.
std::atomic<std::thread::id> g_logicalMainThread = MainThread();

std::atomic<std::uint32_t> g_lastId = 0;
thread_local const Thread* g_current = nullptr;

}  // namespace

void* AllocateForThisThread(std::size_t bytes) {
  void* block = ::operator new(bytes);
  Os::AtThreadExit([](void* ending) { ::operator delete(ending); }, block);
  return block;
}

void Event::Signal() {
  const std::lock_guard lock(m_mutex);
  ++m_signalCount;
  // A blocked thread takes the signal with it, so that a Reset at once cannot take it back.
  if (!m_manualReset && m_blocked > m_released) {
    ++m_released;
  } else {
    m_signalled = true;
  }
  m_changed.notify_all();
}

void Event::Reset() {
  const std::lock_guard lock(m_mutex);
  m_signalled = false;
}

void Event::Wait() {
  std::unique_lock lock(m_mutex);
  if (m_manualReset) {
    const std::uint64_t seen = m_signalCount;
    m_changed.wait(lock, [&] { return m_signalled || m_signalCount != seen; });
    return;
  }
  ++m_blocked;
  m_changed.wait(lock, [this] { return m_signalled || m_released > 0; });
  --m_blocked;
  if (m_released > 0) {
    --m_released;
  } else {
    m_signalled = false;
  }
}

std::uint64_t Event::GetSignalCount() const {
  const std::lock_guard lock(m_mutex);
  return m_signalCount;
}

void Event::WaitForSignalAfter(std::uint64_t count) {
  std::unique_lock lock(m_mutex);
  m_changed.wait(lock, [&] { return m_signalCount != count; });
}

Thread::~Thread() { Wait(); }

bool Thread::Start() {
  if (g_current == this) return false;
  const std::lock_guard lock(m_mutex);
  if (m_thread.joinable()) return false;
  m_id = ++g_lastId;
  m_thread = std::thread([this] {
    g_current = this;
    m_result = Contain([this] { return Run(); });
  });
  return true;
}

int Thread::Wait() {
  if (g_current == this) return 0;
  const std::lock_guard lock(m_mutex);
  if (m_thread.joinable()) m_thread.join();
  return m_result;
}

void Thread::Sleep(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool Thread::IsMainThread() { return std::this_thread::get_id() == MainThread(); }

bool Thread::IsLogicalMainThread() { return std::this_thread::get_id() == g_logicalMainThread; }

void Thread::BecomeLogicalMainThread() { g_logicalMainThread = std::this_thread::get_id(); }

}  // namespace Zanth::System::Threading
