// The notification centre: the one manager that registers the clients, owns the aggregate card
// list, keeps the sorters and filter containers, answers the centre's menus and passes each card
// event to the card's client.
//
//   IAggregateClientManager* centre = GetAggregateClientManager();
//   centre->SetView(&panel);             // refreshed whenever the display list changes
//   centre->SetActiveSorter(1);          // by importance
//   centre->GetContextMenuHandler().Fire(menu);
//
// The manager is made at the first call of GetAggregateClientManager and lives until the process
// ends. It starts with two sorters (by date, active, and by importance), the severity container
// "AggregateSeverity" and the client container "Clients", both remembered per user. Cards of
// severity Hint and Success are never shown, and Information starts switched off. Switching a
// filter judges no card again: that happens when a card is processed (posted).
//
// The manager's Remove takes a client's cards out of the aggregate list and deletes them, but
// leaves them in the client's own list, which must not reach them again. Everything here belongs
// to the UI thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "korv/event_source.h"
#include "qelutils/export.h"
#include "qelutils/vaziver/notification_client.h"
#include "qelutils/vaziver/notification_view.h"

namespace Zanth::Vaziver::MFW {

/// A menu action of the host UI.
class QELUTILS_API IAction {
 public:
  virtual bool IsChecked() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void Invoke() = 0;
  virtual bool IsCheckable() const = 0;
  virtual const char* GetLabel() const = 0;
  virtual const char* GetTooltip() const = 0;
  virtual bool HasLabel() const = 0;
  virtual bool ClosesMenu() const = 0;
  /// Last of the operations, where the host's menus expect it.
  virtual ~IAction() = default;
};

/// A menu of the host UI, filled while it opens.
class QELUTILS_API IMenu {
 public:
  virtual ~IMenu() = default;
  /// The menu owns the action from then on.
  virtual void AppendAction(std::unique_ptr<IAction> action) = 0;
  virtual void AppendSeparator() = 0;
  /// The submenu belongs to this menu.
  virtual IMenu* AddSubMenu(const char* title) = 0;
};

}  // namespace Zanth::Vaziver::MFW

namespace Zanth::Vaziver::Notification {

class QELUTILS_API IAggregateClientManager {
 public:
  using CardSource = Client::CardSource;
  using MenuSource = Client::MenuSource;

  /// Takes out the sorters of the clients of that identifier, removes and deletes their cards
  /// from the aggregate list, and unregisters the identifier.
  virtual bool Remove(const UString& identifier) = 0;
  virtual void Add(Client* client) = 0;
  /// Not owned; refreshed at once.
  virtual void SetView(IView* view) = 0;
  virtual void RefreshView() const = 0;
  /// Answers the sorter's place.
  virtual int InsertSorter(Sorter* sorter) = 0;
  virtual Sorter* GetSorter(int index) = 0;
  virtual int GetSorterCount() const = 0;
  /// Only the sorter at `index` is active; none for an index outside the list.
  virtual void SetActiveSorter(int index) = 0;
  virtual Sorter* GetActiveSorter() = 0;
  /// On a group root with children, opens the group in place; on any other card, folds the
  /// client's cards again.
  virtual void SetClientDisplayListExpanded(Client* client, Card* card, int displayIndex) = 0;
  virtual void SetGroupedClients(bool grouped) = 0;
  virtual bool GetGroupedClients() = 0;
  virtual int GetClientCount() const = 0;
  virtual AggregateCardList* GetCardList() = 0;
  virtual CardSource& GetNotifyCard() = 0;
  virtual MenuSource& GetContextMenuHandler() = 0;
  virtual MenuSource& GetBackgroundMenuHandler() = 0;
  virtual MenuSource& GetContextMainMenuHandler() = 0;
  virtual void OnContextMainMenu(MFW::IMenu* menu) = 0;
  virtual void OnBackgroundMenuHandler(MFW::IMenu* menu) = 0;
  /// Rebuilds the display list and refreshes the view.
  virtual void Refresh() = 0;
  virtual void InsertFilterContainer(FilterContainer& container) = 0;
  /// A pointer into it is good until the next container is inserted.
  virtual std::vector<FilterContainer>& GetFilterContainers() = 0;
  virtual FilterContainer* GetFilterContainer(UString identifier) = 0;
  /// Gives every registered client without one a filter in "Clients".
  virtual void UpdateClientFilter() = 0;

 protected:
  ~IAggregateClientManager() = default;
};

/// The centre; made on the first call, never deleted. It answers already while it sets itself up.
QELUTILS_API IAggregateClientManager* GetAggregateClientManager();
QELUTILS_API bool HasAggregateClientManager();

class QELUTILS_API AggregateClientManager : public IAggregateClientManager {
 public:
  /// The two names are not kept.
  AggregateClientManager(const UString& name, const UString& type);
  /// A copy shares the card list, the view and the clients.
  AggregateClientManager(const AggregateClientManager&) = default;
  AggregateClientManager& operator=(const AggregateClientManager&) = default;
  /// Deletes neither the card list, nor a sorter, nor a client.
  virtual ~AggregateClientManager() = default;

  bool Remove(const UString& identifier) override;
  void Add(Client* client) override;
  void SetView(IView* view) override;
  void RefreshView() const override;
  int InsertSorter(Sorter* sorter) override;
  Sorter* GetSorter(int index) override;
  int GetSorterCount() const override { return static_cast<int>(m_sorters.size()); }
  void SetActiveSorter(int index) override;
  Sorter* GetActiveSorter() override;
  void SetClientDisplayListExpanded(Client* client, Card* card, int displayIndex) override;
  void SetGroupedClients(bool grouped) override;
  bool GetGroupedClients() override { return m_groupedClients; }
  int GetClientCount() const override { return static_cast<int>(m_clients.size()); }
  AggregateCardList* GetCardList() override { return m_cardList; }
  CardSource& GetNotifyCard() override { return *NotifyCard; }
  MenuSource& GetContextMenuHandler() override { return *ContextMenuHandler; }
  MenuSource& GetBackgroundMenuHandler() override { return *BackgroundMenuHandler; }
  MenuSource& GetContextMainMenuHandler() override { return *ContextMainMenuHandler; }
  void OnContextMainMenu(MFW::IMenu* menu) override;
  void OnBackgroundMenuHandler(MFW::IMenu* menu) override;
  void Refresh() override;
  void InsertFilterContainer(FilterContainer& container) override;
  std::vector<FilterContainer>& GetFilterContainers() override { return m_filterContainers; }
  FilterContainer* GetFilterContainer(UString identifier) override;
  void UpdateClientFilter() override;

  /// Sorters, filters and menu handlers of a new centre.
  void PostSetup();
  /// Builds the severity container with the offered severities.
  void AllowSeverityFilter(const std::vector<SeverityType>& offered,
                           const std::vector<SeverityType>& switchedOn,
                           const std::vector<SeverityType>& sticky, bool supportsAllFilter);
  /// Offers "Clear Selected" while a card is selected.
  void OnContextMenu(MFW::IMenu* menu);
  /// 0 "Clear All", 1 "Clear Selected"; cards are removed undeleted and their clients told.
  void OnContextMenuItemCb(int actionId, MFW::IAction* action);
  /// Passes the event to the client of the listed card with the same id.
  void OnNotifyCard(EventType event, Card* card);

  /// What a dying client calls: takes out exactly its own cards, sorters and registration.
  void RemoveClient(const Client* client, const std::vector<Sorter*>& sorters);

 private:
  IView* m_view = nullptr;
  bool m_groupedClients = true;
  std::vector<Sorter*> m_sorters;
  std::vector<FilterContainer> m_filterContainers;
  // Shared, so that a copy of the manager fires the same handlers.
  std::shared_ptr<MenuSource> ContextMainMenuHandler = std::make_shared<MenuSource>();
  std::shared_ptr<MenuSource> ContextMenuHandler = std::make_shared<MenuSource>();
  std::shared_ptr<MenuSource> BackgroundMenuHandler = std::make_shared<MenuSource>();
  std::shared_ptr<CardSource> NotifyCard = std::make_shared<CardSource>();
  AggregateCardList* m_cardList;
  std::map<UString, Client*, UString::BytewiseComparator> m_clients;
};

/// One of the centre's two menu actions.
class QELUTILS_API MenuAction : public MFW::IAction {
 public:
  enum : int { kClearAll = 0, kClearSelected = 1 };

  MenuAction(AggregateClientManager* manager, int actionId, const char* label,
             const char* tooltip = nullptr);

  bool IsChecked() const override { return m_checked; }
  bool IsEnabled() const override { return true; }
  bool IsVisible() const override { return true; }
  void Invoke() override;
  bool IsCheckable() const override { return true; }
  const char* GetLabel() const override { return m_label.c_str(); }
  const char* GetTooltip() const override { return m_tooltip.c_str(); }
  bool HasLabel() const override { return true; }
  bool ClosesMenu() const override { return true; }

 private:
  AggregateClientManager* m_manager;
  bool m_checked = false;
  std::int32_t m_actionId;
  UString m_label;
  UString m_tooltip;
};

}  // namespace Zanth::Vaziver::Notification
