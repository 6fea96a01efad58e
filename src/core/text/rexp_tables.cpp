/*
 * Derives from a finished program the tables that spare the matcher a scan, once for each way of
 * comparing. The constructor of TableDraft tabulates the classes first, because the later steps,
 * which judge repetitions and collect the first characters, look them up through class_of_node.
 * Where these cannot tell, they choose the answer that skips nothing: a run may be shortened, and
 * a search stops.
 */
#include "text/rexp_tables.h"

#include <optional>

namespace Zanth::Rexp {
namespace {

using AsciiSet = std::bitset<Unicode::kFirstNonAscii>;

// Adds a range, as part of the last one when it begins in that or right behind it.
void Extend(std::vector<CodeRange>& ranges, CodeRange added) {
  // Codes 0x100, 0x101 and 0x102 in turn grow into one range. One that begins before the last
  // range is only appended, so ranges are disjoint for certain only when they come sorted.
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
  // The flip also sets the bit of the terminator, and a negated class would then run past the end
  // of the text. Ranges beyond ASCII stay as listed, so their user has to negate.
  if (OpOf(node) == Op::AnyBut) table.takes_ascii.flip().reset(0);

  others = SortedAndDisjoint(std::move(others));
  // An index and not a pointer, since the shared vector still grows with later classes.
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
    // Back leads to earlier nodes, so without this check a loop in the program would keep the
    // search going forever.
    if (seen[index]) continue;
    seen[index] = true;

    switch (OpOf(node)) {
      case Op::End:
      // Reaching End means that the pattern can match without taking a character, so a match may
      // begin anywhere.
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
        // A Plus takes at least one character, so what follows it cannot come first, unlike after
        // a Star.
        pending.push_back(OperandOf(node));
        break;
      default:
        pending.push_back(NextOf(node));
    }
  }
  return first;
}

// The characters that a node takes first, in the given case, with all beyond ASCII as one.
struct FirstTaken {
  AsciiSet ascii;
  bool beyond_ascii = false;
};

std::optional<FirstTaken> TakenFirstBy(const Unit* node, const TableDraft& tables,
                                       std::span<const Unit> program, Case mode) {
  FirstTaken taken;
  switch (OpOf(node)) {
    case Op::Any:
      taken.ascii.set().reset(0);
      taken.beyond_ascii = true;
      return taken;
    case Op::AnyOf:
    case Op::AnyBut: {
      const ClassTable& table =
          tables
              .classes[tables.class_of_node[static_cast<std::size_t>(node - program.data())]][mode];
      taken.ascii = table.takes_ascii;
      taken.beyond_ascii = OpOf(node) == Op::AnyBut || table.range_count > 0;
      return taken;
    }
    case Op::Exactly:
      if (const char32_t code = InCase(mode, FirstCharacter(OperandOf(node)));
          code < Unicode::kFirstNonAscii) {
        taken.ascii.set(code);
      } else {
        taken.beyond_ascii = true;
      }
      return taken;
    default:
      // Other nodes may take nothing or offer several ways on; without an answer KeepsWholeRun
      // says no.
      return std::nullopt;
  }
}

// Whether the rest after a Star or Plus can only go on where its run ends: it succeeds at once, or
// it needs the end or a first character that the run never takes.
bool KeepsWholeRun(const Unit* repetition, const TableDraft& tables, std::span<const Unit> program,
                   Case mode) {
  const Unit* rest = NextOf(repetition);
  while (rest != nullptr &&
         (OpOf(rest) == Op::Open || OpOf(rest) == Op::Close || OpOf(rest) == Op::Nothing)) {
    rest = NextOf(rest);
  }
  if (rest == nullptr) return false;
  // A shorter run ends before a character that it could take, so Eol cannot hold there.
  if (OpOf(rest) == Op::End || OpOf(rest) == Op::Eol) return true;
  const auto run = TakenFirstBy(OperandOf(repetition), tables, program, mode);
  const auto next = TakenFirstBy(rest, tables, program, mode);
  return run && next && (run->ascii & next->ascii).none() &&
         !(run->beyond_ascii && next->beyond_ascii);
}

}  // namespace

TableDraft::TableDraft(std::span<const Unit> program) {
  for (const Unit* node = &program[kFirstNode]; OpOf(node) != Op::End; node = StoredAfter(node)) {
    if (OpOf(node) != Op::AnyOf && OpOf(node) != Op::AnyBut) continue;
    // Filling up to the node's index makes the next entry land on it. This relies on visiting
    // nodes in stored order, or resize would cut off entries.
    class_of_node.resize(static_cast<std::size_t>(node - program.data()));
    class_of_node.push_back(static_cast<Unit>(classes.size()));
    classes.push_back(
        {TabulateClass(node, kExactCase, ranges), TabulateClass(node, kLowerCase, ranges)});
  }
  for (const Unit* node = &program[kFirstNode]; OpOf(node) != Op::End; node = StoredAfter(node)) {
    if (OpOf(node) != Op::Star && OpOf(node) != Op::Plus) continue;
    std::uint8_t keeps = 0;
    for (const Case mode : kCases) {
      // For a*A the exact case sets its bit, since a and A differ; in lower case both are a, so
      // keeps ends as 1.
      if (KeepsWholeRun(node, *this, program, mode)) keeps |= 1U << mode;
    }
    keeps_whole_run.resize(static_cast<std::size_t>(node - program.data()));
    keeps_whole_run.push_back(keeps);
  }
  for (const Case mode : kCases) {
    const AsciiSet first = FirstCharacters(program, *this, mode);
    // The loop below leaves the terminator and the bytes from 128 on as stops.
    stops[mode].fill(true);
    for (char32_t code = 1; code < first.size(); ++code) {
      // The index is the byte as it stands in the text, folded here in advance: in lower case, B
      // is a stop when b can come first.
      stops[mode][code] = first[InCase(mode, code)];
    }
  }
}

}  // namespace Zanth::Rexp
