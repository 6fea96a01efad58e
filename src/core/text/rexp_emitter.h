// Builds the units of a program. A node is named by its index.
#pragma once

#include <vector>

#include "text/rexp_program.h"

namespace Zanth::Rexp {

/// Once the program has reached the limit of units nothing more is stored or linked, so that a
/// parser can go on to find faults of syntax.
class Emitter {
 public:
  bool IsFull() const { return m_units.size() >= kUnitLimit; }
  std::vector<Unit> TakeUnits() { return std::move(m_units); }

  void EmitUnit(Unit unit) {
    if (!IsFull()) m_units.push_back(unit);
  }

  void EmitCharacter(char32_t code) {
    if (code < kFirstWideCode) return EmitUnit(static_cast<Unit>(code));
    code -= kFirstWideCode;
    EmitUnit(static_cast<Unit>(kHighSurrogates + (code >> kSurrogateBits)));
    EmitUnit(static_cast<Unit>(kLowSurrogates + code % (1 << kSurrogateBits)));
  }

  std::size_t EmitNode(Op op) {
    const std::size_t node = m_units.size();
    EmitUnit(static_cast<Unit>(op));
    EmitUnit(0);
    return node;
  }

  /// Makes everything from `node` on the operand of a new node, which takes over that index.
  void Insert(Op op, std::size_t node) {
    if (IsFull()) return;
    m_units.insert(m_units.begin() + static_cast<std::ptrdiff_t>(node), {static_cast<Unit>(op), 0});
  }

  /// Makes `target` follow the last node of the chain that begins at `node`.
  void Chain(std::size_t node, std::size_t target) {
    if (IsFull()) return;
    const Unit* last = &m_units[node];
    while (const Unit* next = NextOf(last)) last = next;
    const auto index = static_cast<std::size_t>(last - m_units.data());
    m_units[index + 1] =
        static_cast<Unit>(OpOf(last) == Op::Back ? index - target : target - index);
  }

  /// Makes `target` follow the alternative that is the operand of `branch`.
  void ChainOperand(std::size_t branch, std::size_t target) { Chain(branch + kNodeUnits, target); }

 private:
  std::vector<Unit> m_units = {kMagic};
};

}  // namespace Zanth::Rexp
