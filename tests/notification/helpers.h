// Clients that record what they hear, and a readable form of the centre's display list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korv/callback.h"
#include "qelutils/vaziver/notification_manager.h"

namespace test {

using namespace Zanth::Vaziver::Notification;
using Zanth::UString;

class TestClient : public Client {
 public:
  TestClient(const char* identifier, const char* title, bool backgroundMenu = false)
      : Client(identifier, title), m_backgroundMenu(backgroundMenu) {
    m_cards.SetClient(this);
    GetNotifyCard().Add([this](EventType event, Card* card) {
      heard.push_back(std::to_string(static_cast<int>(event)) + ":" + card->GetTitle().str());
    });
  }
  ICardList* GetCardList() override { return &m_cards; }
  bool HasBackgroundMenu() const override { return m_backgroundMenu; }

  /// Posts a card with a fixed date, so that the date sorter's order is known.
  Card* Post(const char* title, SeverityType severity, std::int64_t date) {
    auto* card = new Card(title, "", "", severity);
    card->SetDate(date);
    m_cards.Append(card);
    return card;
  }

  std::vector<std::string> heard;  ///< "event:title"

 private:
  CardList m_cards;
  bool m_backgroundMenu;
};

inline IAggregateClientManager* Centre() { return GetAggregateClientManager(); }
inline AggregateClientManager* Manager() {
  return static_cast<AggregateClientManager*>(GetAggregateClientManager());
}
inline AggregateCardList* Aggregate() { return Centre()->GetCardList(); }

/// The display list: titles, "*" for a root, "+N" for the number of children.
inline std::string Displayed() {
  std::string text;
  for (const Card* card : *Aggregate()->GetDisplayableList()) {
    if (!text.empty()) text += ' ';
    text += card->GetTitle().str();
    if (card->IsRoot()) text += '*';
    if (const int children = card->GetChildCount(false)) text += "+" + std::to_string(children);
  }
  return text;
}

inline std::string Titles(const std::vector<Card*>& cards) {
  std::string text;
  for (const Card* card : cards) text += (text.empty() ? "" : " ") + card->GetTitle().str();
  return text;
}

/// Counts the status-icon notices by kind while it lives.
class IconNotices {
 public:
  IconNotices() {
    GetAggregateClientManager();  // the centre adds the reason
    m_handle =
        CALLBACK_add_function(CALLBACK_ask_reason_number("Vaziver::Notification::Icon::Update"),
                              [this](int, const void* data) {
                                const auto* notice = static_cast<const IconUpdateData*>(data);
                                (notice->kind == IconUpdateData::kPopupRemoved ? popups : changes)
                                    .push_back(notice->cardId);
                              });
  }
  ~IconNotices() { CALLBACK_remove_function(m_handle); }
  std::vector<int> changes, popups;

 private:
  CALLBACK_registered_fn_s* m_handle;
};

}  // namespace test
