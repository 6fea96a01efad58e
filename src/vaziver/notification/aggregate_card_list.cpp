// The centre's aggregate card list and the display list built from it.
#include <algorithm>
#include <map>

#include "korv/error.h"
#include "korv/scope_exit.h"
#include "notification/notices.h"
#include "qelutils/vaziver/notification_manager.h"

namespace Zanth::Vaziver::Notification {

bool AggregateCardList::IsGrouped() const {
  return m_manager != nullptr && m_manager->GetGroupedClients();
}

void AggregateCardList::Append(Card* card) {
  if (Error::Never(card == nullptr, "card == nullptr")) return;
  // The filters judge the card before it is listed, so that the rebuild that follows already sees
  // whether it is hidden.
  ProcessStates(card);
  m_cards.push_back(card);
  UpdateStatusDisplay();
}

void AggregateCardList::Prepend(Card* card) {
  if (Error::Never(card == nullptr, "card == nullptr")) return;
  ProcessStates(card);
  m_cards.insert(m_cards.begin(), card);
  UpdateDisplayableList();
  SendIconUpdate(IconUpdateData::kDisplayListChanged, 0);
}

// A filter function may fire events whose handlers make clients or containers, which moves the
// filters and containers. Each function therefore gets copies that stay put while it runs, and
// the walk goes by index.
void AggregateCardList::ProcessStates(Card* card) {
  if (m_manager == nullptr || card == nullptr) return;
  for (std::size_t c = 0; c < m_manager->GetFilterContainers().size(); ++c) {
    FilterContainer container = m_manager->GetFilterContainers()[c];
    if (container.GetFilterFn() == nullptr) continue;
    for (std::size_t f = 0; f < container.GetFilterItems().size(); ++f) {
      Filter filter = container.GetFilterItems()[f];
      container.GetFilterFn()(&container, &filter, card);
    }
  }
}

// Walks the cards and lets the visitor decide for each whether it leaves the list and whether it
// is deleted. The list is locked meanwhile, so a visitor that starts another walk is reported and
// refused. The display list is rebuilt once, after the walk.
void AggregateCardList::ForEach(CardVisitor visitor) {
  if (m_cards.empty()) return;
  if (!m_modificationsAllowed) {
    ReportBusyList(kIterationRefused);
    return;
  }
  m_modificationsAllowed = false;
  try {
    bool goOn = true;
    for (std::size_t i = 0; goOn && i < m_cards.size();) {
      bool remove = false, erase = false, notify = false;
      Card* card = m_cards[i];
      goOn = visitor(card, &remove, &erase, &notify);
      if (!remove && !erase) {
        ++i;
        continue;
      }
      // The index stays put after a removal: taking B out of A, B, C at index 1 brings C to index
      // 1.
      m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(i));
      // A root that leaves must not keep pointing at children that may be deleted later.
      card->ClearChildren();
      // A card of the general client is deleted even if the visitor asked only for removal.
      if (erase || IsGeneralClientCard(*card)) delete card;
    }
  } catch (const std::exception& caught) {
    // The list is unlocked and the display list rid of removed cards before the exception goes on
    // to the caller.
    m_modificationsAllowed = true;
    UpdateDisplayableList();
    Error::Capture(caught, KORV_HERE).Rethrow();
  }
  m_modificationsAllowed = true;
  UpdateDisplayableList();
}

// Takes out each card with the id of the given one, copies included, without deleting them; the
// client's list that calls this decides on that.
void AggregateCardList::RemoveCardCopy(const Card* card) {
  if (!m_modificationsAllowed || card == nullptr) return;
  const ScopedValue refuse(m_modificationsAllowed, false);
  const int id = card->GetId();
  for (std::size_t i = 0; i < m_cards.size();) {
    Card* each = m_cards[i];
    if (each->GetId() != id) {
      ++i;
      continue;
    }
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(i));
    each->ClearChildren();
    // Rebuilt at once, because CardList::ForEach may delete the card as soon as this returns, and
    // the display list must not still point at it.
    UpdateDisplayableList();
  }
}

void AggregateCardList::RemoveClientCards(const UString& clientIdentifier) {
  ForEach([&](Card* card, bool* remove, bool* erase, bool* notify) {
    const bool matches =
        card->GetOwnerClient() != nullptr && OwnerIdentifier(*card) == clientIdentifier;
    *remove = *erase = matches;
    *notify = false;
    return true;
  });
}

void AggregateCardList::RemoveClientCards(const Client* client) {
  // A null client would otherwise match each card without an owner.
  if (client == nullptr) return;
  ForEach([client](Card* card, bool* remove, bool* erase, bool*) {
    *remove = *erase = card->GetOwnerClient() == client;
    return true;
  });
}

// Ids and owners are taken first, and each card is found again in its owner's list: a removal may
// delete cards that are still to come, and takes every card of the id out of this list, also a copy
// that another client posted and that must still leave that client's list.
void AggregateCardList::RemoveSelectedCards(bool notify) {
  std::vector<std::pair<int, Client*>> selected;
  for (const Card* card : GetSelectedCards()) {
    selected.emplace_back(card->GetId(), card->GetOwnerClient());
  }
  for (const auto& [id, owner] : selected) {
    // Handlers of an earlier removal can end a client, so the stored pointer is checked before it
    // is used.
    if (owner == nullptr || !IsLiveClient(owner)) continue;
    ICardList* list = owner->GetCardList();
    if (Card* card = list->GetCardById(id)) list->RemoveCard(card, false, notify);
  }
}

Card* AggregateCardList::GetCardById(int id) const {
  // Copies share an id, so this gives the first of them in list order.
  const auto card = std::ranges::find(m_cards, id, &Card::GetId);
  return card != m_cards.end() ? *card : nullptr;
}

Card* AggregateCardList::GetCardByIndex(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return m_cards[static_cast<std::size_t>(index)];
}

std::vector<Card*> AggregateCardList::GetSelectedCards() const {
  std::vector<Card*> selected;
  for (Card* card : m_displayList) {
    // Children are looked at only under a selected root, and then only those selected themselves
    // are added.
    if (!card->GetSelected()) continue;
    selected.push_back(card);
    for (Card* child : card->GetChildren()) {
      if (child->GetSelected()) selected.push_back(child);
    }
  }
  return selected;
}

bool AggregateCardList::DoSelectedCardsHaveSameParent() const {
  const std::vector<Card*> selected = GetSelectedCards();
  // With nothing selected this is true, and front() is not reached.
  return std::ranges::all_of(selected, [&](const Card* card) {
    return card->GetOwnerClient() == selected.front()->GetOwnerClient();
  });
}

// Rebuilds what is shown from m_cards. Flat, that is each card that is not hidden. Grouped, a
// client's first visible card in sorted order becomes its root; later ones join the display list
// if the client is expanded, else they go under the root. For cards 1, 2 and 3 of a collapsed
// client the list gets 1, with 2 and 3 as children. Old links are cleared on the way, so a
// repeated call adds no duplicates.
void AggregateCardList::UpdateDisplayableList() {
  m_displayList.clear();
  if (!IsGrouped()) {
    for (Card* card : m_cards) {
      card->ClearChildren();
      if (!card->IsHidden()) m_displayList.push_back(card);
    }
    SortList(m_displayList);
    return;
  }
  std::vector<Card*> sorted = m_cards;
  SortList(sorted);
  std::map<UString, Card*, UString::CollatingComparator> roots;
  for (Card* card : sorted) {
    card->ClearChildren();
    if (card->IsHidden()) continue;
    const auto [root, isFirst] = roots.try_emplace(OwnerIdentifier(*card), card);
    if (isFirst) {
      m_displayList.push_back(card);
      continue;
    }
    if (IsOwnerExpanded(*card)) {
      m_displayList.push_back(card);
    } else {
      root->second->AddChild(card);
    }
    root->second->SetRoot(true);
  }
  SortList(m_displayList);
  // The order counts: grouping by client moves cards, and the root flag belongs to whichever card
  // then stands first.
  SortDisplayListByClient(m_displayList);
  SetDisplayRoots(m_displayList);
}

// Stable throughout, so that cards that compare equal keep the order in which they were posted.
void AggregateCardList::SortList(std::vector<Card*>& cards) const {
  Sorter* sorter = m_manager != nullptr ? m_manager->GetActiveSorter() : nullptr;
  if (sorter == nullptr) return;
  const CardComparator compare = sorter->GetSorter();
  if (!compare) return;
  auto end = cards.end();
  // A sorter with an owner sorts just that client's cards and brings them to the front. With a1,
  // b1, a2 and a sorter of client a, the split gives a1, a2, b1; descending order then turns only
  // the first two, to a2, a1, b1.
  if (const Client* owner = sorter->GetOwnerClient(); owner != nullptr) {
    end = std::stable_partition(cards.begin(), cards.end(), [owner](const Card* card) {
      return card->GetOwnerClient() == owner;
    });
  }
  std::stable_sort(cards.begin(), end, compare);
  if (sorter->GetOrder() == Sorter::Descending) std::reverse(cards.begin(), end);
}

void AggregateCardList::SortDisplayListByClient(std::vector<Card*>& cards) const {
  if (!IsGrouped()) return;
  // If each entry is a root with children, each client has one entry and nothing needs bringing
  // together, so the sorter's order stands.
  if (std::ranges::all_of(cards, [](const Card* card) { return card->GetChildCount(false) > 0; })) {
    return;
  }
  // Stable, so that the sorter's order is kept within a client.
  std::ranges::stable_sort(cards, [](const Card* a, const Card* b) {
    return OwnerTitle(*a).compare_i(OwnerTitle(*b)) < 0;
  });
}

void AggregateCardList::SetDisplayRoots(std::vector<Card*>& cards) const {
  std::map<UString, std::vector<Card*>, UString::CollatingComparator> groups;
  for (Card* card : cards) groups[OwnerIdentifier(*card)].push_back(card);
  for (Card* card : cards) {
    // Drops the root flag set during the rebuild from cards without children, before the first
    // card of each larger group gets it.
    if (card->GetChildCount(false) == 0) card->ClearChildren();
  }
  for (auto& [identifier, group] : groups) {
    if (group.size() > 1) group.front()->SetRoot(true);
  }
}

void AggregateCardList::UpdateStatusDisplay() {
  UpdateDisplayableList();
  SendIconUpdate(IconUpdateData::kDisplayListChanged, 0);
}

void AggregateCardList::UpdateSelected() {
  for (Card* card : GetSelectedCards()) {
    if (Client* client = card->GetOwnerClient()) {
      client->GetNotifyCard().Fire(EventType::Updated, card);
    }
  }
}

void AggregateCardList::ResetStatusDisplayData() {
  // Goes over m_cards, so hidden cards and children are reset too.
  for (Card* card : m_cards) {
    card->IncludeInStatusDisplay(false);
    card->SetIsPopupCard(false);
  }
}

// Replaces a collapsed root in the display list by its whole group in sorted order. With A holding
// B and C in the list A, D, the insertion gives A, A, B, C, D and the erase leaves A, B, C, D. The
// caller must pass the place of the card itself as the index.
void AggregateCardList::ExpandCardInList(Card* card, int displayIndex) {
  if (!Error::Always(card != nullptr && displayIndex >= 0 &&
                         static_cast<std::size_t>(displayIndex) < m_displayList.size(),
                     "card != nullptr && index >= 0 && index < m_displayList.size()")) {
    return;
  }
  std::vector<Card*> group = card->GetChildren();
  if (group.empty()) {
    card->SetRoot(false);
    return;
  }
  group.push_back(card);
  SortList(group);
  // Clearing also drops the root flag, so the flag is set afterwards, on the card that now comes
  // first.
  card->ClearChildren();
  group.front()->SetRoot(true);
  const auto at = m_displayList.begin() + displayIndex;
  m_displayList.insert(at + 1, group.begin(), group.end());
  // Inserting may move the vector's storage, so the position is worked out again instead of using
  // the old iterator.
  m_displayList.erase(m_displayList.begin() + displayIndex);
}

// The arguments are not needed: the rebuild folds the client again if it no longer counts as
// expanded.
void AggregateCardList::CollapseCardInList(Card*, int) { UpdateDisplayableList(); }

// Adds to bySeverity without clearing it, and leaves newest as it was if no card qualifies.
int AggregateCardList::GetStatusDisplayData(StatusMap& bySeverity, Card*& newest) const {
  int count = 0;
  std::int64_t newestDate = 0;
  for (Card* card : m_displayList) {
    if (!card->GetIncludeInStatusDisplay() || card->IsHidden()) continue;
    // A root with three children, one of them hidden and the others included, counts as 1 + 2 = 3,
    // but only the root goes into bySeverity.
    count += 1 + card->GetChildCount(true);
    bySeverity[card->GetSeverity()].push_back(card);
    if (card->GetDate() > newestDate) {
      newestDate = card->GetDate();
      newest = card;
    }
  }
  return count;
}

}  // namespace Zanth::Vaziver::Notification
