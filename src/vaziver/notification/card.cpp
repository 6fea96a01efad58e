// Notification cards.
#include <algorithm>

#include "korv/clock.h"
#include "korv/ustring.h"
#include "qelutils/vaziver/notification_card.h"

namespace Zanth::Vaziver::Notification {
namespace {

std::int32_t g_lastCardId = -1;  // The first card gets 0.

// Gives the time as one 64-bit number, so that cards can be compared by date.
std::int64_t Now() {
  int day = 0, time = 0;
  CLOCK_ask_qel_comp_time(&day, &time);
  date_s date{};
  CLOCK_qel_comp_to_date(day, time, &date);
  return CLOCK_date_to_time64(date);
}

}  // namespace

// Takes no number from the counter, so making an empty card does not use up an id.
Card::Card() = default;

Card::Card(const UString& title, const UString& description, const UString& extraText,
           SeverityType severity)
    : m_id(++g_lastCardId),
      m_title(title),
      m_description(description),
      m_extraText(extraText),
      m_date(Now()),
      m_severity(severity) {}

// The view state (selection, group, popup, date text, image icons, candidate states) belongs to
// each card itself and is never taken.
Card::Card(const Card& other) : ICard(other) { TakeContent(other); }

Card& Card::operator=(const Card& other) {
  TakeContent(other);
  return *this;
}

// The id is copied too, so a copy in the same list is removed together with its original, as the
// lists match cards by id.
void Card::TakeContent(const Card& other) {
  m_id = other.m_id;
  m_title = other.m_title;
  m_description = other.m_description;
  m_extraText = other.m_extraText;
  m_icon = other.m_icon;
  m_image = other.m_image;
  m_date = other.m_date;
  m_severity = other.m_severity;
  m_spots = other.m_spots;
  m_hiddenBy = other.m_hiddenBy;
  m_ownerClient = other.m_ownerClient;
  m_data = other.m_data;
}

void Card::SetImageIcon(ImageIconPosition position, const UString& icon) {
  m_imageIcons.at(static_cast<std::size_t>(position)) = icon;
}

const UString& Card::GetImageIcon(ImageIconPosition position) {
  return m_imageIcons.at(static_cast<std::size_t>(position));
}

void Card::SetSpotSensitive(int spotId, bool sensitive) {
  // The pairs hold the flag first and the spot id second. An unknown id changes nothing here and
  // counts as not sensitive in IsSpotSensitive.
  const auto spot = std::ranges::find(m_spots, spotId, &std::pair<bool, int>::second);
  if (spot != m_spots.end()) spot->first = sensitive;
}

bool Card::IsSpotSensitive(int spotId) const {
  const auto spot = std::ranges::find(m_spots, spotId, &std::pair<bool, int>::second);
  return spot != m_spots.end() && spot->first;
}

void Card::SetSelected(bool selected) {
  m_selected = selected;
  // The children of a collapsed root have no entry of their own in the display list, so they take
  // over its selection.
  for (Card* child : m_children) child->SetSelected(selected);
}

// Each list records every key once per run of repeats, so that a key judged again in a row leaves
// one entry.
void Card::SetHiddenByFilters(int key, bool hidden) {
  m_candidateStates.push_back(key);
  m_candidateStates.unique();
  if (hidden) {
    m_hiddenBy.push_back(key);
    m_hiddenBy.unique();
  } else {
    // Unlike unique(), which merges only neighbours, remove() drops every entry of the key: 4, 7,
    // 4 becomes 7.
    m_hiddenBy.remove(key);
  }
}

void Card::AddChild(Card* child) {
  m_children.push_back(child);
  // The root itself is not counted: a group of three cards reads "2 more notifications".
  m_replacementText =
      UStringFormatter("%d more notifications", static_cast<int>(m_children.size()));
}

// Only the links go; the children are not deleted. The root flag goes with them, so a caller that
// wants it must set it afterwards.
void Card::ClearChildren() {
  m_replacementText.clear();
  m_children.clear();
  m_root = false;
}

int Card::GetChildCount(bool visibleOnly) const {
  if (!visibleOnly) return static_cast<int>(m_children.size());
  return static_cast<int>(std::ranges::count_if(m_children, [](const Card* child) {
    return child->GetIncludeInStatusDisplay() && !child->IsHidden();
  }));
}

}  // namespace Zanth::Vaziver::Notification
