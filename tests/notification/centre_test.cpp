/*
 * Drives the notification centre through its clients: a client enters the centre when it is
 * constructed and takes its cards, sorters and registration out again when it dies. Posted cards
 * land in the client's own list and in the aggregate list, which filters judge and sorters order
 * for display. Events come back to the clients and are read from their record as "event:title".
 * The centre is shared by the whole process, so tests that depend on fresh ids, stored settings or
 * a first start need a process of their own. Other tests here cover the popup and onboarding
 * hooks, which pass calls to whichever manager is installed.
 */
#include <gmock/gmock.h>

#include <memory>

#include "korv/registry.h"
#include "notification/helpers.h"
#include "qelutils/vaziver/notification_popup.h"
#include "support/errors.h"
#include "support/fakes/menus.h"
#include "support/process.h"

namespace {

using namespace test;
using enum SeverityType;
using Strings = std::vector<std::string>;

// Takes back the cards that a removal hands to their client undeleted.
struct Returned {
  // Runs at the end of the test. The tests declare this object before their clients, so it is
  // destroyed after them and no client list outlives the cards it names.
  ~Returned() {
    for (Card* card : cards) delete card;
  }
  std::vector<Card*> cards;
};

TEST(NotificationCentre, StartsWithItsSortersAndFilters) {
  // This has to be asked before the first call to Centre(), which brings the manager into being.
  ASSERT_FALSE(HasAggregateClientManager());
  ASSERT_EQ(Centre()->GetSorterCount(), 2);
  EXPECT_EQ(Centre()->GetActiveSorter(), Centre()->GetSorter(0));
  EXPECT_EQ(Centre()->GetSorter(0)->GetTitle(), "Date");
  EXPECT_EQ(Centre()->GetSorter(1)->GetDescendingTitle(), "Low to High");
  EXPECT_EQ(Centre()->GetSorter(2), nullptr);

  const auto& containers = Centre()->GetFilterContainers();
  ASSERT_EQ(containers.size(), 2u);
  EXPECT_EQ(containers[0].GetIdentifier(), "AggregateSeverity");
  EXPECT_EQ(containers[1].GetIdentifier(), "Clients");
  std::string filters;
  // Each entry reads id:filter id:title:on and sticky. "1:1002:Medium:10" is severity id 1 with
  // filter id 1002, switched on and not sticky; the filter ids count up from 1000 in order of
  // insertion.
  for (const Filter& filter : Centre()->GetFilterContainer("AggregateSeverity")->GetFilterItems()) {
    filters +=
        Zanth::UStringFormatter("%d:%d:%s:%d%d ", filter.GetId(), filter.GetFilterId(),
                                filter.GetTitle().c_str(), filter.IsFilterOn(), filter.GetSticky())
            .str();
  }
  EXPECT_EQ(filters,
            "-1:1000:System:11 0:1001:High:10 1:1002:Medium:10 2:1003:Low:00 5:1004:None:10 ");
  Filter& system = Centre()->GetFilterContainer("AggregateSeverity")->GetFilterItems()[0];
  // System is the sticky filter, so switching it off has no effect.
  system.SetFilter(false);
  EXPECT_TRUE(system.IsFilterOn());
  EXPECT_EQ(Centre()->GetFilterContainer("Nothing"), nullptr);
}

TEST(NotificationCentre, RoutesEventsToTheClientOfTheListedCard) {
  TestClient tools("TOOLS", "Tools"), parts("PARTS", "Parts");
  Card* card = tools.Post("t", High, 1);
  // The copy shares its id with the listed card but is in no list itself. The centre looks the id
  // up and so reaches tools, although parts is the sender.
  const Card copy(*card);
  parts.SendEvent(EventType::Activated, const_cast<Card*>(&copy));  // found again by id
  Centre()->GetNotifyCard().Fire(static_cast<EventType>(7), card);  // no such type
  EXPECT_EQ(tools.heard, Strings{"0:t"});
  EXPECT_TRUE(parts.heard.empty());

  LogCapture log;
  tools.SendEvent(EventType::Updated, nullptr);
  EXPECT_EQ(log.assertions(), "Never condition true: inCard == nullptr\n");

  // Each of the three update calls below adds one "6:t": the client's full update, its update of
  // selected cards, and the same update asked of the aggregate list.
  tools.GetCardList()->UpdateAll(true);
  card->SetSelected(true);
  tools.GetCardList()->UpdateSelected();
  Aggregate()->UpdateSelected();
  EXPECT_EQ(tools.heard, (Strings{"0:t", "6:t", "6:t", "6:t"}));
}

TEST(NotificationCentre, MenusOfferTheClientsAndTheClearActions) {
  TestClient tools("TOOLS", "Tools", true), parts("PARTS", "Parts", true), quiet("QUIET", "Quiet");
  // Without any card there is nothing to clear, and both menus stay empty even though two clients
  // offer a background menu.
  FakeMenu empty;
  Centre()->GetBackgroundMenuHandler().Fire(&empty);
  Centre()->GetContextMenuHandler().Fire(&empty);
  EXPECT_EQ(empty.Describe(), "");

  int toolMenus = 0;
  tools.GetBackgroundMenuHandler().Add([&](Zanth::Vaziver::MFW::IMenu* menu) {
    ++toolMenus;
    menu->AppendSeparator();
  });
  Card* card = quiet.Post("q", High, 1);
  // The client id doubles as the position in the filter list here, because ids start at 0 and each
  // new client appends its filter in turn.
  Centre()
      ->GetFilterContainer("Clients")
      ->GetFilterItems()[static_cast<std::size_t>(parts.GetId())]
      .SetFilter(false);
  FakeMenu background;
  Centre()->GetBackgroundMenuHandler().Fire(&background);
  // parts is filtered out and quiet offers no background menu, so tools alone gets a submenu. The
  // submenu holds just the separator that the handler above appends.
  EXPECT_EQ(background.Describe(), "[Tools] | Clear All");
  EXPECT_EQ(background.GetEntries()[0].submenu->Describe(), "|");
  EXPECT_EQ(toolMenus, 1);

  FakeMenu context;
  card->SetSelected(true);
  Centre()->GetContextMenuHandler().Fire(&context);
  EXPECT_EQ(context.Describe(), "Clear Selected");
  Centre()->GetContextMainMenuHandler().Fire(&context);
  EXPECT_EQ(context.Describe(), "Clear Selected");
}

// GeneralClient's cards are deleted; the others go back to their clients, who hear Removed.
TEST(NotificationCentre, ClearingRemovesCopiesOnceAndDeletesOnlyGeneralCards) {
  // Declared ahead of the clients so that the cards it takes back are deleted after the clients'
  // lists are gone.
  Returned returned;
  TestClient general("GeneralClient", "General"), tools("TOOLS", "Tools"), parts("PARTS", "Parts");
  auto duplicate = std::make_unique<TestClient>("TOOLS", "Tools again");
  EXPECT_EQ(Centre()->GetClientCount(), 3);

  Card* g = general.Post("g", High, 1);
  Card* t = tools.Post("t", High, 2);
  Card* p = parts.Post("p", High, 3);
  // The copy has the same id as p. It is not selected below, yet it leaves together with p, which
  // is why parts hears "3:p" twice.
  auto* pCopy = new Card(*p);
  parts.GetCardList()->Append(pCopy);
  Card* d = duplicate->Post("d", High, 4);
  // Selecting a root selects its children too, so the groups are dissolved before single cards are
  // picked.
  Centre()->SetGroupedClients(false);
  for (Card* card : {g, t, p}) card->SetSelected(true);

  FakeMenu context;
  Centre()->GetContextMenuHandler().Fire(&context);
  ASSERT_TRUE(context.Invoke("Clear Selected"));
  // These cards now belong to the test. g is absent because a card of GeneralClient is deleted by
  // the removal itself, and keeping its pointer here would delete it twice.
  returned.cards = {t, p, pCopy};
  EXPECT_EQ(tools.heard, Strings{"3:t"});
  EXPECT_EQ(parts.heard, (Strings{"3:p", "3:p"}));
  EXPECT_TRUE(general.heard.empty());
  EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), "d");
  EXPECT_EQ(parts.GetCardList()->GetSize(), 0);

  general.Post("g2", High, 5);
  Card* t2 = tools.Post("t2", High, 6);
  FakeMenu background;
  Centre()->GetBackgroundMenuHandler().Fire(&background);
  ASSERT_TRUE(background.Invoke("Clear All"));
  returned.cards.push_back(t2);
  EXPECT_EQ(tools.heard, (Strings{"3:t", "3:t2"}));
  EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), "d");  // the duplicate is not registered
  EXPECT_EQ(duplicate->GetCardList()->GetCardById(d->GetId()), d);
}

// Each client takes out only its own cards and registration, whichever of two goes first.
TEST(NotificationCentre, TwoClientsOfOneIdentifierLeaveInEitherOrder) {
  for (const bool firstGoesFirst : {true, false}) {
    // A new process for each order gives both runs an empty centre, so the counts and the logged
    // assertion do not depend on the run before.
    InNewProcess([&] {
      LogCapture log;
      auto first = std::make_unique<TestClient>("TOOLS", "Tools");
      auto second = std::make_unique<TestClient>("TOOLS", "Tools");
      EXPECT_EQ(log.assertions(), "Always condition false: findClient == m_clients.end()\n");
      EXPECT_NE(first->GetId(), second->GetId());
      first->Post("mine", High, 1);
      second->Post("yours", High, 2);
      (firstGoesFirst ? first : second).reset();
      EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), firstGoesFirst ? "yours" : "mine");
      // Only first holds the registration. If first goes, the count drops to 0 and second does not
      // move up into its place; if second goes, first stays registered and the count is 1.
      EXPECT_EQ(Centre()->GetClientCount(), firstGoesFirst ? 0 : 1);
      (firstGoesFirst ? second : first).reset();
      EXPECT_EQ(Aggregate()->GetSize(), 0);
      EXPECT_EQ(Centre()->GetClientCount(), 0);
    });
  }
}

TEST(NotificationCentre, OnlyCollaborationClientsBringSorters) {
  LogCapture log;
  TestClient plain("PLAIN", "Plain");
  Sorter refused("r", "up", "down", false, nullptr);
  // A refused sorter gets 0 as its result and is not kept. The accepted one below gets 2, the next
  // id after the two built-in sorters 0 and 1.
  EXPECT_EQ(plain.InsertSorter(&refused), 0);
  EXPECT_EQ(log.assertions(),
            "Always condition false: m_identifier == \"COLLABORATION\" || m_identifier == "
            "\"COLLABORATION_TEST\"\n");
  EXPECT_TRUE(plain.GetSorters().empty());

  Card* older = plain.Post("older", High, 1);
  auto collaboration = std::make_unique<TestClient>("COLLABORATION_TEST", "Collaboration");
  Sorter byTitle("title", "A-Z", "Z-A", false,
                 [](const Card* a, const Card* b) { return a->GetTitle() < b->GetTitle(); });
  EXPECT_EQ(collaboration->InsertSorter(&byTitle), 2);
  EXPECT_EQ(byTitle.GetId(), 2);
  EXPECT_EQ(byTitle.GetOwnerClient(), collaboration.get());
  collaboration->Post("b", High, 2);
  collaboration->Post("a", High, 3);
  plain.Post("newer", High, 4);
  Centre()->SetActiveSorter(2);
  Centre()->SetGroupedClients(false);
  // The client's sorter orders its owner's cards and puts them first. The cards of plain keep
  // their posting order: by title, "newer" would come before "older".
  EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), "a b older newer");
  byTitle.SetOrder(Sorter::Descending);
  Centre()->Refresh();
  EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), "b a older newer");

  // The sorter leaves with its owner. It was the active one, so the centre is left with no active
  // sorter and shows the remaining cards in posting order.
  collaboration.reset();
  EXPECT_EQ(Centre()->GetSorterCount(), 2);
  EXPECT_EQ(Centre()->GetActiveSorter(), nullptr);
  EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), "older newer");
  EXPECT_EQ(Aggregate()->GetCardById(older->GetId()), older);
}

TEST(NotificationCentre, FilterStatesOutliveTheRun) {
  // The first process switches the filter off and the second finds it off again, which proves that
  // the state went through the registry and not through memory.
  InNewProcess([] {
    TestClient client("TOOLS", "Tools");
    FilterContainer* severity = Centre()->GetFilterContainer("AggregateSeverity");
    Card* medium = client.Post("before", Medium, 1);
    severity->GetFilterItems()[2].SetFilter(false);                   // Medium
    EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), "before");  // judged when posted
    // Updating the filter does not judge cards that are already posted, so medium stays visible.
    severity->OnFilterUpdate();
    EXPECT_FALSE(medium->IsHidden());
  });
  InNewProcess([] {
    int stored = -1;
    // The value name is the container's identifier followed by the filter's id, 1 for Medium. The
    // default of -1 tells a stored 0 apart from a missing value.
    REG_ask_int("HKEY_CURRENT_USER\\Software\\Morlane Solutions\\###\\@@@@\\Layout\\",
                "AggregateSeverity1", &stored, -1, nullptr);
    EXPECT_EQ(stored, 0);
    TestClient client("TOOLS", "Tools");
    EXPECT_TRUE(
        Centre()->GetFilterContainer("AggregateSeverity")->GetFilterItems()[2].IsFilterOff());
    Card* medium = client.Post("after", Medium, 1);
    client.Post("high", High, 2);
    EXPECT_TRUE(medium->IsHidden());
    EXPECT_EQ(Displayed(), "high");
  });
}

TEST(NotificationCentre, StoredStatesReplaceTheGivenOne) {
  const char* key = "HKEY_CURRENT_USER\\Software\\Morlane Solutions\\###\\@@@@\\Layout\\";
  // Test7 is stored as off and Test8 as a nonzero 5, which counts as on. Test9 is left out so that
  // the state given at insertion has to be used for it.
  REG_store_int(key, "Test7", 0, nullptr);
  REG_store_int(key, "Test8", 5, nullptr);
  FilterContainer container("Test", "Test", "", nullptr);
  container.InsertFilter(7, "seven", "", true, false);
  container.InsertFilter(8, "eight", "", false, false);
  container.InsertFilter(9, "nine", "", true, false);
  EXPECT_TRUE(container.GetFilterItems()[0].IsFilterOn());  // session save is off
  container.SetSessionSave(true);
  container.RemoveAllFilters();
  container.InsertFilter(7, "seven", "", true, false);
  container.InsertFilter(8, "eight", "", false, false);
  // The earlier round inserted 9 as on. It comes out off here, so that round, with session save
  // switched off, stored nothing.
  container.InsertFilter(9, "nine", "", false, false);
  const auto& filters = container.GetFilterItems();
  EXPECT_TRUE(filters[0].IsFilterOff());
  EXPECT_TRUE(filters[1].IsFilterOn());
  EXPECT_TRUE(filters[2].IsFilterOff());
  EXPECT_EQ(filters[2].GetFilterId(), filters[0].GetFilterId() + 2);
}

TEST(NotificationCentre, SwitchingOffAClientHidesItsCardsWhenTheyAreJudgedAgain) {
  TestClient tools("TOOLS", "Tools");
  Card* card = tools.Post("t", High, 1);
  Centre()->SetGroupedClients(false);
  card->SetSelected(true);
  // The last filter is that of tools, the client registered last. Switching it off leaves the
  // display as it is until ProcessStates judges the card and Refresh rebuilds the list.
  Centre()->GetFilterContainer("Clients")->GetFilterItems().back().SetFilter(false);
  EXPECT_EQ(Displayed(), "t");
  Aggregate()->ProcessStates(card);
  Centre()->Refresh();
  EXPECT_EQ(Displayed(), "");
  // Hiding a card also clears its selection, so that no invisible card stays selected, and the
  // client hears of it as event 2.
  EXPECT_FALSE(card->GetSelected());
  EXPECT_EQ(tools.heard, Strings{"2:t"});
}

TEST(NotificationCentre, ClientsMadeByAHandlerDuringJudgingAreSafe) {
  TestClient tools("TOOLS", "Tools");
  std::vector<std::unique_ptr<TestClient>> made;
  // The handler runs while the card is being judged, when the filters are in use. The 20 new
  // clients each add a filter and the extra container lengthens the container list, so references
  // held across the event could dangle if storage moved.
  tools.GetNotifyCard().Add([&](EventType, Card*) {
    for (int i = 0; i < 20; ++i) {
      made.push_back(std::make_unique<TestClient>(("MADE" + std::to_string(i)).c_str(), "Made"));
    }
    FilterContainer extra("Extra", "Extra", "", nullptr);
    Centre()->InsertFilterContainer(extra);
  });
  Card* card = tools.Post("t", Medium, 1);
  card->SetSelected(true);
  Centre()->GetFilterContainer("AggregateSeverity")->GetFilterItems()[2].SetFilter(false);
  Aggregate()->ProcessStates(card);
  EXPECT_TRUE(card->IsHidden());
  // Exactly 20, so judging the card reached the handler once.
  EXPECT_EQ(made.size(), 20u);
}

}  // namespace

namespace {

// Stands in for both managers and writes each call down as a word. Page count and width are part
// of the word to show that arguments arrive: "tour2" is the id tour with two pages, "url7" the
// width 7.
struct Popups : IPopupManager, Zanth::Vaziver::OnBoarding::IOnBoardingManager {
  void Show(Zanth::Vaziver::VADOvid::Node*, IPopupHandler*) override { calls += "show "; }
  void Withdraw(Zanth::Vaziver::VADOvid::Node*, IPopupHandler*) override { calls += "withdraw "; }
  void ShowBasicOnBoarding(const std::string& id, const UString&, const std::string&,
                           const std::vector<UString>& pages, int, int) override {
    calls += id + std::to_string(pages.size()) + " ";
  }
  void ShowWebPage(const std::string&, const UString&, const std::string& url, const UString&,
                   int width, int) override {
    calls += url + std::to_string(width) + " ";
  }
  std::string calls;
};

TEST(NotificationHooks, PassCallsToTheInstalledManagers) {
  namespace OnBoarding = Zanth::Vaziver::OnBoarding;
  Popups popups;
  // The fake ignores the node, so any address other than null will do.
  auto* node = reinterpret_cast<Zanth::Vaziver::VADOvid::Node*>(&popups);
  // Until a manager is installed these calls do nothing, as the empty record below shows.
  ShowPopup(node, nullptr);
  OnBoarding::ShowWebPage("id", "t", "url", "", 1, 2);
  EXPECT_EQ(popups.calls, "");

  MACH__checking_level = 1;
  LogCapture log;
  InstallPopupManager(&popups);
  // A second installation is reported even when it names the same manager, and so is installing
  // null. The valid onboarding manager can still be installed after that.
  InstallPopupManager(&popups);
  OnBoarding::InstallOnBoardingManager(nullptr);
  EXPECT_EQ(
      log.assertions(),
      "Always condition false: !popupManager\nAlways condition false: onBoardingManagerImpl\n");
  EXPECT_THAT(log.logFile(), testing::HasSubstr("!popupManager [Vaziver_Notification_Popup:"));
  EXPECT_THAT(log.logFile(), testing::HasSubstr("onBoardingManagerImpl [Vaziver_OnBoarding_Tool:"));
  OnBoarding::InstallOnBoardingManager(&popups);
  ShowPopup(node, nullptr);
  // A null node is dropped before it reaches the manager, so the record holds one "withdraw" and
  // not two.
  WithdrawPopup(nullptr, nullptr);
  WithdrawPopup(node, nullptr);
  OnBoarding::ShowBasicOnBoarding("tour", "t", "img", {"a", "b"}, 1, 2);
  OnBoarding::ShowWebPage("id", "t", "url", "", 7, 2);
  EXPECT_EQ(popups.calls, "show withdraw tour2 url7 ");
}

}  // namespace

namespace {

class CountingView : public Zanth::Vaziver::Notification::IView {
 public:
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

TEST(NotificationCentre, RemovingAnIdentifierTakesItsSortersAndCardsAndRefreshesTheView) {
  CountingView view;
  Centre()->SetView(&view);
  // Setting the view refreshes it at once. Grouping below adds the second refresh, while posting
  // cards and inserting a sorter add none.
  EXPECT_EQ(view.refreshes, 1);
  auto collaboration = std::make_unique<TestClient>("COLLABORATION", "Collaboration");
  TestClient other("OTHER", "Other");
  Sorter sorter("s", "up", "down", true, nullptr);
  collaboration->InsertSorter(&sorter);
  collaboration->Post("gone", High, 1);
  Card* kept = other.Post("kept", High, 2);
  Centre()->SetGroupedClients(false);
  EXPECT_EQ(view.refreshes, 2);

  EXPECT_TRUE(Centre()->Remove("COLLABORATION"));
  EXPECT_EQ(Centre()->GetSorterCount(), 2);
  EXPECT_EQ(Titles(*Aggregate()->GetDisplayableList()), "kept");
  EXPECT_EQ(Centre()->GetClientCount(), 1);
  LogCapture log;
  EXPECT_FALSE(Centre()->Remove("COLLABORATION"));
  EXPECT_EQ(log.assertions(), "Always condition false: client != m_clients.end()\n");
  collaboration.reset();  // its cards are gone already; its list must not be walked
  EXPECT_EQ(Aggregate()->GetCardById(kept->GetId()), kept);
  other.Refresh();
  // The count moves from 2 to 3 across the removal, the client's destruction and other.Refresh()
  // together, so these bring one refresh in all.
  EXPECT_EQ(view.refreshes, 3);
  // The view is a local object, so the centre has to let go of it before the test ends.
  Centre()->SetView(nullptr);
}

TEST(NotificationCentre, GivesEveryClientWithoutOneAFilter) {
  TestClient first("FIRST", "First"), second("SECOND", "Second");
  FilterContainer* clients = Centre()->GetFilterContainer("Clients");
  clients->RemoveAllFilters();
  // Second is put back by hand and switched off. UpdateClientFilter must add the missing First and
  // leave Second's place and state alone, which gives "1Second- 0First+".
  clients->InsertFilter(second.GetId(), "Second", "", false, false);
  Centre()->UpdateClientFilter();
  std::string filters;
  for (const Filter& filter : clients->GetFilterItems()) {
    filters += std::to_string(filter.GetId()) + filter.GetTitle().str() +
               (filter.IsFilterOn() ? "+ " : "- ");
  }
  EXPECT_EQ(filters, "1Second- 0First+ ");

  first.CreateDefaultSpot(7, "Open", "Open it", "open", SpotType::Button);
  first.CreateDefaultSpot(8, "Close", "", "", SpotType::Link);
  first.CreatePoolSpot(9, "Later", "", "", SpotType::Icon);
  Card card("c", "", "", High);
  // The default spots 7 and 8 are put on the card, the pool spot 9 is not. A null card is ignored.
  first.InsertDefaultSpots(&card);
  first.InsertDefaultSpots(nullptr);
  EXPECT_EQ(card.GetSpots(), (std::vector<std::pair<bool, int>>{{true, 7}, {true, 8}}));
  EXPECT_EQ(first.GetPoolSpots().front().type, SpotType::Icon);
  EXPECT_EQ(first.GetDefaultIcon(), "bell_black");
  IPopupHandler* handler = nullptr;
  // TestClient does not override the popup calls, so these are the defaults of Client: no node,
  // and the centre is shown when a popup is selected.
  EXPECT_EQ(first.HandleNotificationPopup(&card, &handler), nullptr);
  EXPECT_TRUE(first.DisplayNotificationCenterOnPopupSelect());
}

TEST(NotificationCentre, AnEmptyIdentifierIsReportedAndRegisteredAllTheSame) {
  LogCapture log;
  TestClient nameless("", "Nameless");
  // One construction reports the empty identifier twice and still counts as a client.
  EXPECT_EQ(log.assertions(),
            "Always condition false: !identifier.empty()\n"
            "Always condition false: !identifier.empty()\n");
  EXPECT_EQ(Centre()->GetClientCount(), 1);
}

}  // namespace

namespace {

// Uses Client's default constructor, which does not register with the centre, but gives its list
// an owner so that its cards still reach the aggregate list.
class Unregistered : public Client {
 public:
  Unregistered() { m_cards.SetClient(this); }
  ICardList* GetCardList() override { return &m_cards; }

 private:
  CardList m_cards;
};

TEST(NotificationCentre, AClientThatNeverRegisteredTakesItsCardsOutWhenItDies) {
  TestClient tools("TOOLS", "Tools");
  tools.Post("t", High, 1);
  {
    Unregistered quiet;
    quiet.GetCardList()->Append(new Card("q", "", "", High));
    EXPECT_EQ(Centre()->GetClientCount(), 1);
    // The card is in the aggregate list although its client is not counted. It has to leave with
    // the client, or the list would keep a card whose owner is dead.
    EXPECT_EQ(Aggregate()->GetSize(), 2);
  }
  EXPECT_EQ(Aggregate()->GetSize(), 1);
  Centre()->Refresh();  // would ask the dead client for its identifier
  EXPECT_EQ(Displayed(), "t");
}

// A copy that another client posted leaves that client's list too, and that client hears of it;
// a client that a handler destroys meanwhile is passed over.
TEST(NotificationCentre, ClearSelectedTakesCopiesOutOfTheListsOfTheirOwnClients) {
  Returned returned;
  TestClient tools("TOOLS", "Tools");
  auto parts = std::make_unique<TestClient>("PARTS", "Parts");
  Centre()->SetGroupedClients(false);
  // Makes two selected cards of one id in the lists of two clients, and gives both to returned at
  // once, since the removal hands them back undeleted.
  const auto postAndCopy = [&](const char* title, std::int64_t date) {
    Card* original = tools.Post(title, High, date);
    auto* copy = new Card(*original);
    parts->GetCardList()->Append(copy);
    original->SetSelected(true);
    copy->SetSelected(true);
    returned.cards.insert(returned.cards.end(), {original, copy});
  };
  // Each call opens a new menu, because the entries are made from the selection at the time the
  // handler fires.
  const auto clearSelected = [] {
    FakeMenu context;
    Centre()->GetContextMenuHandler().Fire(&context);
    return context.Invoke("Clear Selected");
  };

  postAndCopy("x", 1);
  ASSERT_TRUE(clearSelected());
  // Both cards are selected and share an id, yet each client hears of the removal once.
  EXPECT_EQ(tools.heard, Strings{"3:x"});
  EXPECT_EQ(parts->heard, Strings{"3:x"});
  EXPECT_TRUE(parts->GetCardList()->Empty());
  EXPECT_TRUE(Aggregate()->Empty());

  postAndCopy("y", 2);
  // tools hears of its card and destroys parts in the middle of the removal, so the removal must
  // not use a client pointer it took before this event.
  tools.GetNotifyCard().Add([&](EventType event, Card*) {
    if (event == EventType::Removed) parts.reset();
  });
  ASSERT_TRUE(clearSelected());
  EXPECT_EQ(tools.heard, (Strings{"3:x", "3:y"}));
  EXPECT_EQ(parts, nullptr);
  EXPECT_TRUE(Aggregate()->Empty());
}

}  // namespace
