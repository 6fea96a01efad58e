#include "om/undo_log.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "korv/error.h"
#include "korv/om/object.h"
#include "korv/om/undo.h"
#include "korv/scope_exit.h"
#include "om/manager.h"
#include "threads/own_object.h"

namespace Zanth::OM {
namespace {

struct Mark {
  int id;
  std::size_t position;  ///< How many records came before it since the run began.
};

// Objects keep the step in which they were made and last logged, and a thread that works with a
// part may not be the one that made it: the steps of all threads are told apart, or a change in a
// step of the same number as the object's would go unrecorded.
std::uint32_t NextStep() {
  constinit static std::atomic<std::uint32_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

struct Log {
  std::deque<std::unique_ptr<UndoRecord>> records;
  std::size_t dropped = 0;  ///< Records that have left the front.
  std::vector<Mark> marks;
  int last_mark_id = 0;
  std::uint32_t step = NextStep();
  bool running = false;

  std::size_t end() const { return dropped + records.size(); }
};

// Each thread undoes its own changes, since the objects of a part belong to the thread that works
// with it. The main thread's log stays for the run, as the registries do; another's goes with it.
Log& TheLog() { return System::Threading::OwnObject<Log>::Get(); }

Log& LogToChange() {
  if (TheLog().running)
    ERROR_raise(KORV_HERE, kErrorNotAllowed, "Marks cannot change during an undo");
  return TheLog();
}

std::vector<Mark>::iterator FindMark(Log& log, int id) {
  const auto found = std::ranges::lower_bound(log.marks, id, {}, &Mark::id);
  if (found == log.marks.end() || found->id != id) {
    ERROR_raise(KORV_HERE, kErrorUnknownMark, "There is no undo mark %d", id);
  }
  return found;
}

// A half-replayed log would leave the objects in a state that they never had.
void CallAndGoOn(const UNDO_function_t& function, void* data) {
  if (!function) return;
  try {
    function(data);
  } catch (const std::exception& caught) {
    Error::Capture(caught).Report();
  }
}

class Handler final : public UndoRecord {
 public:
  Handler(void* data, UNDO_function_t undo, UNDO_function_t release, bool release_after_undo)
      : m_data(data),
        m_undo(std::move(undo)),
        m_release(std::move(release)),
        m_releaseAfterUndo(release_after_undo) {}
  ~Handler() override { CallAndGoOn(m_release, m_data); }

  void Undo() override {
    CallAndGoOn(m_undo, m_data);
    if (!m_releaseAfterUndo) m_release = nullptr;
  }

 private:
  void* m_data;
  UNDO_function_t m_undo;
  UNDO_function_t m_release;
  bool m_releaseAfterUndo;
};

void RecordOrRelease(std::unique_ptr<Handler> handler) {
  if (IsRecording()) Record(std::move(handler));
}

}  // namespace

bool IsRecording() { return !TheLog().marks.empty() && !TheLog().running; }

std::uint32_t CurrentUndoStep() { return TheLog().step; }

void Record(std::unique_ptr<UndoRecord> record) { TheLog().records.push_back(std::move(record)); }

}  // namespace Zanth::OM

using namespace Zanth::OM;

int UNDO_set_mark() {
  Log& log = LogToChange();
  log.step = NextStep();
  return log.marks.emplace_back(Mark{++log.last_mark_id, log.end()}).id;
}

void UNDO_to_mark(int mark) {
  Log& log = LogToChange();
  log.marks.erase(FindMark(log, mark) + 1, log.marks.end());
  const Zanth::ScopedValue running(log.running, true);
  const Zanth::ScopeExit next_step([&] { log.step = NextStep(); });
  while (log.end() > log.marks.back().position) {
    const auto record = std::move(log.records.back());
    log.records.pop_back();
    Manager::NoteChange();
    record->Undo();
  }
}

void UNDO_drop_mark(int mark) {
  Log& log = LogToChange();
  log.marks.erase(FindMark(log, mark));
  // The log is left whole before each record goes, since a release function may use it.
  while (log.dropped < (log.marks.empty() ? log.end() : log.marks.front().position)) {
    const auto record = std::move(log.records.front());
    log.records.pop_front();
    ++log.dropped;
  }
}

int UNDO_ask_latest_markpoint() {
  return TheLog().marks.empty() ? UNDO_NO_MARK : TheLog().marks.back().id;
}

bool UNDO_is_running() { return TheLog().running; }

void UNDO_save_bytes(void* address, std::size_t size) {
  Manager::NoteChange();
  if (!IsRecording() || size == 0) return;
  RecordUndo([address, bytes = std::string(static_cast<const char*>(address), size)] {
    std::memcpy(address, bytes.data(), bytes.size());
  });
}

void UNDO_set_handler(void* data, UNDO_function_t undo, UNDO_function_t release) {
  RecordOrRelease(std::make_unique<Handler>(data, std::move(undo), std::move(release), true));
}

void UNDO_set_delayed_call(void* data, UNDO_function_t call, UNDO_function_t undo) {
  RecordOrRelease(std::make_unique<Handler>(data, std::move(undo), std::move(call), false));
}
