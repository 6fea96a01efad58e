#include "qelutils/app/timer_thread.h"

#include "korv/devlog.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_TimerThread";

namespace Zanth::Vaziver {
namespace {

void Log(const TimerThread& thread, const char* text) {
  devlog << "TimerThread ID: " << thread.GetId() << text;
}

}  // namespace

TimerThread::TimerThread(int (*callback)(void*), void* data, unsigned interval)
    : m_callback(callback), m_interval(interval), m_data(data) {
  Error::Check(callback != nullptr, "RegCallBack != 0", kSourceName, __LINE__);
}

TimerThread::~TimerThread() {
  // A thread that was started is still new until it gets to Run.
  const bool used = GetId() != 0 || m_state != TimerThreadState::New;
  if (used && m_state != TimerThreadState::Stopped) Stop();
  Wait();
}

int TimerThread::Run() {
  if (m_callback == nullptr || !BeginRunning()) return 0;
  int result = 0;
  while (result == 0) {
    // Read together, so that any signal given after this state ends the wait below.
    std::unique_lock lock(m_mutex);
    const TimerThreadState state = m_state;
    const std::uint64_t signals = m_event.GetSignalCount();
    lock.unlock();

    if (state == TimerThreadState::Stopped) break;
    if (state == TimerThreadState::Paused) {
      m_event.WaitForSignalAfter(signals);
    } else {
      Sleep(m_interval);
      result = m_callback(m_data);
    }
  }
  Log(*this, " is returning from Run\n");
  return result;
}

int TimerThread::Pause() {
  Log(*this, "is asked to PAUSE\n\n");
  SetThreadState(TimerThreadState::Paused);
  Log(*this, " is PAUSED\n");
  return 0;
}

int TimerThread::Resume() {
  Log(*this, "is asked to RESUME\n\n");
  SetThreadState(TimerThreadState::Running);
  Wake();
  Log(*this, " has been RESUMED\n");
  return 0;
}

int TimerThread::Stop() {
  Log(*this, "is asked to STOP\n\n");
  SetThreadState(TimerThreadState::Stopped);
  Wake();
  const int result = Wait();
  Log(*this, " has been STOPPED\n");
  return result;
}

// Stopped is final: a callback that pauses during a Stop would leave that Stop waiting for ever.
int TimerThread::SetThreadState(TimerThreadState state) {
  const std::lock_guard lock(m_mutex);
  if (m_state != TimerThreadState::Stopped) m_state = state;
  return 0;
}

bool TimerThread::BeginRunning() {
  const std::lock_guard lock(m_mutex);
  if (m_state != TimerThreadState::New) return false;
  m_state = TimerThreadState::Running;
  return true;
}

void TimerThread::Wake() {
  m_event.Signal();
  m_event.Reset();
}

}  // namespace Zanth::Vaziver
