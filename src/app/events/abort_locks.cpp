// The locks that hold an interrupt back: the process-wide level and those of the lock clients.
#include <algorithm>

#include "debug_trace.h"
#include "events/abort_state.h"
#include "events/lock_client_manager.h"
#include "korv/scope_exit.h"
#include "qelutils/app/abort.h"

using Zanth::Abort::g_locks;
using Zanth::Abort::kSourceName;
using Zanth::Abort::LockClient;
using Zanth::Abort::LockClientManager;
using Zanth::Abort::TestingNote;
using Zanth::Error::Check;

namespace {

constexpr int kNoSuchClient = -1;

LockClientManager& Clients() {
  static LockClientManager& g_lockClientManager = *new LockClientManager;
  return g_lockClientManager;
}

void Recount() { g_locks.num_client_locks = Clients().CountClientLocks(); }

void ConfirmClientLocks() {
  if (g_locks.num_client_locks <= 0) return;
  const Zanth::ScopeExit recount(Recount);
  Clients().ConfirmClientLocks();
}

bool CheckId(ABORT_lock_client_t id) {
  return Check(id != 0, "id != ((ABORT_lock_client_t)0)", kSourceName, __LINE__);
}

void CheckCount() {
  if (!Zanth::Error::IsChecking()) return;
  Check(g_locks.num_client_locks == Clients().CountClientLocks(),
        "num_client_locks == g_lockClientManager.CountClientLocks()", kSourceName, __LINE__);
}

/// Gives a client the level that `change` makes of its present one, and answers the latter.
/// `trace` takes the id, the client's new level and the locks of all clients.
template <class Change>
int ChangeClientLevel(const char* trace, ABORT_lock_client_t id, Change change) {
  CheckId(id);
  CheckCount();
  LockClient* client = Clients().Find(id);
  if (client == nullptr) return kNoSuchClient;
  const int previous = std::exchange(client->lock_level, change(client->lock_level));
  Recount();
  Zanth::App::Trace(Zanth::Abort::kDebugToken, trace, id, client->lock_level,
                    g_locks.num_client_locks.load());
  return previous;
}

}  // namespace

int ABORT_ask_lock_level() { return g_locks.level; }

void ABORT_increment_lock_level() {
  static TestingNote note;
  note.Write("ABORT_increment_lock_level currently %d\n", ABORT_ask_lock_level());
  ++g_locks.level;
}

void ABORT_decrement_lock_level() {
  static TestingNote note;
  note.Write("ABORT_decrement_lock_level currently %d\n", ABORT_ask_lock_level());
  if (g_locks.level == 1) ConfirmClientLocks();
  if (--g_locks.level < 0) {
    g_locks.level = 0;
    if (Zanth::Error::IsChecking())
      ERROR_note(kSourceName, __LINE__, "Assertion failed: %s", "lock_level >= 0");
  }
  if (!g_locks.AnyHeld()) g_locks.reset_time = Zanth::Abort::kNoResetTime;
}

int ABORT_set_lock_level(int level) {
  static TestingNote note;
  note.Write("ABORT_set_lock_level(%d) currently %d", level, ABORT_ask_lock_level());
  if (g_locks.level >= 1 && level == 0) ConfirmClientLocks();
  Check(level >= 0, "level >= 0", kSourceName, __LINE__);
  return g_locks.level.exchange(level);
}

void ABORT_reset_lock_level() {
  if (g_locks.level >= 1) ConfirmClientLocks();
  g_locks.level = 0;
}

ABORT_lock_client_t ABORT_register_lock_client(const char* name, bool (*check_fn)()) {
  const bool named = Check(name != nullptr && *name != '\0', "name == nullptr || strlen(name) == 0",
                           kSourceName, __LINE__);
  const bool checkable = Check(check_fn != nullptr, "check_fn == nullptr", kSourceName, __LINE__);
  if (!named || !checkable) return 0;
  CheckCount();
  const ABORT_lock_client_t id = Clients().Register(name, check_fn);
  CheckId(id);
  return id;
}

void ABORT_deregister_lock_client(ABORT_lock_client_t id) {
  CheckId(id);
  CheckCount();
  Clients().Deregister(id);
  Recount();
}

int ABORT_ask_lock_level(ABORT_lock_client_t id) {
  const LockClient* client = CheckId(id) ? Clients().Find(id) : nullptr;
  return client != nullptr ? client->lock_level : kNoSuchClient;
}

void ABORT_increment_lock_level(ABORT_lock_client_t id) {
  ChangeClientLevel(
      "ABORT_increment_lock_level: client #%zu has %d lock(s) (%d total client locks)", id,
      [](int level) { return level + 1; });
}

void ABORT_decrement_lock_level(ABORT_lock_client_t id) {
  ChangeClientLevel(
      "ABORT_decrement_lock_level: client #%zu has %d lock(s) (%d total client locks)", id,
      [](int level) { return std::max(level - 1, 0); });
}

int ABORT_set_lock_level(ABORT_lock_client_t id, int level) {
  return ChangeClientLevel(
      "ABORT_set_lock_level: client #%zu has %d lock(s) (%d total client locks)", id,
      [&](int present) { return level < 0 ? present : level; });
}
