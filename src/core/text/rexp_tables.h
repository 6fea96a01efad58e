// What the matcher looks up in place of scanning the program: the members of each class, and the
// bytes at which a match may begin. The tables live in the pattern's block, behind the program.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <span>
#include <vector>

#include "text/rexp_program.h"

namespace Zanth::Rexp {

/// Each table exists for both ways of comparing, with this as its index.
enum Case { kExactCase, kLowerCase };
inline constexpr std::array kCases = {kExactCase, kLowerCase};

inline char32_t InCase(Case mode, char32_t code) {
  return mode == kLowerCase ? Unicode::ToLower(code) : code;
}

struct CodeRange {
  char32_t first;
  char32_t last;
};

/// A class. Its members beyond ASCII are a sorted stretch of the pattern's ranges.
struct ClassTable {
  std::bitset<Unicode::kFirstNonAscii> takes_ascii;  ///< Negation included; never the terminator.
  std::uint32_t first_range = 0;
  std::uint32_t range_count = 0;
};
using ClassTables = std::array<ClassTable, kCases.size()>;

/// Per byte, whether a search must stop there: at the terminator, beyond ASCII, and at each
/// character with which a match can begin.
using StopTable = std::array<bool, 256>;

/// The tables before they are copied into the block.
struct TableDraft {
  explicit TableDraft(std::span<const Unit> program);

  std::array<StopTable, kCases.size()> stops;
  std::vector<ClassTables> classes;
  std::vector<CodeRange> ranges;
  std::vector<Unit> class_of_node;  ///< By a node's index, up to that of the last class.
};

}  // namespace Zanth::Rexp

struct REXP_tables_s {
  std::array<Zanth::Rexp::StopTable, Zanth::Rexp::kCases.size()> stops;
  const Zanth::Rexp::ClassTables* classes;
  const Zanth::Rexp::CodeRange* ranges;
  const Zanth::Rexp::Unit* class_of_node;

  bool ListsBeyondAscii(const Zanth::Rexp::ClassTable& table, char32_t code) const {
    const std::span members(ranges + table.first_range, table.range_count);
    const auto found = std::ranges::lower_bound(members, code, {}, &Zanth::Rexp::CodeRange::last);
    return found != members.end() && found->first <= code;
  }
};
