// Worker threads that run queued items in the background.
#pragma once

#include <functional>
#include <memory>

#include "korv/export.h"

namespace Zanth::System::Threading {

/// One job for a pool. The pool calls OnBegin, Run and Dispose on one of its threads.
class KORV_API WorkItem {
 public:
  virtual ~WorkItem() = default;
  virtual void Run() = 0;
  /// The pool's last call, also after a failure.
  virtual void Dispose() { delete this; }
  virtual void OnBegin() {}
};

/// An item that runs one function object.
class KORV_API StdFunctionWorkItem : public WorkItem {
 public:
  explicit StdFunctionWorkItem(std::function<void()> function) : m_function(std::move(function)) {}
  /// Calls the function; an empty one raises std::bad_function_call.
  void Run() override { m_function(); }
  /// Destroys the function, then the item.
  void Dispose() override {
    m_function = nullptr;
    delete this;
  }

 private:
  std::function<void()> m_function;
};

/// Items begin in the order they were queued. An item's exception is logged and the pool goes on.
/// Threads are started as the work needs them.
class KORV_API ThreadPool {
 public:
  /// `max_threads` 0 means one for each processor.
  explicit ThreadPool(unsigned max_threads = 0);
  /// Finishes the queued items first.
  ~ThreadPool();

  /// Takes `item` over; null is ignored. Any thread may call it, a pool thread too.
  void QueueWorkItem(WorkItem* item);

  /// Blocks until nothing is queued or running. Not for the pool's own threads.
  void WaitUntilIdle();

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace Zanth::System::Threading
