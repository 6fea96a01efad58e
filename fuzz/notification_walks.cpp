// Sequences of posting, copying, selecting, expanding, clearing, removing and destroying clients
// in the notification centre. Cards that a removal hands back are taken back here, so that the
// sanitizer sees every card freed exactly once.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "fuzz.h"
#include "qelutils/vaziver/notification_manager.h"
#include "support/fakes/menus.h"

namespace {

using namespace Zanth::Vaziver::Notification;
using fuzz::Require;

// Compares addresses, so a copy is told apart from the card it was made from. The card itself is
// never read.
bool Listed(const AggregateCardList& centre, const Card* card) {
  for (int i = 0; i < centre.GetSize(); ++i) {
    if (centre.GetCardByIndex(i) == card) return true;
  }
  return false;
}

class FuzzClient : public Client {
 public:
  FuzzClient(const char* identifier, const char* title) : Client(identifier, title) {
    m_cards.SetClient(this);
    // Cards handed back are only collected here and deleted in the destructor, because the removal
    // that reports them is still running.
    GetNotifyCard().Add([this](EventType event, Card* card) {
      if (event == EventType::Removed) returned.push_back(card);
    });
  }
  // Removing a card takes every card of its id out of the centre. A copy that this list still
  // holds is then no longer the centre's to delete, but this client's.
  ~FuzzClient() override {
    AggregateCardList* centre = GetAggregateClientManager()->GetCardList();
    // Only collects. Nothing is deleted until the walk over m_cards and the centre's list is done.
    for (int i = 0; i < m_cards.GetSize(); ++i) {
      Card* card = m_cards.GetCardByIndex(i);
      if (!Listed(*centre, card)) returned.push_back(card);
    }
    for (Card* card : returned) delete card;
  }
  ICardList* GetCardList() override { return &m_cards; }
  bool HasBackgroundMenu() const override { return true; }

  std::vector<Card*> returned;

 private:
  CardList m_cards;
};

// Two slots share an identifier, so two living clients may carry the same one.
constexpr const char* kIdentifiers[] = {"GeneralClient", "TOOLS", "TOOLS", "PARTS"};

void CheckDisplay() {
  AggregateCardList* aggregate = GetAggregateClientManager()->GetCardList();
  std::size_t shown = 0;
  for (const Card* card : *aggregate->GetDisplayableList()) {
    Require(aggregate->GetCardById(card->GetId()) != nullptr, "a displayed card is listed");
    Require(!card->IsHidden(), "a displayed card is visible");
    // A displayed card stands for itself and its children: one with 2 children adds 3. A sum above
    // the size of the whole list would mean that some card was counted twice.
    shown += 1 + static_cast<std::size_t>(card->GetChildCount(false));
  }
  Require(shown <= static_cast<std::size_t>(aggregate->GetSize()), "each card shows once");
  AggregateCardList::StatusMap bySeverity;
  Card* newest = nullptr;
  Require(static_cast<std::size_t>(aggregate->GetStatusDisplayData(bySeverity, newest)) <= shown,
          "the status counts displayed cards");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  IAggregateClientManager* centre = GetAggregateClientManager();
  auto* manager = static_cast<AggregateClientManager*>(centre);
  std::array<std::unique_ptr<FuzzClient>, std::size(kIdentifiers)> clients;
  int date = 0;
  while (!input.IsEmpty()) {
    const std::uint8_t op = input.Byte(), arg = input.Byte();
    // A reference to the slot, so that creating and resetting act on the array. The slot may be
    // empty, hence the checks below.
    auto& client = clients[arg % clients.size()];
    const auto& displayed = *centre->GetCardList()->GetDisplayableList();
    // The empty list is handled first, as the remainder by a size of zero is undefined.
    Card* shown = displayed.empty() ? nullptr : displayed[arg % displayed.size()];
    switch (op % 12) {
      case 0:
        if (!client) client = std::make_unique<FuzzClient>(kIdentifiers[arg % clients.size()], "T");
        break;
      case 1:
        client.reset();
        break;
      case 2:
      case 3:
        if (client) {
          // The severity runs from -1 to 5: arg 0 gives -1 and arg 6 gives 5.
          auto* card = new Card("c", "", "", static_cast<SeverityType>(arg % 7 - 1));
          // Dates run 1, 2, 3, 4, 0 and start over, so later cards may carry earlier or equal
          // dates.
          card->SetDate(++date % 5);
          client->GetCardList()->Append(card);
          if (op % 12 == 3) client->GetCardList()->Prepend(new Card(*card));
        }
        break;
      case 4:
        if (shown != nullptr) shown->SetSelected(!shown->GetSelected());
        break;
      case 5:
        if (shown != nullptr && shown->GetOwnerClient() != nullptr) {
          const bool erase = arg % 2 == 0;
          // Exactly one of the two flags is set: an even arg passes true and false, an odd one
          // false and true.
          shown->GetOwnerClient()->GetCardList()->RemoveCard(shown, erase, !erase);
        }
        break;
      case 6:
        if (client) client->GetCardList()->RemoveSelectedCards(false, true);
        break;
      case 7: {
        test::FakeMenu menu;
        (arg % 2 == 0 ? centre->GetBackgroundMenuHandler() : centre->GetContextMenuHandler())
            .Fire(&menu);
        // The handler has to fill the menu before an entry can be invoked by its label. An even
        // arg takes the background menu, an odd one the context menu.
        menu.Invoke(arg % 2 == 0 ? "Clear All" : "Clear Selected");
        break;
      }
      case 8:
        if (shown != nullptr && shown->GetOwnerClient() != nullptr) {
          const auto at = std::ranges::find(displayed, shown) - displayed.begin();
          centre->SetClientDisplayListExpanded(shown->GetOwnerClient(), shown,
                                               static_cast<int>(at));
        }
        break;
      case 9:
        centre->SetGroupedClients(arg % 2 == 0);
        break;
      case 10:
        // One byte picks both sorter and order: arg 2 gives sorter 1 with order 0, arg 5 gives
        // sorter 1 with order 1. The index may be -1, and the sorter asked for next may be null.
        centre->SetActiveSorter(arg % 3 - 1);
        if (Sorter* sorter = centre->GetActiveSorter())
          sorter->SetOrder(Sorter::SortMethodTypes(arg / 3 % 2));
        centre->Refresh();
        break;
      case 11:
        if (client) {
          // The same byte picks container, item and state. Arg 19 takes container 1, item 9 modulo
          // the number of items, and sets the filter to false.
          auto& filters = centre->GetFilterContainers()[arg % 2].GetFilterItems();
          filters[arg / 2 % filters.size()].SetFilter(arg / 16 % 2 == 0);
          // The changed filter is applied to the client's cards first, then to the displayed ones,
          // and the refresh comes last, before CheckDisplay looks at the result.
          client->GetCardList()->UpdateAll(true);
          for (Card* card : displayed) centre->GetCardList()->ProcessStates(card);
          manager->Refresh();
        }
        break;
    }
    CheckDisplay();
  }
  // The array would destroy its clients only on return, after the check below, so they are
  // destroyed here.
  for (auto& client : clients) client.reset();
  Require(centre->GetCardList()->Empty(), "every card left with its client");
  return 0;
}
