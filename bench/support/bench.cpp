#include "bench.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace bench {

namespace {

// "1234567" as "1,234,567", as the row names write their sizes.
std::string WithThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

}  // namespace

const char* AreaName(Area area) {
  static constexpr std::array kNames = {
      "Base services",
      "Objects, undo and parts",
      "Pools and containers",
      "Patterns, spatial search, solvers",
      "Start-up, events and UI hooks",
      "Units and conversion",
      "Custom units and exchange",
      "Documents and listings",
      "Tree and list model",
      "User attributes",
      "State tables and versioning",
      "Automation directories",
      "Journalled automation",
      "Toolbars and run-time services",
      "Notifications, search, templates",
      "Discovery content and rules",
      "Cutter-location files",
  };
  static_assert(kNames.size() == static_cast<std::size_t>(Area::kClFiles) + 1);
  return kNames[static_cast<std::size_t>(area)];
}

void Require(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(std::string("expected: ") + what);
}

Row::Row(Definition definition) { All().push_back(std::move(definition)); }

std::vector<Row::Definition>& Row::All() {
  static std::vector<Definition> rows;
  return rows;
}

GrowthRow::GrowthRow(const Definition& growth)
    : Row({.area = growth.area,
           .name = growth.name,
           .ours = [growth](Timer& timer) { growth.run(timer, 10 * growth.size); },
           .peer_name = WithThousands(growth.size) + " to " + WithThousands(10 * growth.size),
           .peer = [growth](Timer& timer) { growth.run(timer, growth.size); },
           .limit = growth.limit,
           .growth = true}) {}

}  // namespace bench
