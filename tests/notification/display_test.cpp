/*
 * Checks what the aggregate list puts on display and in which order. Posted cards are judged by
 * the filters, the visible ones of a client are folded under one root, and the roots are sorted;
 * expanding a client puts its children back into the list. The status data is counted over the
 * visible cards, folded or not, and the icon notices are counted as cards come and go. Displayed()
 * turns the list into text, so "a2*+1" is the root a2 with one child.
 */
#include "notification/helpers.h"
#include "support/errors.h"

namespace {

using namespace test;
using enum SeverityType;

// Alpha: a1 High 10, a2 Medium 30, a3 Information 50 (off at first). bravo: b1 High 20, b2 Hint
// 60 (never shown), b3 None 40. Charlie: c1 System 5.
class NotificationDisplay : public testing::Test {
 protected:
  NotificationDisplay() {
    a1 = alpha.Post("a1", High, 10);
    a2 = alpha.Post("a2", Medium, 30);
    alpha.Post("a3", Information, 50);
    b1 = bravo.Post("b1", High, 20);
    bravo.Post("b2", Hint, 60);
    b3 = bravo.Post("b3", None, 40);
    c1 = charlie.Post("c1", System, 5);
  }

  TestClient alpha{"ALPHA", "Alpha"}, bravo{"BRAVO", "bravo"}, charlie{"CHARLIE", "Charlie"};
  Card *a1, *a2, *b1, *b3, *c1;
};

TEST_F(NotificationDisplay, FoldsEachClientUnderItsNewestVisibleCard) {
  // a3 and b2 are the newest cards of their clients but hidden, so a2 and b3 become the roots. a2
  // of date 30 stands before b3 of date 40 because the client titles decide here.
  EXPECT_EQ(Displayed(), "a2*+1 b3*+1 c1");
  EXPECT_EQ(a2->GetReplacementText(), "1 more notifications");
  EXPECT_EQ(Titles(a2->GetChildren()), "a1");

  AggregateCardList::StatusMap bySeverity;
  Card* newest = nullptr;
  // The five are a1, a2, b1, b3 and c1. The newest is b3 with date 40, since the hidden a3 and b2
  // do not count.
  EXPECT_EQ(Aggregate()->GetStatusDisplayData(bySeverity, newest), 5);
  EXPECT_EQ(newest, b3);
  EXPECT_EQ(Titles(bySeverity[Medium]), "a2");
  EXPECT_EQ(Titles(bySeverity[None]), "b3");
  EXPECT_TRUE(bySeverity[High].empty());  // a1 and b1 count under their roots

  EXPECT_EQ(Titles(*alpha.GetCardList()->GetDisplayableList()), "a2");
  a1->IncludeInStatusDisplay(false);
  EXPECT_EQ(Aggregate()->GetStatusDisplayData(bySeverity, newest), 4);
  EXPECT_EQ(Titles(bySeverity[Medium]), "a2 a2");  // the map is not emptied
}

TEST_F(NotificationDisplay, ExpandsAGroupInPlaceAndFoldsItAgain) {
  Centre()->SetClientDisplayListExpanded(&alpha, a2, 0);
  EXPECT_TRUE(alpha.GetDisplayListExpanded());
  // The children move from the root into the list behind it, so a2 keeps its star but loses its
  // "+1". The state is held for the client and survives a refresh.
  EXPECT_EQ(Displayed(), "a2* a1 b3*+1 c1");
  Centre()->Refresh();
  EXPECT_EQ(Displayed(), "a2* a1 b3*+1 c1");

  // Any card of the open group will do to fold it, here the child at index 1.
  Centre()->SetClientDisplayListExpanded(&alpha, a1, 1);
  EXPECT_FALSE(alpha.GetDisplayListExpanded());
  EXPECT_EQ(Displayed(), "a2*+1 b3*+1 c1");

  LogCapture log;
  Centre()->SetClientDisplayListExpanded(nullptr, a1, 1);
  // The list holds three cards, so 2 is the last valid index and 3 is refused without a change.
  Aggregate()->ExpandCardInList(a2, 3);
  EXPECT_EQ(log.assertions(),
            "Always condition false: card != nullptr && client != nullptr\n"
            "Always condition false: card != nullptr && index >= 0 && index < "
            "m_displayList.size()\n");
  EXPECT_EQ(Displayed(), "a2*+1 b3*+1 c1");
}

TEST_F(NotificationDisplay, SortsBySorterThenByClientTitleUnlessEveryCardHasChildren) {
  // Date ascending means newest first, and severity ascending means most severe first. With
  // severity descending, b3 leads as None, and the equally severe b1 and a1 fall back to the newer
  // date, 20 before 10. When grouped, the sorter also picks the root: a1 replaces a2 because High
  // ranks above Medium.
  const struct {
    int sorter;
    Sorter::SortMethodTypes order;
    bool grouped;
    const char* displayed;
  } cases[] = {
      {1, Sorter::Ascending, true, "a1*+1 b1*+1 c1"},
      {1, Sorter::Descending, true, "a2*+1 b3*+1 c1"},
      {1, Sorter::Descending, false, "b3 a2 b1 a1 c1"},
      {0, Sorter::Descending, false, "c1 a1 b1 a2 b3"},
      {0, Sorter::Ascending, false, "b3 a2 b1 a1 c1"},
      {-1, Sorter::Ascending, false, "a1 a2 b1 b3 c1"},  // posting order
      {-1, Sorter::Ascending, true, "a1*+1 b1*+1 c1"},
  };
  for (const auto& c : cases) {
    Centre()->SetActiveSorter(c.sorter);
    // Sorter -1 stands for no active sorter, so there is no object whose order could be set.
    if (c.sorter >= 0) Centre()->GetSorter(c.sorter)->SetOrder(c.order);
    Centre()->SetGroupedClients(c.grouped);
    EXPECT_EQ(Displayed(), c.displayed) << c.sorter << " " << c.order << " " << c.grouped;
  }
  Centre()->SetActiveSorter(0);
  Centre()->GetSorter(0)->SetOrder(Sorter::Ascending);
  Centre()->SetGroupedClients(true);
  // c2 gives c1 a child, so that every root has one. The titles then no longer matter and the
  // dates 40, 30 and 5 give the order.
  charlie.Post("c2", High, 1);
  EXPECT_EQ(Displayed(), "b3*+1 a2*+1 c1*+1");  // every card has children: by date only
}

TEST(NotificationDisplayGroups, FortyCardsOfOneClientFoldAndOpen) {
  TestClient client("BULK", "Bulk"), other("OTHER", "Other");
  other.Post("o", High, 1000);
  for (int i = 0; i < 40; ++i) client.Post(std::to_string(i).c_str(), Medium, 100 + i);
  EXPECT_EQ(Displayed(), "39*+39 o");
  EXPECT_EQ(Aggregate()->GetDisplayableList()->front()->GetReplacementText(),
            "39 more notifications");
  AggregateCardList::StatusMap bySeverity;
  Card* newest = nullptr;
  EXPECT_EQ(Aggregate()->GetStatusDisplayData(bySeverity, newest), 41);
  EXPECT_EQ(newest->GetTitle(), "o");

  Centre()->SetClientDisplayListExpanded(&client, Aggregate()->GetDisplayableList()->front(), 0);
  std::string expected = "39*";
  for (int i = 38; i >= 0; --i) expected += " " + std::to_string(i);
  EXPECT_EQ(Displayed(), expected + " o");
  Centre()->Refresh();
  EXPECT_EQ(Displayed(), expected + " o");
  EXPECT_EQ(Aggregate()->GetStatusDisplayData(bySeverity, newest), 41);
}

TEST(NotificationDisplayGroups, EachPostingAndPopupRemovalTellsTheStatusIcon) {
  TestClient client("ICON", "Icon");
  IconNotices notices;
  Card* first = client.Post("first", High, 1);
  Card* second = client.Post("second", High, 2);
  EXPECT_EQ(notices.changes.size(), 2u);
  second->SetIsPopupCard(true);
  // Read in advance, because the batch removal below deletes the card.
  const int popupId = second->GetId();
  client.GetCardList()->RemoveCards({first, second}, true, false);
  EXPECT_EQ(notices.popups, std::vector<int>{popupId});
  EXPECT_EQ(notices.changes.size(), 3u);  // one for the batch
}

TEST(NotificationDisplayGroups, HiddenCardsAreNeverShownNotEvenAsChildren) {
  TestClient client("HIDE", "Hide");
  client.Post("hint", Hint, 3);
  client.Post("success", Success, 2);
  Card* info = client.Post("info", Information, 1);
  EXPECT_EQ(Displayed(), "");
  EXPECT_EQ(info->GetCandidateStates().size(), 2u);  // the client's and the severity's keys
  Centre()->SetGroupedClients(false);
  EXPECT_EQ(Displayed(), "");
}

}  // namespace
