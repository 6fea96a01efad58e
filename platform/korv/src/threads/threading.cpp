#include "korv/threading.h"

#include <chrono>
#include <cstddef>
#include <new>

#include "korv/thread_storage.h"
#include "os/thread_exit.h"
#include "threads/contain.h"
#include "threads/own_object.h"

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

// What the end needs of a block, in front of it.
struct alignas(std::max_align_t) BlockHeader {
  BlockOwner owner;
  void (*destroy)(void*);  ///< Null for a block of bytes, whose contents need nothing.
};

void* BlockAfter(BlockHeader* header) { return header + 1; }

#if defined(__ELF__)
void* OwnerValue(BlockOwner owner) { return *owner; }
void SetOwnerValue(BlockOwner owner, void* value) { *owner = value; }
#else
void* OwnerValue(BlockOwner owner) { return Os::ReadThreadWord(owner); }
void SetOwnerValue(BlockOwner owner, void* value) { Os::WriteThreadWord(owner, value); }
#endif

// An owner that no longer holds the block was given another, or belongs to a library that was
// unloaded and whose place another has taken: it is left as it is. The owner is cleared before
// the contents are destroyed, so that what their destructor does on the thread finds none.
void FreeBlock(void* memory) {
  auto* header = static_cast<BlockHeader*>(memory);
  void* block = BlockAfter(header);
  if (OwnerValue(header->owner) == block) SetOwnerValue(header->owner, nullptr);
  if (header->destroy != nullptr) header->destroy(block);
  ::operator delete(memory);
}

// A block whose contents `make` has made, or none when it throws.
BlockHeader* NewBlock(std::size_t bytes, BlockOwner owner, void (*make)(void*),
                      void (*destroy)(void*)) {
  auto* header = static_cast<BlockHeader*>(::operator new(sizeof(BlockHeader) + bytes));
  header->owner = owner;
  header->destroy = destroy;
  if (make != nullptr) {
    try {
      make(BlockAfter(header));
    } catch (...) {
      ::operator delete(header);
      throw;
    }
  }
  return header;
}

// Leaves the block for the thread's end and in its owner.
void* KeepUntilTheEnd(BlockHeader* header) {
  try {
    Os::AtThreadExit(FreeBlock, header);
  } catch (...) {
    if (header->destroy != nullptr) header->destroy(BlockAfter(header));
    ::operator delete(header);
    throw;
  }
  void* block = BlockAfter(header);
  SetOwnerValue(header->owner, block);
  return block;
}

}  // namespace

#if !defined(__ELF__)
BlockOwner MakeBlockOwner() { return Os::NewThreadWord(); }

void* BlockOfThisThread(BlockOwner owner) { return Os::ReadThreadWord(owner); }
#endif

void* AllocateForThisThread(std::size_t bytes, BlockOwner owner) {
#if !defined(__ELF__)
  if (owner == Os::kNoThreadWord) return nullptr;
#endif
  if (Os::ThreadEndHasBegun()) return nullptr;
  return KeepUntilTheEnd(NewBlock(bytes, owner, nullptr, nullptr));
}

// Once the end has begun, work left for it still runs while the end's work does: the system hands
// a new list to the end in its next round of thread-end work, or the list being run takes it.
void* MakeOwnObject(std::size_t bytes, BlockOwner owner, void (*make)(void*),
                    void (*destroy)(void*)) {
#if !defined(__ELF__)
  // Without a word the object could not be found again, and each use would make another.
  if (owner == Os::kNoThreadWord) throw std::bad_alloc();
#endif
  BlockHeader* header = NewBlock(bytes, owner, make, destroy);
  if (!Thread::IsMainThread()) return KeepUntilTheEnd(header);
  void* block = BlockAfter(header);
  SetOwnerValue(owner, block);
  return block;
}

void AtThisThreadsEnd(void (*work)(void*), void* value) { Os::AtThreadExit(work, value); }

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
