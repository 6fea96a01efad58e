#include "text/rexp_tables.h"

namespace Zanth::Rexp {
namespace {

using AsciiSet = std::bitset<Unicode::kFirstNonAscii>;

// Adds a range, as part of the last one when it begins in that or right behind it.
void Extend(std::vector<CodeRange>& ranges, CodeRange added) {
  if (ranges.empty() || added.first < ranges.back().first || added.first > ranges.back().last + 1) {
    ranges.push_back(added);
  } else {
    ranges.back().last = std::max(ranges.back().last, added.last);
  }
}

std::vector<CodeRange> SortedAndDisjoint(std::vector<CodeRange> ranges) {
  std::ranges::sort(ranges, {}, &CodeRange::first);
  std::vector<CodeRange> merged;
  for (const CodeRange range : ranges) Extend(merged, range);
  return merged;
}

ClassTable TabulateClass(const Unit* node, Case mode, std::vector<CodeRange>& ranges) {
  ClassTable table;
  std::vector<CodeRange> others;
  for (const Unit* member = OperandOf(node); *member != 0;) {
    const char32_t code = InCase(mode, TakeCharacter(member));
    if (code < Unicode::kFirstNonAscii) {
      table.takes_ascii.set(code);
    } else {
      Extend(others, {code, code});
    }
  }
  if (OpOf(node) == Op::AnyBut) table.takes_ascii.flip().reset(0);

  others = SortedAndDisjoint(std::move(others));
  table.first_range = static_cast<std::uint32_t>(ranges.size());
  table.range_count = static_cast<std::uint32_t>(others.size());
  ranges.insert(ranges.end(), others.begin(), others.end());
  return table;
}

// The ASCII characters, in the given case, that the first node to take a character can take.
AsciiSet FirstCharacters(std::span<const Unit> program, const TableDraft& tables, Case mode) {
  AsciiSet first;
  std::vector<bool> seen(program.size());
  std::vector<const Unit*> pending = {&program[kFirstNode]};
  while (!pending.empty()) {
    const Unit* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    const auto index = static_cast<std::size_t>(node - program.data());
    if (seen[index]) continue;
    seen[index] = true;

    switch (OpOf(node)) {
      case Op::End:
      case Op::Any:
        return first.set();
      case Op::Eol:
        break;
      case Op::AnyOf:
      case Op::AnyBut:
        first |= tables.classes[tables.class_of_node[index]][mode].takes_ascii;
        break;
      case Op::Exactly:
        if (const char32_t code = InCase(mode, FirstCharacter(OperandOf(node)));
            code < first.size()) {
          first.set(code);
        }
        break;
      case Op::Branch:
        pending.insert(pending.end(), {OperandOf(node), NextBranchOf(node)});
        break;
      case Op::Star:
        pending.insert(pending.end(), {OperandOf(node), NextOf(node)});
        break;
      case Op::Plus:
        pending.push_back(OperandOf(node));
        break;
      default:
        pending.push_back(NextOf(node));
    }
  }
  return first;
}

}  // namespace

TableDraft::TableDraft(std::span<const Unit> program) {
  for (const Unit* node = &program[kFirstNode]; OpOf(node) != Op::End; node = StoredAfter(node)) {
    if (OpOf(node) != Op::AnyOf && OpOf(node) != Op::AnyBut) continue;
    class_of_node.resize(static_cast<std::size_t>(node - program.data()));
    class_of_node.push_back(static_cast<Unit>(classes.size()));
    classes.push_back(
        {TabulateClass(node, kExactCase, ranges), TabulateClass(node, kLowerCase, ranges)});
  }
  for (const Case mode : kCases) {
    const AsciiSet first = FirstCharacters(program, *this, mode);
    stops[mode].fill(true);
    for (char32_t code = 1; code < first.size(); ++code) {
      stops[mode][code] = first[InCase(mode, code)];
    }
  }
}

}  // namespace Zanth::Rexp
