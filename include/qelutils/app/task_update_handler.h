// The progress interface of machining tasks.
#pragma once

#include "qelutils/export.h"

namespace Zanth::Cam {

/// How a long machining task tells of its progress and learns that it should stop. A handler must
/// provide the two pure operations; by default it ignores the rest.
class QELUTILS_API ITaskUpdateHandler {
 public:
  ITaskUpdateHandler() = default;
  ITaskUpdateHandler(const ITaskUpdateHandler&) = default;
  ITaskUpdateHandler& operator=(const ITaskUpdateHandler&) = default;
  virtual ~ITaskUpdateHandler();

  /// Whether the task should stop.
  virtual bool IsAborted() = 0;
  /// Whether stopping raises an error; false by default.
  virtual bool GetRaiseOnAbort();
  virtual void SetRaiseOnAbort(bool raise);
  /// Asks the task to stop.
  virtual void Abort();
  /// Called by a task that has noticed that it should stop.
  virtual void ReactOnAbort();
  /// Says what the task is doing now.
  virtual void UpdateStatus(const char* text) = 0;
  virtual void UpdateCompletion(int percent);
};

}  // namespace Zanth::Cam
