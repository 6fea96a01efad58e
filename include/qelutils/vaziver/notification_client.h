// The sources of notifications, and the filters and sorters of the notification centre.
//
//   class ToolWear : public Zanth::Vaziver::Notification::Client {
//    public:
//     ToolWear() : Client("TOOL_WEAR", "Tool wear") { m_cards.SetClient(this); }
//     ICardList* GetCardList() override { return &m_cards; }
//    private:
//     CardList m_cards;
//   };
//
// A client registers with the centre when it is made and leaves it when it dies, taking its cards
// out of the centre's list (and deleting them there: they stay in its own list) and its sorters
// out of the centre's sorters. Neither its constructor nor its destructor asks for its card list.
// Client identifiers should be unique; a second client of one identifier is not registered, but
// its own cards and sorters still leave with it, and the first client stays.
//
// A filter container may keep the on state of its filters per user, under a value named by the
// container's identifier and the filter's id: the filter of the client made third in a run is
// stored as "Clients2", whichever client that is in the next run.
#pragma once

#include <functional>
#include <vector>

#include "korv/event_source.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vaziver/notification_card_list.h"

namespace Zanth::Vaziver::VADOvid {
class Node;
}

namespace Zanth::Vaziver::MFW {
class IMenu;
}

namespace Zanth::Vaziver::Notification {

class IPopupHandler;
class AggregateClientManager;

/// A clickable place of a card, offered by its client.
struct Spot {
  int id = 0;
  UString label, tooltip, icon;
  SpotType type = SpotType::Link;
};

class QELUTILS_API Filter {
 public:
  /// `id` is what the filter stands for: a client id, or a severity value.
  Filter(int id, int filterId, const UString& title, const UString& icon, bool on, bool sticky);

  int GetId() const { return m_id; }
  /// Unique in the run, from 1000 up.
  int GetFilterId() const { return m_filterId; }
  const UString& GetTitle() const { return m_title; }
  const UString& GetIcon() const { return m_icon; }
  bool IsFilterOn() const { return m_on; }
  bool IsFilterOff() const { return !m_on; }
  bool GetSticky() const { return m_sticky; }
  /// A sticky filter keeps its state.
  void SetFilter(bool on);

 private:
  std::int32_t m_id;
  std::int32_t m_filterId;
  bool m_on;
  bool m_sticky;
  UString m_title, m_icon;
};

class FilterContainer;

/// Hides or shows one card for one filter of the container, through Card::SetHiddenByFilters.
using FilterFunction = void (*)(FilterContainer* container, Filter* filter, Card* card);

class QELUTILS_API FilterContainer {
 public:
  FilterContainer(const UString& identifier, const UString& title, const UString& icon,
                  FilterFunction filterFunction);

  /// With session save on, a stored state replaces `on`.
  void InsertFilter(int id, const UString& title, const UString& icon, bool on, bool sticky);
  /// With session save on, stores the state of every filter. Cards are judged again only when
  /// the centre processes them (AggregateCardList::ProcessStates).
  void OnFilterUpdate();
  void RemoveAllFilters() { m_filters.clear(); }

  std::vector<Filter>& GetFilterItems() { return m_filters; }
  FilterFunction GetFilterFn() const { return m_filterFunction; }
  const UString& GetIdentifier() const { return m_identifier; }
  const UString& GetTitle() const { return m_title; }
  const UString& GetIcon() const { return m_icon; }
  void SetSessionSave(bool save) { m_sessionSave = save; }
  bool GetSupportsAllFilter() const { return m_supportsAllFilter; }
  void SetSupportsAllFilter(bool supports) { m_supportsAllFilter = supports; }

 private:
  UString ValueName(int id) const;

  bool m_supportsAllFilter = false;
  bool m_sessionSave = false;
  UString m_identifier, m_title, m_icon;
  std::vector<Filter> m_filters;
  FilterFunction m_filterFunction;
};

/// Answers true when the first card goes first.
using CardComparator = std::function<bool(const Card*, const Card*)>;

class QELUTILS_API Sorter {
 public:
  enum SortMethodTypes : int {
    Ascending = 0,   ///< The comparator's order.
    Descending = 1,  ///< That order reversed.
  };

  Sorter(UString title, UString ascendingTitle, UString descendingTitle, bool active,
         CardComparator comparator);

  int GetId() const { return m_id; }
  void SetId(int id) { m_id = id; }
  bool GetActive() const { return m_active; }
  void SetActive(bool active) { m_active = active; }
  UString GetTitle() const { return m_title; }
  UString GetAscendingTitle() const { return m_ascendingTitle; }
  UString GetDescendingTitle() const { return m_descendingTitle; }
  CardComparator GetSorter() const { return m_comparator; }
  SortMethodTypes GetOrder() const { return m_order; }
  void SetOrder(SortMethodTypes order) { m_order = order; }
  /// Null for a sorter of the whole centre.
  Client* GetOwnerClient() const { return m_ownerClient; }
  void SetOwnerClient(Client* client) { m_ownerClient = client; }

 private:
  std::int32_t m_id = 0;
  bool m_active;
  UString m_title, m_descendingTitle, m_ascendingTitle;
  CardComparator m_comparator;
  SortMethodTypes m_order = Ascending;
  Client* m_ownerClient = nullptr;
};

class QELUTILS_API Client {
 public:
  using SpotSource = System::EventSource<void(int spotId, Card* card)>;
  using CardSource = System::EventSource<void(EventType event, Card* card)>;
  using MenuSource = System::EventSource<void(MFW::IMenu* menu)>;

  /// Registers nowhere; the cards posted through its list still leave the centre with it.
  Client();
  /// Registers with the centre, takes the next client id and puts a filter for itself into the
  /// centre's container "Clients".
  Client(const UString& identifier, const UString& title);
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  /// Takes this client's cards, sorters and registration out of the centre.
  virtual ~Client();

  virtual ICardList* GetCardList() = 0;
  virtual bool DisplayNotificationCenterOnPopupSelect() const { return true; }
  /// The popup to show for the card, or null for none.
  virtual VADOvid::Node* HandleNotificationPopup(Card* card, IPopupHandler** handler);
  virtual bool HasBackgroundMenu() const { return false; }

  int GetId() const { return m_id; }
  const UString& GetIdentifier() const { return m_identifier; }
  const UString& GetTitle() const { return m_title; }
  const UString& GetDefaultIcon() const { return m_defaultIcon; }
  void SetDefaultIcon(const UString& icon) { m_defaultIcon = icon; }
  /// While false and clients are grouped, the client's cards are folded under one root.
  bool GetDisplayListExpanded() const { return m_displayListExpanded; }

  void CreateDefaultSpot(int id, const UString& label, const UString& tooltip, const UString& icon,
                         SpotType type);
  void CreatePoolSpot(int id, const UString& label, const UString& tooltip, const UString& icon,
                      SpotType type);
  const std::vector<Spot>& GetDefaultSpots() const { return m_defaultSpots; }
  const std::vector<Spot>& GetPoolSpots() const { return m_poolSpots; }
  /// Adds every default spot to the card, sensitive.
  void InsertDefaultSpots(Card* card);

  /// Only "COLLABORATION" and "COLLABORATION_TEST" may bring sorters. Answers the sorter's place
  /// among the centre's sorters, or 0 when it is refused. The client must outlive the sorter's
  /// use and keep it alive until the client dies.
  int InsertSorter(Sorter* sorter);
  std::vector<Sorter*> GetSorters() const { return m_sorters; }

  /// Rebuilds the centre's display list and refreshes its view.
  void Refresh();
  /// Hands the event to the centre, which passes it to the card's client.
  void SendEvent(EventType event, Card* card);

  SpotSource& GetActivateSpot() { return ActivateSpot; }
  CardSource& GetNotifyCard() { return NotifyCard; }
  MenuSource& GetContextMenuHandler() { return ContextMenuHandler; }
  MenuSource& GetBackgroundMenuHandler() { return BackgroundMenuHandler; }

 private:
  friend class AggregateClientManager;
  void SetDisplayListExpanded(bool expanded) { m_displayListExpanded = expanded; }

  UString m_title;
  UString m_identifier;
  std::int32_t m_id = 0;
  std::vector<Spot> m_defaultSpots, m_poolSpots;
  SpotSource ActivateSpot;
  CardSource NotifyCard;
  MenuSource ContextMenuHandler;
  MenuSource BackgroundMenuHandler;
  UString m_defaultIcon = "bell_black";
  bool m_displayListExpanded = false;
  std::vector<Sorter*> m_sorters;
};

}  // namespace Zanth::Vaziver::Notification
