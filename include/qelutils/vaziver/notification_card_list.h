// The lists that hold notification cards: each client's own list, and the centre's aggregate list
// that merges them into what the centre displays.
//
//   ICardList* list = client.GetCardList();
//   list->Append(card);                      // into both lists; the display list is rebuilt
//   list->RemoveCard(card, true, true);      // out of both; the client hears Removed, then
//                                            // the card is deleted
//   list->ForEach([](Card* card, bool* remove, bool* erase, bool* notify) {
//     *remove = card->GetSeverity() == SeverityType::Information;
//     return true;                           // go on
//   });
//
// Ownership. A client creates its cards. Once posted, a card sits in both lists and leaves them
// together through a walk of its client's list. A card that leaves is deleted when the walk says
// so, and always when its client is "GeneralClient"; otherwise it belongs to its client again, who
// hears of it through EventType::Removed when notify was set. A list without a client deletes only
// the cards of "GeneralClient" and announces nothing.
//
// A walk of a list refuses another walk or update of the same list (the refusal is reported at
// checking level 1 and above) but not the posting of cards. A removal of several cards takes their
// ids first and finds each card again, since removing one takes its copies with it and may delete
// them. A handler must not delete a card that is still in a list.
//
// The aggregate list's own walks (ForEach, RemoveClientCards) touch no client's list: a card that
// they delete must not be reached through its client's list again, so a visitor of the aggregate
// list removes cards only through its flags, never by calling a client's list.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "qelutils/export.h"
#include "qelutils/vaziver/notification_card.h"

namespace Zanth::Vaziver::Notification {

class IAggregateClientManager;

/// Called for each card with the flags remove, delete and notify; answers whether the walk goes on.
using CardVisitor = std::function<bool(Card* card, bool* remove, bool* erase, bool* notify)>;

class QELUTILS_API ICardList {
 public:
  virtual ~ICardList() = default;
  virtual int GetSize() = 0;
  virtual bool Empty() = 0;
  virtual void Prepend(Card* card) = 0;
  virtual void Append(Card* card) = 0;
  virtual void RemoveAll(bool deleteCards, bool notify) = 0;
  virtual void RemoveSelectedCards(bool deleteCards, bool notify) = 0;
  virtual void RemoveCard(const Card* card, bool deleteCards, bool notify) = 0;
  virtual void RemoveCards(const std::vector<Card*>& cards, bool deleteCards, bool notify) = 0;
  virtual void UpdateAll(bool notify) = 0;
  virtual void UpdateSelected() = 0;
  virtual Card* GetCardByIndex(int index) = 0;
  virtual Card* GetCardById(int id) = 0;
  virtual std::vector<Card*> GetSelectedCards() = 0;
  virtual int GetSelectedCardCount() = 0;
  virtual void ForEach(CardVisitor visitor) = 0;
  virtual void SetClient(Client* client) = 0;
  virtual std::vector<Card*>* GetDisplayableList() = 0;
};

/// A client's list. Copies share the cards; no list deletes a card when it dies.
class QELUTILS_API CardList : public ICardList {
 public:
  CardList() = default;

  int GetSize() override { return static_cast<int>(m_cards.size()); }
  bool Empty() override { return m_cards.empty(); }
  /// Stamps the list's client on the card, judges it by every filter and puts it into both lists.
  void Prepend(Card* card) override;
  void Append(Card* card) override;
  /// Removes every card. Those that a walk under way refused stay.
  void RemoveAll(bool deleteCards, bool notify) override;
  void RemoveSelectedCards(bool deleteCards, bool notify) override;
  /// Removes every card that shares the card's id.
  void RemoveCard(const Card* card, bool deleteCards, bool notify) override;
  void RemoveCards(const std::vector<Card*>& cards, bool deleteCards, bool notify) override;
  /// With `notify`, the client hears Updated for every card.
  void UpdateAll(bool notify) override;
  /// The client hears Updated for every selected card that is displayed.
  void UpdateSelected() override;
  Card* GetCardByIndex(int index) override;
  Card* GetCardById(int id) override;
  std::vector<Card*> GetSelectedCards() override;
  int GetSelectedCardCount() override;
  /// The notify flag is cleared once, before the first card: what a visitor leaves in it holds
  /// for the following cards of the walk.
  void ForEach(CardVisitor visitor) override;
  void SetClient(Client* client) override { m_client = client; }
  /// The centre's displayed cards of this list's client, in display order; rebuilt at each call.
  std::vector<Card*>* GetDisplayableList() override;

  /// Rebuilds the centre's display list and tells the status icon.
  void UpdateStatusDisplay();

 private:
  void Post(Card* card, bool atFront);
  void RemoveCardPrivate(const Card* card, bool deleteCards, bool notify, bool updateStatus);
  void RemoveMatching(const std::function<bool(const Card&)>& matches, bool deleteCards,
                      bool notify);
  bool IsModifiable(const char* message) const;

  bool m_cardListModificationsAllowed = true;
  std::vector<Card*> m_cards;
  std::vector<Card*> m_displayList;
  Client* m_client = nullptr;
};

/// Every posted card of every client, and the display list built from them: hidden cards left
/// out, sorted by the active sorter and, while clients are grouped, each client's cards folded
/// under one root unless its group is expanded. Without a manager it neither groups nor sorts.
/// Every sort keeps the order of cards that compare equal.
class QELUTILS_API AggregateCardList {
 public:
  using StatusMap = std::map<SeverityType, std::vector<Card*>>;

  AggregateCardList() = default;

  void SetClient(IAggregateClientManager* manager) { m_manager = manager; }

  /// Judges the card and adds it; the owner is not stamped. Such a card has no client: it is
  /// displayed as one folded group, hears no event, and removals that go by client pass it over.
  void Append(Card* card);
  void Prepend(Card* card);
  /// Applies every filter of every container of the manager to the card. Each filter function is
  /// handed copies of its container and filter, which stay put while handlers of the events it
  /// fires make clients and containers.
  void ProcessStates(Card* card);
  /// A card marked remove or delete leaves the list, and is deleted when delete is set or when
  /// its client is "GeneralClient". All three flags are cleared before each call; notify is not
  /// used, no client's list is touched and no event is fired.
  void ForEach(CardVisitor visitor);
  /// Takes out every card with that card's id; nothing during a walk.
  void RemoveCardCopy(const Card* card);
  /// Takes out and deletes the cards of that client; they stay in its own list.
  void RemoveClientCards(const UString& clientIdentifier);
  /// The same for the cards that name exactly this client, whatever its identifier.
  void RemoveClientCards(const Client* client);
  /// Hands each selected card to its client's list for removal, undeleted.
  void RemoveSelectedCards(bool notify);

  bool Empty() const { return m_cards.empty(); }
  int GetSize() const { return static_cast<int>(m_cards.size()); }
  Card* GetCardById(int id) const;
  Card* GetCardByIndex(int index) const;
  /// Good until the next rebuild.
  std::vector<Card*>* GetDisplayableList() { return &m_displayList; }
  /// Each selected displayed card, followed by its selected children.
  std::vector<Card*> GetSelectedCards() const;
  int GetSelectedCardCount() const { return static_cast<int>(GetSelectedCards().size()); }
  /// True when every selected card has one client, or none is selected.
  bool DoSelectedCardsHaveSameParent() const;
  void UpdateDisplayableList();
  /// Rebuilds and tells the status icon.
  void UpdateStatusDisplay();
  /// Every selected card's client hears Updated.
  void UpdateSelected();
  void ResetStatusDisplayData();
  /// Opens the group of the root at that place of the display list in place.
  void ExpandCardInList(Card* card, int displayIndex);
  /// Rebuilds the display list.
  void CollapseCardInList(Card* card, int displayIndex);
  /// Counts the displayed cards in the status display, children included, adds each displayed
  /// card to the entry of its severity and writes the newest into `newest` (only when a card with
  /// a positive date is counted).
  int GetStatusDisplayData(StatusMap& bySeverity, Card*& newest) const;

 private:
  void SortList(std::vector<Card*>& cards) const;
  void SortDisplayListByClient(std::vector<Card*>& cards) const;
  void SetDisplayRoots(std::vector<Card*>& cards) const;
  bool IsGrouped() const;

  bool m_modificationsAllowed = true;
  std::vector<Card*> m_cards;
  std::vector<Card*> m_displayList;
  IAggregateClientManager* m_manager = nullptr;
};

}  // namespace Zanth::Vaziver::Notification
