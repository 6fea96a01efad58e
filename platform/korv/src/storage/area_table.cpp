/*
 * Keeps the areas in a map ordered by number, under one mutex, and a table of shortcuts that is
 * read without it. Add and Remove keep the two in step, and Search serves the lookups that a
 * shortcut cannot answer. The constructor makes the two standing areas, which therefore get the
 * first numbers.
 */
#include "storage/area_table.h"

#include <limits>

namespace Zanth::Storage {

AreaTable& AreaTable::Get() {
  static AreaTable& table = *new AreaTable;
  return table;
}

AreaTable::AreaTable() {
  constexpr std::size_t kStandingAreaSize = 64 * 1024;
  for (const char* name : {"Transient", "Persistent"}) Add(name, kStandingAreaSize);
}

int AreaTable::Add(const char* name, std::size_t size_hint) {
  const std::lock_guard lock(m_mutex);
  if (m_next_number == std::numeric_limits<int>::max()) throw std::bad_alloc();
  const int number = m_next_number++;
  auto created = std::make_unique<Area>(number, name, size_hint);
  // Enabled before the area can be found, so no thread enters while its lock still does nothing.
  if (number < SM_FIRST_NAMED_AREA) created->EnableMultithreading();
  Area* area = m_areas.emplace(number, std::move(created)).first->second.get();

  // Numbers 4096 apart share a shortcut: while area 5 holds it, area 4101 is found by Search, and
  // still is after 5 has gone.
  if (Shortcut& shortcut = ShortcutFor(number); shortcut.area == nullptr) {
    shortcut.number = number;
    shortcut.area = area;
  }
  return number;
}

std::unique_ptr<Area> AreaTable::Remove(int number) {
  const std::lock_guard lock(m_mutex);
  auto entry = m_areas.extract(number);
  if (entry.empty()) return nullptr;
  // The shortcut may belong to another area with the same remainder, which must keep it.
  if (Shortcut& shortcut = ShortcutFor(number); shortcut.number == number) {
    shortcut.number = SM_NO_AREA;
    shortcut.area = nullptr;
  }
  return std::move(entry.mapped());
}

std::optional<int> AreaTable::NumberAfter(int number) {
  const std::lock_guard lock(m_mutex);
  const auto next = m_areas.upper_bound(number);
  return next != m_areas.end() ? std::optional(next->first) : std::nullopt;
}

SM_usage_s AreaTable::UsageOf(int number) {
  const std::lock_guard lock(m_mutex);
  const auto found = m_areas.find(number);
  // The table's mutex stays held during the call, so the area cannot be removed meanwhile.
  return found != m_areas.end() ? found->second->Usage() : SM_usage_s{};
}

std::optional<int> AreaTable::FindDamagedArea() {
  const std::lock_guard lock(m_mutex);
  for (const auto& [number, area] : m_areas) {
    if (!area->IsSound()) return number;
  }
  return std::nullopt;
}

Area* AreaTable::Search(int number) {
  const std::lock_guard lock(m_mutex);
  const auto found = m_areas.find(number);
  return found != m_areas.end() ? found->second.get() : nullptr;
}

}  // namespace Zanth::Storage
