#pragma once

#include <map>
#include <random>
#include <string>
#include <string_view>

#include "qelutils/app/abort.h"

namespace Zanth::Abort {

struct LockClient {
  ABORT_lock_client_t id;
  std::string name;
  int lock_level;
  bool (*check_fn)();
};

/// The named holders of interrupt locks.
class LockClientManager {
 public:
  /// The new client's id; 0 when the name is in use.
  ABORT_lock_client_t Register(std::string_view name, bool (*check_fn)());
  void Deregister(ABORT_lock_client_t id) { m_clients.erase(id); }

  /// Null when `id` is not registered.
  LockClient* Find(ABORT_lock_client_t id);

  int CountClientLocks() const;

  /// Drops the locks of every client that no longer stands by them.
  void ConfirmClientLocks();

 private:
  std::map<ABORT_lock_client_t, LockClient> m_clients;
  ABORT_lock_client_t m_lastAllocatedClientId = 0;
  std::minstd_rand m_random;  // Its own, so that the host's sequence of rand() is not disturbed.
};

}  // namespace Zanth::Abort
