/*
 * Checks walks over card lists and removals from them. A visitor answers for each card through
 * three flags, remove, erase and notify, and its return value says whether the walk goes on. A
 * card sits in its client's list and in the aggregate list at once, so removing it from the first
 * must take it out of the second, while deletion and the notice to the client depend on the flags
 * and the owner. A list refuses to be walked or changed from within its own walk.
 */
#include "notification/helpers.h"
#include "support/errors.h"

namespace {

using namespace test;
using enum SeverityType;
using Strings = std::vector<std::string>;

TEST(NotificationWalk, NotifySetOnceHoldsForTheRestOfTheWalk) {
  TestClient client("TOOLS", "Tools");
  client.Post("a", High, 1);
  client.Post("b", High, 2);
  client.Post("c", High, 3);
  client.GetCardList()->ForEach([](Card* card, bool* remove, bool* erase, bool* notify) {
    *remove = *erase = card->GetTitle() != "b";  // a is removed quietly, then b asks to notify
    // The visitor never clears this flag, and the walk does not reset it between cards. So a goes
    // before it is set and without notice, b stays, and c goes afterwards and is heard as "3:c".
    if (card->GetTitle() == "b") *notify = true;
    return true;
  });
  EXPECT_EQ(client.heard, Strings{"3:c"});
  EXPECT_EQ(client.GetCardList()->GetSize(), 1);
  EXPECT_EQ(Aggregate()->GetSize(), 1);
}

TEST(NotificationWalk, AListWithoutAClientNeitherAnnouncesNorDeletes) {
  TestClient general("GeneralClient", "General");
  CardList orphan;
  // A local object, so deleting it would be an error. RemoveAll is asked to erase, yet has to
  // leave this card alone because it has no owner.
  Card kept("kept", "", "", High);
  orphan.Append(&kept);
  Card* generalCard = new Card("general", "", "", High);
  orphan.Append(generalCard);
  generalCard->SetOwnerClient(&general);
  EXPECT_EQ(kept.GetOwnerClient(), nullptr);
  orphan.RemoveAll(true, true);
  EXPECT_EQ(orphan.GetSize(), 0);
  EXPECT_EQ(Aggregate()->GetSize(), 0);
  EXPECT_TRUE(general.heard.empty());  // and the general card is deleted: asan would tell
}

TEST(NotificationWalk, AWalkRefusesAnotherWalkOfTheSameList) {
  MACH__checking_level = 1;
  LogCapture log;
  TestClient client("TOOLS", "Tools");
  client.Post("a", High, 1);
  client.Post("b", High, 2);
  ICardList* list = client.GetCardList();
  list->ForEach([&](Card*, bool*, bool*, bool*) {
    // The assignment yields true, so this visitor would remove each card and go on if it were ever
    // called.
    list->ForEach([](Card*, bool* remove, bool*, bool*) { return *remove = true; });
    list->RemoveAll(true, false);  // refused inside: both cards stay in both lists
    list->UpdateAll(true);
    // Ends the outer walk after the first card, so the nested calls run once and their reports
    // appear once.
    return false;
  });
  EXPECT_EQ(list->GetSize(), 2);
  EXPECT_EQ(Aggregate()->GetSize(), 2);
  EXPECT_EQ(log.assertions(),
            "m_cardListModificationsAllowed: The card list cannot be iterated within an iteration "
            "process.\n"
            "m_cardListModificationsAllowed: The card list cannot be iterated within an iteration "
            "process.\n"
            "m_cardListModificationsAllowed: The card list cannot be iterated within an iteration "
            "process.\n"
            "m_cardListModificationsAllowed: The card list cannot be modified within an iteration "
            "process.\n");
  EXPECT_NE(log.logFile().find("process. [Vaziver_Notification_CardList:"), std::string::npos);
  Aggregate()->ForEach([&](Card*, bool*, bool*, bool*) {
    // The aggregate list keeps the same rule for its own walk.
    Aggregate()->ForEach([](Card*, bool* remove, bool*, bool*) { return *remove = true; });
    return false;
  });
  EXPECT_EQ(Aggregate()->GetSize(), 2);
}

TEST(NotificationWalk, AThrowingVisitorLeavesTheListUsable) {
  TestClient client("TOOLS", "Tools");
  client.Post("a", High, 1);
  client.Post("b", High, 2);
  EXPECT_THROW(client.GetCardList()->ForEach([](Card* card, bool* remove, bool* erase, bool*) {
    // By now a is removed and deleted, and that stays done. The standard exception reaches the
    // caller as a Zanth::Error::Exception, and the RemoveAll below works, so the mark that a walk
    // is running was taken back.
    if (card->GetTitle() == "b") throw std::runtime_error("visitor failed");
    return *remove = *erase = true;
  }),
               Zanth::Error::Exception);
  EXPECT_EQ(client.GetCardList()->GetSize(), 1);
  client.GetCardList()->RemoveAll(true, false);
  EXPECT_EQ(Aggregate()->GetSize(), 0);
}

TEST(NotificationWalk, RemovingByCardTakesItsCopiesAndFindsLaterCardsAgain) {
  TestClient client("TOOLS", "Tools");
  Card* original = client.Post("a", High, 1);
  auto* copy = new Card(*original);
  client.GetCardList()->Append(copy);
  Card* other = client.Post("b", High, 2);
  EXPECT_EQ(client.GetCardList()->GetCardById(original->GetId()), original);
  // Original and copy share an id but have places of their own, so the list runs original, copy,
  // other and index 3 is already past the end. A search by id stops at the first match.
  EXPECT_EQ(Aggregate()->GetCardByIndex(1), copy);
  EXPECT_EQ(Aggregate()->GetCardByIndex(3), nullptr);
  // The copy goes with the original, deleted, before its own turn comes.
  client.GetCardList()->RemoveCards({original, copy, other}, true, true);
  // "3:a" comes twice and not three times: removing original reports both cards, and the copy's
  // own entry in the batch finds nothing more. Its pointer is dangling by then and must not be
  // read.
  EXPECT_EQ(client.heard, (Strings{"3:a", "3:a", "3:b"}));
  EXPECT_TRUE(client.GetCardList()->Empty());
  EXPECT_TRUE(Aggregate()->Empty());
}

TEST(NotificationWalk, ARootThatLeavesForgetsItsChildren) {
  TestClient client("TOOLS", "Tools");
  Card* older = client.Post("older", High, 1);
  Card* newer = client.Post("newer", High, 2);
  ASSERT_EQ(Displayed(), "newer*+1");
  // Both flags are false, so newer is neither deleted nor announced and can be posted again below.
  client.GetCardList()->RemoveCard(newer, false, false);
  EXPECT_EQ(newer->GetChildCount(false), 0);
  EXPECT_FALSE(newer->IsRoot());
  client.GetCardList()->RemoveCard(older, true, false);
  newer->SetSelected(true);  // would follow the deleted child
  client.GetCardList()->Append(newer);
  EXPECT_EQ(Displayed(), "newer");
  EXPECT_EQ(Aggregate()->GetSelectedCardCount(), 1);
}

TEST(NotificationWalk, CardsWithoutAClientFoldAsOneGroupAndAreLeftToTheirPoster) {
  TestClient client("TOOLS", "Tools");
  Card* posted = client.Post("posted", High, 3);
  auto first = std::make_unique<Card>("first", "", "", High);
  auto second = std::make_unique<Card>("second", "", "", Medium);
  first->SetDate(1);
  second->SetDate(2);
  Aggregate()->Append(first.get());
  // Goes in front of the other cards, and its date 2 makes it the root over first with date 1.
  Aggregate()->Prepend(second.get());
  EXPECT_EQ(Displayed(), "second*+1 posted");
  second->SetSelected(true);
  posted->SetSelected(true);
  EXPECT_FALSE(Aggregate()->DoSelectedCardsHaveSameParent());
  // first was not selected by hand but follows its root second.
  EXPECT_EQ(Titles(Aggregate()->GetSelectedCards()), "second first posted");
  Aggregate()->UpdateSelected();
  // All three cards are selected, but posted alone has a client that can hear of the update.
  EXPECT_EQ(client.heard, Strings{"6:posted"});
  Aggregate()->RemoveSelectedCards(true);
  EXPECT_EQ(client.heard, (Strings{"6:posted", "3:posted"}));
  // The removal takes posted and passes over the two selected cards that have no client.
  EXPECT_EQ(Displayed(), "second*+1");
  Aggregate()->RemoveClientCards(UString(""));
  EXPECT_EQ(Aggregate()->GetSize(), 2);
  Aggregate()->ResetStatusDisplayData();
  EXPECT_FALSE(first->GetIncludeInStatusDisplay());
  // A walk does take them out. It leaves erase unset, so the unique pointers still own the cards.
  Aggregate()->ForEach([](Card*, bool* remove, bool*, bool*) { return *remove = true; });
  EXPECT_TRUE(Aggregate()->Empty());
  EXPECT_EQ(second->GetChildCount(false), 0);
  // The removal handed this card back to its client undeleted, so the test has to free it.
  delete posted;
}

TEST(NotificationWalk, TheAggregateWalkDeletesOnlyWhatItIsTold) {
  TestClient general("GeneralClient", "General"), tools("TOOLS", "Tools");
  general.Post("g", High, 1);
  Card* kept = tools.Post("kept", High, 2);
  Card* gone = tools.Post("gone", High, 3);
  // Removal and deletion are separate answers: each card leaves the aggregate list, but of the two
  // in tools just gone is deleted and kept lives on. The notify flag is not touched, so no client
  // hears anything.
  Aggregate()->ForEach([&](Card* card, bool* remove, bool* erase, bool*) {
    *remove = true;
    *erase = card == gone;
    return true;
  });
  EXPECT_TRUE(Aggregate()->Empty());
  EXPECT_TRUE(tools.heard.empty());
  // The client's own list still names both, and must not reach them again.
  delete kept;
}

}  // namespace
