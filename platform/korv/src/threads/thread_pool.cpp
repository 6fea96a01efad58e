#include "korv/thread_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "threads/contain.h"

namespace Zanth::System::Threading {
namespace {

void Perform(WorkItem& item) {
  Contain([&] {
    item.OnBegin();
    item.Run();
    return 0;
  });
  Contain([&] {
    item.Dispose();
    return 0;
  });
}

// A thread that runs `body`. Its state is a type of this file alone, so the library exports none
// of the symbols that the thread's start would otherwise make for the pool's inner class.
template <class Body>
std::thread StartThread(Body body) {
  return std::thread([body] { body(); });
}

}  // namespace

class KORV_PRIVATE ThreadPool::Impl {
 public:
  explicit Impl(unsigned max_threads) : m_maxThreads(std::max(max_threads, 1U)) {}

  void Queue(WorkItem* item) {
    const std::lock_guard lock(m_mutex);
    if (m_threads.size() <= m_unfinished && m_threads.size() < m_maxThreads) {
      m_threads.push_back(StartThread([this] { Serve(); }));
    }
    m_queue.push_back(item);
    ++m_unfinished;
    m_workArrived.notify_one();
  }

  void WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_becameIdle.wait(lock, [this] { return m_unfinished == 0; });
  }

  void Close() {
    WaitUntilIdle();
    {
      const std::lock_guard lock(m_mutex);
      m_closing = true;
      m_workArrived.notify_all();
    }
    for (std::thread& thread : m_threads) thread.join();
  }

 private:
  void Serve() {
    std::unique_lock lock(m_mutex);
    while (true) {
      m_workArrived.wait(lock, [this] { return m_closing || !m_queue.empty(); });
      if (m_queue.empty()) return;
      WorkItem* item = m_queue.front();
      m_queue.pop_front();
      lock.unlock();
      Perform(*item);
      lock.lock();
      if (--m_unfinished == 0) m_becameIdle.notify_all();
    }
  }

  const std::size_t m_maxThreads;
  std::mutex m_mutex;
  std::condition_variable m_workArrived;
  std::condition_variable m_becameIdle;
  std::deque<WorkItem*> m_queue;
  std::size_t m_unfinished = 0;  // Queued or running.
  bool m_closing = false;
  std::vector<std::thread> m_threads;
};

ThreadPool::ThreadPool(unsigned max_threads)
    : m_impl(std::make_unique<Impl>(max_threads != 0 ? max_threads
                                                     : std::thread::hardware_concurrency())) {}

ThreadPool::~ThreadPool() { m_impl->Close(); }

void ThreadPool::QueueWorkItem(WorkItem* item) {
  if (item != nullptr) m_impl->Queue(item);
}

void ThreadPool::WaitUntilIdle() { m_impl->WaitUntilIdle(); }

}  // namespace Zanth::System::Threading
