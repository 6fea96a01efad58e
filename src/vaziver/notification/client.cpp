// Clients of the notification centre.
#include <unordered_set>
#include "korv/debug.h"

#include "korv/error.h"
#include "notification/notices.h"
#include "qelutils/vaziver/notification_manager.h"

namespace Zanth::Vaziver::Notification {
namespace {

constexpr const char* kDebugToken = "NotificationCenter";
constexpr const char* kClientContainer = "Clients";

std::int32_t g_nextClientId = 0;

AggregateClientManager* Manager() {
  return static_cast<AggregateClientManager*>(GetAggregateClientManager());
}

// Every client that exists, registered or not; never destroyed, so that clients may die during
// static destruction.
std::unordered_set<const Client*>& LiveClients() {
  static auto* live = new std::unordered_set<const Client*>;
  return *live;
}

}  // namespace

bool IsLiveClient(const Client* client) { return LiveClients().contains(client); }

Client::Client() { LiveClients().insert(this); }

// Neither here nor in the destructor may the client ask for its card list: the derived class
// is not yet made, or is already gone.
Client::Client(const UString& identifier, const UString& title)
    : m_title(title), m_identifier(identifier) {
  LiveClients().insert(this);
  Error::Always(!identifier.empty(), "!identifier.empty()");
  if (RDEBUG__enabled && RDEBUG_ask_flag(kDebugToken, 1) == 1) {
    RDEBUG_print_message("Client::Client %s\n", identifier.c_str());
  }
  IAggregateClientManager* manager = GetAggregateClientManager();
  manager->Add(this);
  m_id = g_nextClientId++;
  if (FilterContainer* clients = manager->GetFilterContainer(kClientContainer)) {
    clients->InsertFilter(m_id, m_title, "", true, false);
  }
}

// By pointer and not by identifier: a second client of one identifier must not unregister the
// first, and neither may delete the other's cards. The sorters are compared, not read, since the
// derived class may have destroyed them already. A client that never registered still takes its
// cards out: the centre's list must not keep naming a client that is gone.
Client::~Client() {
  LiveClients().erase(this);
  if (HasAggregateClientManager()) Manager()->RemoveClient(this, m_sorters);
}

VADOvid::Node* Client::HandleNotificationPopup(Card*, IPopupHandler**) { return nullptr; }

void Client::CreateDefaultSpot(int id, const UString& label, const UString& tooltip,
                               const UString& icon, SpotType type) {
  m_defaultSpots.push_back({id, label, tooltip, icon, type});
}

void Client::CreatePoolSpot(int id, const UString& label, const UString& tooltip,
                            const UString& icon, SpotType type) {
  m_poolSpots.push_back({id, label, tooltip, icon, type});
}

void Client::InsertDefaultSpots(Card* card) {
  if (card == nullptr) return;
  for (const Spot& spot : m_defaultSpots) card->AddSpot(spot.id, true);
}

int Client::InsertSorter(Sorter* sorter) {
  if (!Error::Always(
          m_identifier == "COLLABORATION" || m_identifier == "COLLABORATION_TEST",
          "m_identifier == \"COLLABORATION\" || m_identifier == \"COLLABORATION_TEST\"")) {
    return 0;
  }
  if (Error::Never(sorter == nullptr, "sorter == nullptr")) return 0;
  m_sorters.push_back(sorter);
  sorter->SetId(static_cast<int>(m_sorters.size()) - 1);
  sorter->SetOwnerClient(this);
  return GetAggregateClientManager()->InsertSorter(sorter);
}

void Client::Refresh() {
  if (HasAggregateClientManager()) GetAggregateClientManager()->Refresh();
}

void Client::SendEvent(EventType event, Card* card) {
  if (HasAggregateClientManager()) GetAggregateClientManager()->GetNotifyCard().Fire(event, card);
}

}  // namespace Zanth::Vaziver::Notification
