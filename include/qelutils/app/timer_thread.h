// A callback that is called again and again on a thread of its own.
//
//   Zanth::Vaziver::TimerThread watchdog(CheckProgress, &job, 500);
//   watchdog.Start();
//   ...
//   watchdog.Stop();
#pragma once

#include <atomic>

#include "korv/threading.h"
#include "qelutils/export.h"

namespace Zanth::Vaziver {

enum class TimerThreadState : int { New = 0, Running = 1, Paused = 2, Stopped = 3 };

/// Each turn sleeps for the interval and then calls the callback, with no lock held. A Pause or
/// Stop that arrives during the sleep takes effect after that turn's call.
class QELUTILS_API TimerThread : public System::Threading::Thread {
 public:
  /// The thread ends when `callback` answers anything but 0. `interval` is in milliseconds.
  TimerThread(int (*callback)(void* data), void* data, unsigned interval);
  /// Stops the thread first. Not from inside the callback.
  ~TimerThread() override;

  /// The loop; it runs only once. Answers the callback's last result.
  int Run() override;

  /// Both answer 0, and leave a stopped thread stopped. Called before the loop has begun, either
  /// makes it end at once.
  int Pause();
  int Resume();

  /// Waits for the thread to end, for at most one turn, and answers the result of Run.
  int Stop();

  TimerThreadState GetThreadState() const { return m_state; }

 private:
  int SetThreadState(TimerThreadState state);
  bool BeginRunning();
  void Wake();

  std::atomic<TimerThreadState> m_state = TimerThreadState::New;
  int (*const m_callback)(void*);
  const unsigned m_interval;
  System::Threading::Mutex m_mutex;
  System::Threading::Event m_event{false, false};
  void* const m_data;
};

}  // namespace Zanth::Vaziver
