/*
 * Sorts a machine's keyword and state rows in place, then finds the row for a state and a keyword
 * by binary search. The constructor has to sort before it divides the keyword rows into defaults
 * and regular ones, since the division and the later searches rely on that order. Both spans point
 * into the caller's array, which must outlive the object and keep its order.
 */
#include "definitions/state_mach_tables.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>

#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "state_mach";

namespace Zanth::StateMachine {
namespace {

bool IsDefault(const KeywordRow& row) {
  return row.keyword == nullptr || *row.keyword == '\0' || row.keyword == std::string_view("*");
}

/// Default rows first, then by state, then bytewise with null before the empty keyword.
auto SortKey(const KeywordRow& row) {
  using Keyword = std::optional<std::string_view>;
  // False sorts before true, and an empty optional before any text. Among a state's defaults the
  // null keyword thus comes first, then the empty one, then "*", and a search by state alone finds
  // the first of them.
  return std::tuple(!IsDefault(row), row.state,
                    row.keyword != nullptr ? Keyword(row.keyword) : Keyword());
}

// Fit for regular rows only, because a string_view cannot be made from a null keyword.
std::pair<int, std::string_view> SearchKey(const KeywordRow& row) {
  return {row.state, row.keyword};
}

/// The first row with that key among rows that are sorted by it.
template <class Key, class KeyOf>
const KeywordRow* Find(std::span<const KeywordRow> rows, const Key& key, KeyOf keyOf) {
  const auto row = std::ranges::lower_bound(rows, key, {}, keyOf);
  return row != rows.end() && std::invoke(keyOf, *row) == key ? &*row : nullptr;
}

}  // namespace

Tables::Tables(STATE_MACH_machine_s& machine) {
  const auto keywords = Rows(machine.keywords, machine.keyword_count);
  const auto states = Rows(machine.states, machine.state_count);
  std::ranges::stable_sort(keywords, {}, SortKey);
  std::ranges::stable_sort(states, {}, &STATE_MACH_state_data_s::state);
  const auto firstRegular = std::ranges::partition_point(keywords, IsDefault);
  m_defaults = {keywords.begin(), firstRegular};
  m_regular = {firstRegular, keywords.end()};
  if (Error::IsChecking()) Check(machine.name, states);
}

void Tables::Check(const char* name, std::span<const STATE_MACH_state_data_s> states) const {
  const int last = static_cast<int>(states.size()) - 1;
  for (int place = 0; place <= last; ++place) {
    // In sorted rows each place should hold its own number: 0, 2 lacks state 1 at place 1, and 0,
    // 1, 1 repeats it at place 2.
    const int state = states[place].state;
    if (state > place)
      ERROR_internal(kSourceName, __LINE__, "%s: state_data missing for state = %d\n", name, place);
    if (state < place)
      ERROR_internal(kSourceName, __LINE__, "%s: Duplicate state_data for state = %d\n", name,
                     state);
  }
  int highest = std::numeric_limits<int>::min();
  for (const auto rows : {m_regular, m_defaults}) {
    // Each span is sorted by state, so its last row has the highest. Target states are not checked
    // here but in Run::ActionOf, during the read.
    if (!rows.empty()) highest = std::max(highest, rows.back().state);
  }
  if (highest > last) {
    ERROR_internal(
        kSourceName, __LINE__,
        "%s: state_data data missing\n expected last state = %d  actual last state = %d\n", name,
        last, highest);
  }
}

const KeywordRow* Tables::FindTransition(int state, std::string_view keyword) const {
  // After more links than there are default rows, one has been met twice.
  for (std::size_t links = 0; links <= m_defaults.size(); ++links) {
    if (const KeywordRow* row = Find(m_regular, std::pair(state, keyword), SearchKey)) return row;
    const KeywordRow* fallback = Find(m_defaults, state, &KeywordRow::state);
    // A null keyword is a link: the same keyword is looked up again in the state it names, without
    // entering that state. If 4 links to 7, END in state 4 can take 7's row for END.
    if (fallback == nullptr || fallback->keyword != nullptr) return fallback;
    state = fallback->token;
  }
  return nullptr;
}

}  // namespace Zanth::StateMachine
