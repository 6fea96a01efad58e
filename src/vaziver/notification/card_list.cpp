// A client's card list, and the walk through which its cards leave it and the centre.
#include <algorithm>

#include "korv/callback.h"
#include "korv/error.h"
#include "korv/scope_exit.h"
#include "notification/notices.h"
#include "qelutils/vaziver/notification_manager.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_Notification_CardList";

namespace Zanth::Vaziver::Notification {

void SendIconUpdate(IconUpdateData::Kind kind, int cardId) {
  const int reason = CALLBACK_ask_reason_number(kIconUpdateReason);
  // Without a reason number nothing is sent. The data below sits on the stack, so a handler can
  // use the pointer only during the call.
  if (reason == 0) return;
  const IconUpdateData data{kind, cardId};
  CALLBACK_call_list(reason, &data);
}

void ReportBusyList(const char* message) {
  if (Error::IsChecking()) {
    ERROR_assertion_failed(kSourceName, __LINE__, "%s: %s", "m_cardListModificationsAllowed",
                           message);
  }
}

void CardList::Post(Card* card, bool atFront) {
  if (Error::Never(card == nullptr, "card == nullptr", kSourceName, __LINE__)) return;
  // The owner is set first, because the aggregate list groups and sorts cards by it.
  card->SetOwnerClient(m_client);
  m_cards.insert(atFront ? m_cards.begin() : m_cards.end(), card);
  // The aggregate list judges the card, adds it, rebuilds and tells the status icon.
  AggregateCardList* aggregate = GetAggregateClientManager()->GetCardList();
  atFront ? aggregate->Prepend(card) : aggregate->Append(card);
}

void CardList::Prepend(Card* card) { Post(card, true); }

void CardList::Append(Card* card) { Post(card, false); }

bool CardList::IsModifiable(const char* message) const {
  if (!m_cardListModificationsAllowed) ReportBusyList(message);
  return m_cardListModificationsAllowed;
}

// A removed card first leaves the aggregate list, then this one; then its removal is announced if
// asked, and only after that is it deleted, so handlers are given a card that still exists.
void CardList::ForEach(CardVisitor visitor) {
  if (m_cards.empty() || !IsModifiable(kIterationRefused)) return;
  const ScopedValue refuse(m_cardListModificationsAllowed, false);
  try {
    // The notify flag keeps its value from card to card until the visitor sets it again, while the
    // other two start anew for each card.
    bool notify = false, goOn = true;
    // By index: handlers may post cards to this list meanwhile.
    for (std::size_t i = 0; goOn && i < m_cards.size();) {
      bool remove = false, erase = false;
      Card* card = m_cards[i];
      goOn = visitor(card, &remove, &erase, &notify);
      if (!remove && !erase) {
        ++i;
        continue;
      }
      GetAggregateClientManager()->GetCardList()->RemoveCardCopy(card);
      const bool general = IsGeneralClientCard(*card);
      m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(i));
      // Cards of the general client are deleted here whatever the visitor asked, and without an
      // event. In a list without a client, any other card just leaves.
      if (general) {
        delete card;
      } else if (m_client != nullptr) {
        if (notify) m_client->GetNotifyCard().Fire(EventType::Removed, card);
        if (erase) delete card;
      }
    }
  } catch (const std::exception& caught) {
    Error::Capture(caught, kSourceName, __LINE__).Rethrow();
  }
}

// Marks every card that `matches`; the id is taken before any card goes, since removing one may
// delete another that shares it.
void CardList::RemoveMatching(const std::function<bool(const Card&)>& matches, bool deleteCards,
                              bool notify) {
  ForEach([&](Card* card, bool* remove, bool* erase, bool* announce) {
    if (!matches(*card)) return true;
    // Sent while the card still exists, as the walk may delete it once this visitor returns.
    if (card->GetIsPopupCard()) SendIconUpdate(IconUpdateData::kPopupRemoved, card->GetId());
    *remove = true;
    *erase = deleteCards;
    *announce = notify;
    // The walk goes on after a match, so copies with the same id go in the same pass.
    return true;
  });
}

void CardList::RemoveCardPrivate(const Card* card, bool deleteCards, bool notify,
                                 bool updateStatus) {
  if (m_cards.empty() || card == nullptr) return;
  const int id = card->GetId();
  RemoveMatching([id](const Card& each) { return each.GetId() == id; }, deleteCards, notify);
  // Optional, so that RemoveCards can take many cards and update the status just once at its end.
  if (updateStatus) UpdateStatusDisplay();
}

void CardList::RemoveCard(const Card* card, bool deleteCards, bool notify) {
  RemoveCardPrivate(card, deleteCards, notify, true);
}

// Each card is found again by its id: an earlier removal may have deleted it, with its copies.
void CardList::RemoveCards(const std::vector<Card*>& cards, bool deleteCards, bool notify) {
  if (cards.empty()) return;
  std::vector<int> ids;
  for (const Card* card : cards) {
    if (card != nullptr) ids.push_back(card->GetId());
  }
  // If the card is already gone, GetCardById gives null and the call does nothing.
  for (const int id : ids) RemoveCardPrivate(GetCardById(id), deleteCards, notify, false);
  UpdateStatusDisplay();
}

void CardList::RemoveAll(bool deleteCards, bool notify) {
  if (m_cards.empty()) return;
  // The copy stays whole while m_cards shrinks.
  RemoveCards(std::vector<Card*>(m_cards), deleteCards, notify);
  m_displayList.clear();
}

void CardList::RemoveSelectedCards(bool deleteCards, bool notify) {
  if (m_cards.empty()) return;
  // Looks at m_cards, not at the display list, so a selected card that is hidden goes too.
  RemoveMatching([](const Card& card) { return card.GetSelected(); }, deleteCards, notify);
  UpdateStatusDisplay();
}

void CardList::UpdateAll(bool notify) {
  if (m_cards.empty() || !IsModifiable(kModificationRefused)) return;
  if (notify && m_client != nullptr) {
    // Walks a copy, because a handler may post or remove cards while the loop runs.
    for (Card* card : std::vector<Card*>(m_cards)) {
      m_client->GetNotifyCard().Fire(EventType::Updated, card);
    }
  }
  UpdateStatusDisplay();
}

void CardList::UpdateSelected() {
  // Copied, since GetDisplayableList refills the same member on each call. Selected children of a
  // collapsed root are not in it and get no event here, unlike in
  // AggregateCardList::UpdateSelected.
  const std::vector<Card*> displayed = *GetDisplayableList();
  if (displayed.empty() || !IsModifiable(kModificationRefused)) return;
  if (m_client != nullptr) {
    for (Card* card : displayed) {
      if (card->GetSelected()) m_client->GetNotifyCard().Fire(EventType::Updated, card);
    }
  }
  UpdateStatusDisplay();
}

// A client has no status display of its own: the aggregate list rebuilds its display list and
// tells the status icon.
void CardList::UpdateStatusDisplay() {
  GetAggregateClientManager()->GetCardList()->UpdateStatusDisplay();
}

Card* CardList::GetCardByIndex(int index) {
  if (index < 0 || index >= GetSize()) return nullptr;
  return m_cards[static_cast<std::size_t>(index)];
}

Card* CardList::GetCardById(int id) {
  const auto card = std::ranges::find(m_cards, id, &Card::GetId);
  return card != m_cards.end() ? *card : nullptr;
}

// Picks this client's entries out of the aggregate display list, in the order they have there. The
// pointer leads to a member that the next call refills, so a caller that needs the result longer
// must copy it.
std::vector<Card*>* CardList::GetDisplayableList() {
  m_displayList.clear();
  for (Card* card : *GetAggregateClientManager()->GetCardList()->GetDisplayableList()) {
    if (card->GetOwnerClient() == m_client) m_displayList.push_back(card);
  }
  return &m_displayList;
}

std::vector<Card*> CardList::GetSelectedCards() {
  std::vector<Card*> selected;
  for (Card* card : *GetDisplayableList()) {
    if (card->GetSelected()) selected.push_back(card);
  }
  return selected;
}

int CardList::GetSelectedCardCount() { return static_cast<int>(GetSelectedCards().size()); }

}  // namespace Zanth::Vaziver::Notification
