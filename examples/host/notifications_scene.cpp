// Two clients post notification cards. The centre's list shows one card of each client and counts
// the others; a text template writes each line, and a keyword search marks those that match.
#include <cstdint>
#include <cstdio>
#include <string>

#include "qelutils/vaziver/notification_manager.h"
#include "qelutils/vaziver/search.h"
#include "qelutils/vaziver/template_processor.h"
#include "scenes.h"

namespace {

using namespace Zanth::Vaziver;
using namespace Zanth::Vaziver::Notification;
using Zanth::UString;

class Feature : public Client {
 public:
  // The list is told its client here, before Post can put a card into it.
  Feature(const char* identifier, const char* title) : Client(identifier, title) {
    m_cards.SetClient(this);
  }
  ICardList* GetCardList() override { return &m_cards; }

  void Post(const char* title, SeverityType severity, std::int64_t date) {
    auto* card = new Card(title, "", "", severity);
    card->SetDate(date);
    m_cards.Append(card);
  }

 private:
  CardList m_cards;
};

// Answers the keywords of one card of the display list.
class CardKeywords : public IKeywordProcessor {
 public:
  explicit CardKeywords(Card* card) : m_card(card) {}
  int GetKeywordValue(const QueryRequisition& asking, QueryResult& result) override {
    // This is set before the keyword is looked at, so it also holds when the keyword turns out to
    // be unknown.
    result.localized = true;
    if (asking.keyword == "client") {
      result.value = m_card->GetOwnerClient()->GetTitle();
    } else if (asking.keyword == "title") {
      result.value = m_card->GetTitle();
    } else if (asking.keyword == "more") {
      // The count goes out as text because the template sets it into its condition.
      result.value = UString(std::to_string(m_card->GetChildCount(true)));
    } else if (asking.keyword == "folded") {
      result.value = m_card->GetReplacementText();
    } else {
      // Nonzero says that the keyword is not answered, and the result's value is left as it came.
      return 1;
    }
    return 0;
  }

 private:
  Card* m_card;
};

// The names must be those that CardKeywords compares. With a count of 2 the condition reads 2 > 0
// and the part in parentheses is written; with 0 it is dropped.
constexpr const char* kLine =
    "${client}: ${title}${if condition=\"${more} > 0\"} (and ${folded})${endif}";

}  // namespace

void NotificationsScene() {
  Feature wear("TOOL_WEAR", "Tool wear"), checks("CHECKS", "Checks");
  wear.Post("D8 is worn", SeverityType::Medium, 30);
  wear.Post("D12 is worn", SeverityType::High, 20);
  wear.Post("D6 is worn", SeverityType::Medium, 10);
  checks.Post("Gouge in ROUGH_1", SeverityType::High, 40);

  const auto& shown = *GetAggregateClientManager()->GetCardList()->GetDisplayableList();
  // Four cards are posted, but each of the two clients gets one place in this list.
  Require(shown.size() == 2);
  Search::GenericSelector selector("worn");
  for (Card* card : shown) {
    CardKeywords keywords(card);
    UString line;
    TemplateDataProcessor::ProcessTemplateData(kLine, {}, nullptr, &keywords, &line);
    std::printf("%s%s\n", line.c_str(),
                selector.Select({card->GetTitle()}) ? "  [matches \"worn\"]" : "");
  }
  // Only Tool wear has cards to fold: three posted less the one shown leaves 2. Its card must also
  // come last, after the one dated 40.
  Require(shown.back()->GetReplacementText() == "2 more notifications");
}
