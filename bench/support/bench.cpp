#include "bench.h"

#include <stdexcept>
#include <utility>

namespace bench {

void Require(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(std::string("expected: ") + what);
}

Row::Row(Definition definition) { All().push_back(std::move(definition)); }

std::vector<Row::Definition>& Row::All() {
  static std::vector<Definition> rows;
  return rows;
}

GrowthRow::GrowthRow(const Definition& growth)
    : Row({.name = growth.name,
           .ours = [growth](Timer& timer) { growth.run(timer, 10 * growth.size); },
           .peer_name = "1/10 the size",
           .peer = [growth](Timer& timer) { growth.run(timer, growth.size); },
           .limit = growth.limit}) {}

}  // namespace bench
