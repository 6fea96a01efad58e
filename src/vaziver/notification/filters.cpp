// Filters, filter containers and sorters of the notification centre.
#include "korv/registry.h"
#include "qelutils/vaziver/notification_client.h"

namespace Zanth::Vaziver::Notification {
namespace {

constexpr const char* kLayoutKey =
    "HKEY_CURRENT_USER\\Software\\Morlane Solutions\\###\\@@@@\\Layout\\";
constexpr int kFirstFilterId = 1000;

// One counter serves the filters of every container, so a filter id is unique in the process. Ids
// follow creation order and may differ between runs.
int g_nextFilterId = kFirstFilterId;

}  // namespace

Filter::Filter(int id, int filterId, const UString& title, const UString& icon, bool on,
               bool sticky)
    : m_id(id), m_filterId(filterId), m_on(on), m_sticky(sticky), m_title(title), m_icon(icon) {}

// A sticky filter keeps the state it was built with, and the call passes without a report.
void Filter::SetFilter(bool on) {
  if (!m_sticky) m_on = on;
}

FilterContainer::FilterContainer(const UString& identifier, const UString& title,
                                 const UString& icon, FilterFunction filterFunction)
    : m_identifier(identifier), m_title(title), m_icon(icon), m_filterFunction(filterFunction) {}

// Named by what the filter stands for, not by its filter id, so that a state outlives the run.
UString FilterContainer::ValueName(int id) const {
  return UStringFormatter("%s%d", m_identifier.c_str(), id);
}

// With session saving on, the stored state replaces the one passed in, which then serves only as
// the default. SetSessionSave must therefore come before the first insertion. Filter 3 of the
// container "Clients" reads the value "Clients3"; a number above zero means on.
void FilterContainer::InsertFilter(int id, const UString& title, const UString& icon, bool on,
                                   bool sticky) {
  if (m_sessionSave) {
    int stored = on ? 1 : 0;
    REG_ask_int(kLayoutKey, ValueName(id).c_str(), &stored, on ? 1 : 0, nullptr);
    on = stored > 0;
  }
  m_filters.emplace_back(id, g_nextFilterId++, title, icon, on, sticky);
}

// Writes the state of each filter, not just the changed one, under the names that InsertFilter
// reads back.
void FilterContainer::OnFilterUpdate() {
  if (!m_sessionSave) return;
  for (const Filter& filter : m_filters) {
    REG_store_int(kLayoutKey, ValueName(filter.GetId()).c_str(), filter.IsFilterOn() ? 1 : 0,
                  nullptr);
  }
}

Sorter::Sorter(UString title, UString ascendingTitle, UString descendingTitle, bool active,
               CardComparator comparator)
    : m_active(active),
      m_title(std::move(title)),
      m_descendingTitle(std::move(descendingTitle)),
      m_ascendingTitle(std::move(ascendingTitle)),
      m_comparator(std::move(comparator)) {}

}  // namespace Zanth::Vaziver::Notification
