// The notification centre's manager: clients, sorters, filter containers and the routing of card
// events.
#include <algorithm>

#include "korv/callback.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "notification/notices.h"
#include "qelutils/vaziver/notification_manager.h"

namespace Zanth::Vaziver::Notification {

using System::L10N::Localize;

namespace {

// The catalogue of the centre's texts, named as the library's other class sources are.
constexpr const char* kTextSource = "Vaziver_Notification_AggregateClientManager";

constexpr const char* kClientContainer = "Clients";

AggregateClientManager* g_manager = nullptr;

// The cast holds because GetAggregateClientManager hands out nothing but the
// AggregateClientManager it builds itself. The call builds the manager if there is none yet.
AggregateClientManager* Manager() {
  return static_cast<AggregateClientManager*>(GetAggregateClientManager());
}

// The flag is cleared before the event goes out, so handlers of FilteredOut find the card already
// unselected. A card that was not selected sends nothing, which keeps repeated filter runs from
// repeating the event.
void DeselectHiddenCard(Card* card) {
  if (!card->GetSelected()) return;
  card->SetSelected(false);
  Manager()->GetNotifyCard().Fire(EventType::FilteredOut, card);
}

// Keys: the client id (0 and up) for client filters, the filter id (1000 and up) for severity
// filters, and -1 for a severity that the severity container does not offer.
constexpr int kUnofferedSeverityKey = -1;

// Called for one pair of filter and card, and acts only when the filter's id is the id of the
// card's owner. The filter of client 2 leaves a card of client 5 as it was. A card without an
// owner is left alone too.
void FilterByClient(FilterContainer* container, Filter* filter, Card* card) {
  if (card == nullptr || card->GetOwnerClient() == nullptr) return;
  if (!Error::Always(container != nullptr && filter != nullptr, "filterContainer && filter"))
    return;
  if (filter->GetId() != card->GetOwnerClient()->GetId()) return;
  // Copied before any event fires: a handler may make clients and so move the filters.
  const int key = filter->GetId();
  const bool hidden = filter->IsFilterOff();
  // The children follow the verdict on their parent, whatever client they name themselves. The
  // loop walks this separate vector, so a handler that changes the card's children does not
  // disturb it.
  std::vector<Card*> judged = card->GetChildren();
  judged.insert(judged.begin(), card);
  for (Card* each : judged) {
    each->SetHiddenByFilters(key, hidden);
    if (each->IsHidden()) DeselectHiddenCard(each);
  }
}

// A severity without a filter in the container hides the card, whichever filter is being applied.
// Otherwise only the filter of the card's own severity decides, and the others return without a
// change. Unlike FilterByClient, this judges the card alone and not its children.
void FilterBySeverity(FilterContainer* container, Filter* filter, Card* card) {
  if (!Error::Always(container != nullptr && filter != nullptr && card != nullptr,
                     "filterContainer && filter && card")) {
    return;
  }
  const int severity = static_cast<int>(card->GetSeverity());
  const auto& filters = container->GetFilterItems();
  const auto own = std::ranges::find(filters, severity, &Filter::GetId);
  if (own == filters.end()) {
    card->SetHiddenByFilters(kUnofferedSeverityKey, true);
    DeselectHiddenCard(card);
    return;
  }
  if (filter->GetId() != severity) return;
  // The key is the filter id and not the severity, because client filters use client ids as keys
  // and a severity number could coincide with one of those.
  card->SetHiddenByFilters(filter->GetFilterId(), filter->IsFilterOff());
  if (filter->IsFilterOff()) DeselectHiddenCard(card);
}

struct SeverityName {
  SeverityType severity;
  const char* key;
  const char* text;
  const char* category;
};

// AllowSeverityFilter walks this table, so its order is the order of the filters in the container,
// whatever the order of the lists passed in. A severity without a row here gets no filter, even
// when it is offered.
constexpr SeverityName kSeverityNames[] = {
    {SeverityType::System, "SeveritySystemMessage", "System", "SeveritySystemOption"},
    {SeverityType::High, "SeverityErrorMessage", "High", "SeverityErrorOption"},
    {SeverityType::Medium, "SeverityWarningMessage", "Medium", "SeverityWarningOption"},
    {SeverityType::Information, "SeverityInformationMessage", "Low", "SeverityInformationOption"},
    {SeverityType::Hint, "SeverityHintMessage", "Hint", "SeverityHintOption"},
    {SeverityType::Success, "SeveritySuccessMessage", "Success", "SeveritySuccessOption"},
    {SeverityType::None, "SeverityNoneMessage", "None", "SeverityNoneOption"},
};

bool Holds(const std::vector<SeverityType>& list, SeverityType severity) {
  return std::ranges::find(list, severity) != list.end();
}

// The text is looked up on the first call and kept for the rest of the run.
const char* ClearAllLabel() {
  static const char* const label = Localize(kTextSource, "NotificationOptionsClearAll", "Clear All",
                                            "Notification Menu-Clear All");
  return label;
}

const char* ClearSelectedLabel() {
  static const char* const label = Localize(kTextSource, "NotificationOptionsClearSelected",
                                            "Clear Selected", "Notification Menu-Clear Selected");
  return label;
}

}  // namespace

// Not a function-local static: the manager must answer while PostSetup runs, and clients that it
// makes meanwhile ask for it.
IAggregateClientManager* GetAggregateClientManager() {
  if (g_manager == nullptr) {
    // Added before the manager is built, since SendIconUpdate reaches nobody until the reason
    // exists.
    CALLBACK_add_reason(kIconUpdateReason);
    g_manager = new AggregateClientManager("AggregateClient", "AGGREGATE");
    // Clients made during this call find the manager but perhaps not yet the "Clients" container,
    // which is inserted last. Their constructor allows for a null container, and
    // UpdateClientFilter can add the filter later.
    g_manager->PostSetup();
  }
  return g_manager;
}

// Asks without building. Client's destructor, Refresh and SendEvent test this first, so that none
// of them brings a manager into being.
bool HasAggregateClientManager() { return g_manager != nullptr; }

AggregateClientManager::AggregateClientManager(const UString&, const UString&)
    : m_cardList(new AggregateCardList) {
  m_cardList->SetClient(this);
}

// Must run once, and only after g_manager is set, because what it calls may ask for the manager.
// The date sorter gets id 0 and starts active; the importance sorter gets id 1.
void AggregateClientManager::PostSetup() {
  InsertSorter(
      new Sorter(Localize(kTextSource, "UIHAndlerOnContextMenu1", "Date",
                          "Notification Center date sorter title"),
                 Localize(kTextSource, "UIHAndlerOnContextMenu2", "Newest on Top",
                          "Notification Center date sorter of all notes"),
                 Localize(kTextSource, "UIHAndlerOnContextMenu3", "Oldest on Top",
                          "Notification Center data sorter of all notes"),
                 true, [](const Card* a, const Card* b) { return a->GetDate() > b->GetDate(); }));
  InsertSorter(new Sorter(Localize(kTextSource, "UIHAndlerOnContextMenu4", "Importance",
                                   "Notification Center priority sorter title"),
                          Localize(kTextSource, "UIHAndlerOnContextMenu7", "High to Low",
                                   "Notification Center priority sorter of all notes"),
                          Localize(kTextSource, "UIHAndlerOnContextMenu5", "Low to High",
                                   "Notification Center priority sorter of all notes"),
                          false, [](const Card* a, const Card* b) {
                            // The ascending title of this sorter is "High to Low", so a smaller
                            // severity value has to stand for a more important card. Reordering
                            // the enumeration would change the sorting.
                            return const_cast<Card*>(a)->GetSeverity() <
                                   const_cast<Card*>(b)->GetSeverity();
                          }));

  // The handlers capture the bare manager pointer, so they must not be called once the manager is
  // gone.
  NotifyCard->Add([this](EventType event, Card* card) { OnNotifyCard(event, card); });
  ContextMenuHandler->Add([this](MFW::IMenu* menu) { OnContextMenu(menu); });
  ContextMainMenuHandler->Add([this](MFW::IMenu* menu) { OnContextMainMenu(menu); });
  BackgroundMenuHandler->Add([this](MFW::IMenu* menu) { OnBackgroundMenuHandler(menu); });

  using enum SeverityType;
  // Information is offered but starts switched off unless a stored state says otherwise. Hint and
  // Success are not offered, so FilterBySeverity hides their cards under the key -1.
  AllowSeverityFilter({System, High, Medium, Information, None}, {System, High, Medium, None},
                      {System}, false);

  FilterContainer clients(
      kClientContainer,
      Localize(kTextSource, "ClientTitle", "Clients", "Notification Center client title name"),
      "user_and_status", FilterByClient);
  // Has to be set before the container is copied into the manager and before a client adds its
  // filter, because InsertFilter reads the stored state only when this is on.
  clients.SetSessionSave(true);
  InsertFilterContainer(clients);
}

void AggregateClientManager::AllowSeverityFilter(const std::vector<SeverityType>& offered,
                                                 const std::vector<SeverityType>& switchedOn,
                                                 const std::vector<SeverityType>& sticky,
                                                 bool supportsAllFilter) {
  static const char* const title =
      Localize(kTextSource, "SeverityFilter", "Importance", "Notification Severity Filter");
  FilterContainer container(UString("Aggregate") + "Severity", title, "oxlar_active_issue_list",
                            FilterBySeverity);
  // Must precede the loop below: the stored states are read while the filters are inserted, and
  // switchedOn supplies just the defaults.
  container.SetSessionSave(true);
  for (const SeverityName& name : kSeverityNames) {
    if (!Holds(offered, name.severity)) continue;
    container.InsertFilter(static_cast<int>(name.severity),
                           Localize(kTextSource, name.key, name.text, name.category), "",
                           Holds(switchedOn, name.severity), Holds(sticky, name.severity));
  }
  container.SetSupportsAllFilter(supportsAllFilter);
  InsertFilterContainer(container);
}

// The map keeps a bare pointer that Client's destructor takes out again. The first client of an
// identifier keeps the entry; a second one is reported and not entered. An empty identifier is
// reported but does not end the call.
void AggregateClientManager::Add(Client* client) {
  if (!Error::Always(client != nullptr, "client != nullptr")) return;
  Error::Always(!client->GetIdentifier().empty(), "!identifier.empty()");
  const auto findClient = m_clients.find(client->GetIdentifier());
  if (!Error::Always(findClient == m_clients.end(), "findClient == m_clients.end()")) return;
  m_clients.emplace(client->GetIdentifier(), client);
}

// Works by identifier, so it takes the sorters and cards of every client bearing it, where
// RemoveClient goes by pointer. Sorters and cards are removed before the lookup, so they go even
// when no such client is registered and the result is false. The sorters are dropped from the
// list, not deleted.
bool AggregateClientManager::Remove(const UString& identifier) {
  std::erase_if(m_sorters, [&](const Sorter* sorter) {
    return sorter->GetOwnerClient() != nullptr &&
           sorter->GetOwnerClient()->GetIdentifier() == identifier;
  });
  m_cardList->RemoveClientCards(identifier);
  const auto client = m_clients.find(identifier);
  if (!Error::Always(client != m_clients.end(), "client != m_clients.end()")) return false;
  m_clients.erase(client);
  return true;
}

void AggregateClientManager::RemoveClient(const Client* client,
                                          const std::vector<Sorter*>& sorters) {
  std::erase_if(m_sorters, [&](const Sorter* sorter) {
    return std::ranges::find(sorters, sorter) != sorters.end();
  });
  m_cardList->RemoveClientCards(client);
  // The identifier can still be read here, since the call comes from the body of Client's own
  // destructor, when the members of that base class are alive.
  const auto entry = m_clients.find(client->GetIdentifier());
  if (entry != m_clients.end() && entry->second == client) m_clients.erase(entry);
}

// Null detaches the view; RefreshView then does nothing.
void AggregateClientManager::SetView(IView* view) {
  m_view = view;
  RefreshView();
}

void AggregateClientManager::RefreshView() const {
  if (m_view != nullptr) m_view->Refresh();
}

// The displayable list is brought up to date first, as the view would otherwise be refreshed over
// the old one.
void AggregateClientManager::Refresh() {
  m_cardList->UpdateDisplayableList();
  RefreshView();
}

// The id is the position in this list and replaces the one that Client::InsertSorter gave from the
// client's own list. After the two sorters of PostSetup, a client's first sorter arrives with id 0
// and leaves with id 2.
int AggregateClientManager::InsertSorter(Sorter* sorter) {
  if (Error::Never(sorter == nullptr, "sorter == nullptr")) return 0;
  m_sorters.push_back(sorter);
  sorter->SetId(GetSorterCount() - 1);
  return sorter->GetId();
}

Sorter* AggregateClientManager::GetSorter(int index) {
  if (index < 0 || index >= GetSorterCount()) return nullptr;
  return m_sorters[static_cast<std::size_t>(index)];
}

// At most one sorter is active afterwards. An index outside the list, such as -1, switches them
// all off, and GetActiveSorter then returns null.
void AggregateClientManager::SetActiveSorter(int index) {
  for (int i = 0; i < GetSorterCount(); ++i)
    m_sorters[static_cast<std::size_t>(i)]->SetActive(i == index);
}

Sorter* AggregateClientManager::GetActiveSorter() {
  const auto active = std::ranges::find_if(m_sorters, &Sorter::GetActive);
  return active != m_sorters.end() ? *active : nullptr;
}

void AggregateClientManager::SetClientDisplayListExpanded(Client* client, Card* card,
                                                          int displayIndex) {
  if (!Error::Always(card != nullptr && client != nullptr,
                     "card != nullptr && client != nullptr")) {
    return;
  }
  // A card with children counts as the root of a folded group and is expanded; one without is
  // taken as part of an open group, which is folded.
  const bool collapsedRoot = card->GetChildCount(false) > 0;
  // Set before the list changes, so that code asking IsOwnerExpanded during the change gets the
  // new state.
  client->SetDisplayListExpanded(collapsedRoot);
  if (collapsedRoot) {
    m_cardList->ExpandCardInList(card, displayIndex);
  } else {
    m_cardList->CollapseCardInList(card, displayIndex);
  }
  RefreshView();
}

void AggregateClientManager::SetGroupedClients(bool grouped) {
  m_groupedClients = grouped;
  Refresh();
}

// The manager keeps a copy, so the container must be fully set up before the call. Later changes
// have to go through GetFilterContainer.
void AggregateClientManager::InsertFilterContainer(FilterContainer& container) {
  m_filterContainers.push_back(container);
}

// The pointer leads into the manager's own list, so changes made through it last. Look it up again
// rather than hold it across InsertFilterContainer, which may move the elements.
FilterContainer* AggregateClientManager::GetFilterContainer(UString identifier) {
  const auto found =
      std::ranges::find(m_filterContainers, identifier, &FilterContainer::GetIdentifier);
  return found != m_filterContainers.end() ? &*found : nullptr;
}

// Supplies the filters of clients that registered before the "Clients" container existed. Clients
// are matched by id, so a repeated call adds no second filter.
void AggregateClientManager::UpdateClientFilter() {
  for (const auto& [identifier, client] : m_clients) {
    FilterContainer* clients = GetFilterContainer(kClientContainer);
    if (clients == nullptr) return;
    const auto& filters = clients->GetFilterItems();
    if (std::ranges::find(filters, client->GetId(), &Filter::GetId) != filters.end()) continue;
    clients->InsertFilter(client->GetId(), client->GetTitle(), "", true, false);
  }
}

void AggregateClientManager::OnNotifyCard(EventType event, Card* card) {
  if (Error::Never(card == nullptr, "inCard == nullptr")) return;
  // The client is handed the card that the list holds under this id, if there is one, rather than
  // the object the event came with. An unlisted card goes on as it is.
  if (Card* listed = m_cardList->GetCardById(card->GetId())) card = listed;
  const int type = static_cast<int>(event);
  // Relies on the order of the enumeration: the events from Activated to Updated, both included,
  // are passed to the owner, and the rest end here. A new event type reaches clients only if it is
  // placed between those two.
  if (type < static_cast<int>(EventType::Activated) ||
      type > static_cast<int>(EventType::Updated)) {
    return;
  }
  if (Client* client = card->GetOwnerClient()) client->GetNotifyCard().Fire(event, card);
}

// Menus

void AggregateClientManager::OnContextMainMenu(MFW::IMenu*) {}

void AggregateClientManager::OnContextMenu(MFW::IMenu* menu) {
  if (menu == nullptr || m_cardList->GetSelectedCardCount() == 0) return;
  menu->AppendAction(
      std::make_unique<MenuAction>(this, MenuAction::kClearSelected, ClearSelectedLabel()));
}

namespace {

// The strings are copied because a handler may erase entries of the map, which would invalidate an
// iterator standing on one of them.
std::vector<UString> Identifiers(
    const std::map<UString, Client*, UString::BytewiseComparator>& clients) {
  std::vector<UString> identifiers;
  for (const auto& entry : clients) identifiers.push_back(entry.first);
  return identifiers;
}

}  // namespace

// Handlers may make and destroy clients: each is found again by its identifier.
void AggregateClientManager::OnBackgroundMenuHandler(MFW::IMenu* menu) {
  if (menu == nullptr) return;
  if (Error::Never(GetFilterContainer(kClientContainer) == nullptr, "filterContainer == nullptr")) {
    return;
  }
  // With no card to display, the menu gets neither the submenus nor the entry that clears
  // everything.
  if (m_cardList->GetDisplayableList()->empty()) return;
  for (const UString& identifier : Identifiers(m_clients)) {
    const auto entry = m_clients.find(identifier);
    if (entry == m_clients.end() || !entry->second->HasBackgroundMenu()) continue;
    Client* client = entry->second;
    // Looked up anew for each client, as the handler fired in the previous round may have added
    // filters or containers.
    FilterContainer* clients = GetFilterContainer(kClientContainer);
    if (clients == nullptr) break;
    const auto& filters = clients->GetFilterItems();
    const auto filter = std::ranges::find(filters, client->GetTitle(), &Filter::GetTitle);
    if (filter == filters.end() || !filter->IsFilterOn()) continue;
    // The submenu is appended before the handlers run, so it is there even if none of them adds an
    // entry.
    client->GetBackgroundMenuHandler().Fire(menu->AddSubMenu(client->GetTitle().c_str()));
  }
  menu->AppendSeparator();
  menu->AppendAction(std::make_unique<MenuAction>(this, MenuAction::kClearAll, ClearAllLabel()));
}

// Clearing everything goes through the card list of each registered client, and so includes
// clients whose filter is off. Clearing the selection works on the manager's own list. In the
// first case a client destroyed during an earlier round is no longer found and is skipped.
void AggregateClientManager::OnContextMenuItemCb(int actionId, MFW::IAction*) {
  switch (actionId) {
    case MenuAction::kClearAll:
      for (const UString& identifier : Identifiers(m_clients)) {
        const auto entry = m_clients.find(identifier);
        if (entry != m_clients.end()) entry->second->GetCardList()->RemoveAll(false, true);
      }
      break;
    case MenuAction::kClearSelected:
      m_cardList->RemoveSelectedCards(true);
      break;
    default:
      break;
  }
}

MenuAction::MenuAction(AggregateClientManager* manager, int actionId, const char* label,
                       const char* tooltip)
    : m_manager(manager), m_actionId(actionId), m_label(label), m_tooltip(tooltip) {}

// Leads back to OnContextMenuItemCb, which tells the entries apart by the action id alone. Without
// a manager the action does nothing.
void MenuAction::Invoke() {
  if (m_manager != nullptr) m_manager->OnContextMenuItemCb(m_actionId, this);
}

}  // namespace Zanth::Vaziver::Notification
