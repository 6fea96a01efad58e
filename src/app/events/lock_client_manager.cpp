#include "events/lock_client_manager.h"

#include <vector>

namespace Zanth::Abort {
namespace {

// Uneven steps make an id hard to mistake for a lock level or for a neighbour's id.
constexpr unsigned kLargestIdStep = 50;

}  // namespace

ABORT_lock_client_t LockClientManager::Register(std::string_view name, bool (*check_fn)()) {
  for (const auto& [id, client] : m_clients) {
    if (client.name == name) return 0;
  }
  const ABORT_lock_client_t id = m_lastAllocatedClientId += m_random() % kLargestIdStep + 1;
  m_clients.emplace(id, LockClient{id, std::string(name), 0, check_fn});
  return id;
}

LockClient* LockClientManager::Find(ABORT_lock_client_t id) {
  const auto found = m_clients.find(id);
  return found != m_clients.end() ? &found->second : nullptr;
}

int LockClientManager::CountClientLocks() const {
  int locks = 0;
  for (const auto& [id, client] : m_clients) locks += client.lock_level;
  return locks;
}

void LockClientManager::ConfirmClientLocks() {
  // A check function may deregister any client, its own included.
  std::vector<ABORT_lock_client_t> ids;
  for (const auto& [id, client] : m_clients) ids.push_back(id);
  for (const ABORT_lock_client_t id : ids) {
    const LockClient* asked = Find(id);
    if (asked == nullptr || asked->lock_level <= 0 || asked->check_fn()) continue;
    if (LockClient* client = Find(id)) client->lock_level = 0;
  }
}

}  // namespace Zanth::Abort
