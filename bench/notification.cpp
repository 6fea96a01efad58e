/*
 * Times posting and removing a card while three clients hold a growing number of others. Each
 * client owns its card list, and the aggregate manager shows the cards of all of them as one list.
 * The final count of that list proves that the extra cards are gone and the first ones kept.
 */
#include "bench.h"
#include "qelutils/vaziver/notification_manager.h"

namespace {

using namespace Zanth::Vaziver::Notification;

class BenchClient : public Client {
 public:
  BenchClient(const char* identifier) : Client(identifier, identifier) { m_cards.SetClient(this); }
  ICardList* GetCardList() override { return &m_cards; }

 private:
  CardList m_cards;
};

// Three clients share `count` cards; each round posts one card more and removes it again, and
// each of the two changes rebuilds the display list of all cards.
void PostAndRemoveOne(bench::Timer& timer, std::size_t count) {
  // The elements are constructed in place, so the `this` that each constructor gave to its card
  // list stays valid.
  BenchClient clients[] = {BenchClient("FIRST"), BenchClient("SECOND"), BenchClient("THIRD")};
  for (std::size_t i = 0; i < count; ++i) {
    // The same i % 3 picks severity and client, so each client's cards share one severity, while
    // every card has its own date.
    auto* card = new Card("card", "", "", static_cast<SeverityType>(i % 3));
    card->SetDate(static_cast<std::int64_t>(i));
    clients[i % 3].GetCardList()->Append(card);
  }
  constexpr int kRounds = 100;
  timer.Measure([&] {
    for (int round = 0; round < kRounds; ++round) {
      auto* card = new Card("extra", "", "", SeverityType::High);
      // The rounds take the clients in turn: of 100 rounds the first client gets 34 and the others
      // 33 each.
      ICardList* list = clients[round % 3].GetCardList();
      list->Append(card);
      list->RemoveCard(card, true, false);
    }
  });
  bench::Require(GetAggregateClientManager()->GetCardList()->GetSize() == static_cast<int>(count),
                 "every extra card is gone again");
}

const bench::GrowthRow kPostAndRemove({.area = bench::Area::kNotificationsAndTemplates,
                                       .name = "notification/post and remove one card",
                                       .run = PostAndRemoveOne,
                                       .size = 200,
                                       .limit = 25});

}  // namespace
