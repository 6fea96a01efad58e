/*
 * Checks the Card by itself, without a list or a centre around it. A parent counts, selects and
 * forgets the children it is given by pointer, a set of filter keys decides whether a card is
 * hidden, and copying splits a card's state into the part that travels and the part that stays.
 * The cards are local objects, and results are read back through the getters.
 */
#include <gtest/gtest.h>

#include "qelutils/vaziver/notification_card.h"

namespace {

using namespace Zanth::Vaziver::Notification;

TEST(NotificationCard, GroupsCountAndSelectTheirChildren) {
  Card root("root", "", "", SeverityType::High), first, second;
  root.AddChild(&first);
  EXPECT_EQ(root.GetReplacementText(), "1 more notifications");
  root.AddChild(&second);
  EXPECT_EQ(root.GetReplacementText(), "2 more notifications");
  // first leaves the status display and second becomes hidden, so the plain count stays 2 while
  // the count asked with true finds neither and gives 0.
  second.SetHiddenByFilters(7, true);
  first.IncludeInStatusDisplay(false);
  EXPECT_EQ(root.GetChildCount(false), 2);
  EXPECT_EQ(root.GetChildCount(true), 0);

  root.SetSelected(true);
  EXPECT_TRUE(first.GetSelected() && second.GetSelected());
  root.SetSelected(false);
  EXPECT_FALSE(first.GetSelected() || second.GetSelected());

  root.SetRoot(true);
  root.ClearChildren();
  EXPECT_EQ(root.GetChildCount(false), 0);
  EXPECT_FALSE(root.IsRoot());
  EXPECT_EQ(root.GetReplacementText(), "");
}

TEST(NotificationCard, StaysHiddenUntilEveryKeyThatHidItIsCleared) {
  Card card("c", "", "", SeverityType::Medium);
  card.SetHiddenByFilters(3, true);
  // The keys act as a set, so this repeat adds nothing and a single clear of 3 undoes both calls.
  // It also leaves no entry in the candidate states, whereas clearing the unused 5 does leave one.
  card.SetHiddenByFilters(3, true);
  card.SetHiddenByFilters(1001, true);
  card.SetHiddenByFilters(5, false);  // never hid it
  EXPECT_TRUE(card.IsHidden());
  card.SetHiddenByFilters(3, false);
  EXPECT_TRUE(card.IsHidden());
  card.SetHiddenByFilters(1001, false);
  EXPECT_FALSE(card.IsHidden());
  EXPECT_EQ(card.GetCandidateStates(), (std::list<int>{3, 1001, 5, 3, 1001}));
}

TEST(NotificationCard, CopiesKeepTheIdAndTheContentButNotTheViewState) {
  Card first("a", "", "", SeverityType::Information);
  Card second("b", "", "", SeverityType::High);
  EXPECT_EQ(second.GetId(), first.GetId() + 1);
  EXPECT_EQ(Card().GetId(), -1);
  EXPECT_GT(first.GetDate(), 0);

  first.SetIcon("tool");
  first.AddSpot(4, false);
  first.AddSpot(4, true);
  first.SetHiddenByFilters(9, true);
  first.SetSelected(true);
  first.SetDateStr("today");
  first.SetImageIcon(ImageIconPosition::BottomRight, "lock");
  int data = 0;
  first.SetData(&data);

  const Card copy(first);
  EXPECT_EQ(copy.GetId(), first.GetId());
  EXPECT_EQ(copy.GetIcon(), "tool");
  EXPECT_EQ(copy.GetSpotCount(), 2);
  EXPECT_FALSE(copy.IsSpotSensitive(4));  // the first spot with the id counts
  EXPECT_FALSE(copy.IsSpotSensitive(5));
  EXPECT_TRUE(copy.IsHidden());
  EXPECT_EQ(copy.GetData(), &data);
  EXPECT_FALSE(copy.GetSelected());
  EXPECT_EQ(copy.GetDateStr(), "");
  EXPECT_EQ(const_cast<Card&>(copy).GetImageIcon(ImageIconPosition::BottomRight), "");

  // Assignment takes over id, title and severity but leaves the target's own selection and date
  // string, here true and "yesterday".
  second.SetSelected(true);
  second.SetDateStr("yesterday");
  second = first;
  EXPECT_EQ(second.GetId(), first.GetId());
  EXPECT_EQ(second.GetTitle(), "a");
  EXPECT_EQ(const_cast<Card&>(second).GetSeverity(), SeverityType::Information);
  EXPECT_TRUE(second.GetSelected());
  EXPECT_EQ(second.GetDateStr(), "yesterday");

  second.SetSpotSensitive(4, true);
  EXPECT_TRUE(second.IsSpotSensitive(4));
  second.RemoveAllSpots();
  EXPECT_EQ(second.GetSpotCount(), 0);
}

}  // namespace
