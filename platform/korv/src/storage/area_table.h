// The live areas by number. Everything here may be called from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "storage/area.h"

namespace Zanth::Storage {

class AreaTable {
 public:
  static AreaTable& Get();

  /// The area of that number, or null. It stays valid until it is removed.
  static Area* Find(int number) {
    if (Area* area = FindByShortcut(number)) return area;
    return Get().Search(number);
  }

  /// The area of that number when its shortcut leads to it; null when Find must search.
  static Area* FindByShortcut(int number) {
    const Shortcut& shortcut = ShortcutFor(number);
    if (shortcut.number.load(std::memory_order_acquire) != number) return nullptr;
    return shortcut.area.load(std::memory_order_acquire);
  }

  /// The number of a new area. Throws std::bad_alloc, also when the numbers have run out.
  int Add(const char* name, std::size_t size_hint);

  /// Hands the area over to the caller; null when there is none.
  std::unique_ptr<Area> Remove(int number);

  /// The lowest number above `number` that has an area.
  std::optional<int> NumberAfter(int number);

  /// All zero when there is no such area.
  SM_usage_s UsageOf(int number);

  std::optional<int> FindDamagedArea();

 private:
  /// Lets an allocation find its area without a lock. An area whose shortcut was taken when it was
  /// made goes without.
  struct Shortcut {
    std::atomic<int> number;
    std::atomic<Area*> area;
  };

  static Shortcut& ShortcutFor(int number) {
    static constinit std::array<Shortcut, 4096> shortcuts{};
    return shortcuts[static_cast<unsigned>(number) % shortcuts.size()];
  }

  AreaTable();
  Area* Search(int number);

  std::mutex m_mutex;
  std::map<int, std::unique_ptr<Area>> m_areas;
  int m_next_number = SM_TRANSIENT_AREA;
};

}  // namespace Zanth::Storage
