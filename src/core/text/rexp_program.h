// The program that a regular expression compiles to.
//
// It is an array of 16-bit units: a magic value, then nodes. A node is its opcode, the distance to
// the node that follows it (0 for none; backward for Back, else forward) and its operand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "korv/unicode.h"

namespace Zanth::Rexp {

using Unit = std::uint16_t;

inline constexpr Unit kMagic = 156;
inline constexpr std::size_t kFirstNode = 1;
inline constexpr std::size_t kNodeUnits = 2;      ///< Without the operand.
inline constexpr std::size_t kUnitLimit = 65535;  ///< A program has fewer units than this.

enum class Op : Unit {
  End = 0,
  Bol = 1,
  Eol = 2,
  Any = 3,
  AnyOf = 4,    ///< Operand: characters, ending with 0.
  AnyBut = 5,   ///< Operand: characters, ending with 0.
  Branch = 6,   ///< Operand: the first node of this alternative. The next Branch is the next one.
  Back = 7,     ///< Closes a loop.
  Exactly = 8,  ///< Operand: characters, ending with 0.
  Nothing = 9,
  Star = 10,    ///< Operand: a node that takes one character.
  Plus = 11,    ///< Operand: a node that takes one character.
  MatchN = 12,  ///< Follows a counted atom. Operand: minimum, maximum, and a Back to that atom.
  Open = 20,    ///< Operand: the group's number.
  Close = 30,   ///< Operand: the group's number.
};

inline Op OpOf(const Unit* node) { return static_cast<Op>(node[0]); }
inline const Unit* OperandOf(const Unit* node) { return node + kNodeUnits; }

/// Null when no node follows.
inline const Unit* NextOf(const Unit* node) {
  if (node[1] == 0) return nullptr;
  return OpOf(node) == Op::Back ? node - node[1] : node + node[1];
}

/// The alternative after `branch`; null when that is the last.
inline const Unit* NextBranchOf(const Unit* branch) {
  const Unit* next = NextOf(branch);
  return next != nullptr && OpOf(next) == Op::Branch ? next : nullptr;
}

struct Bounds {
  Unit minimum;
  Unit maximum;
};
inline Bounds BoundsOf(const Unit* match_n) { return {match_n[2], match_n[3]}; }
inline const Unit* LoopOf(const Unit* match_n) { return match_n + kNodeUnits + 2; }

// Characters are stored as in UTF-16, and an invalid byte as the lone surrogate it decodes to.
inline constexpr char32_t kHighSurrogates = 0xD800;
inline constexpr char32_t kLowSurrogates = 0xDC00;
inline constexpr char32_t kSurrogatesEnd = 0xE000;
inline constexpr char32_t kFirstWideCode = 0x10000;
inline constexpr int kSurrogateBits = 10;
/// Stands for a surrogate code inside a range. No text decodes to it.
inline constexpr char32_t kNoCharacter = kLowSurrogates;

/// Answers the character at `units` and moves past it.
inline char32_t TakeCharacter(const Unit*& units) {
  const char32_t unit = *units++;
  if (unit < kHighSurrogates || unit >= kLowSurrogates) return unit;
  return kFirstWideCode + ((unit - kHighSurrogates) << kSurrogateBits) +
         (*units++ - kLowSurrogates);
}

inline char32_t FirstCharacter(const Unit* units) { return TakeCharacter(units); }

inline std::string ToUtf8(const Unit* characters) {
  std::string text;
  while (const char32_t code = TakeCharacter(characters)) {
    if (code != kNoCharacter) Unicode::Append(text, code);
  }
  return text;
}

/// The node stored after `node`. The operand of a Branch, Star or Plus is such a node.
inline const Unit* StoredAfter(const Unit* node) {
  const Unit* operand = OperandOf(node);
  switch (OpOf(node)) {
    case Op::AnyOf:
    case Op::AnyBut:
    case Op::Exactly:
      while (*operand != 0) ++operand;
      return operand + 1;
    case Op::MatchN:
      return LoopOf(node);
    case Op::Open:
    case Op::Close:
      return operand + 1;
    default:
      return operand;
  }
}

}  // namespace Zanth::Rexp
