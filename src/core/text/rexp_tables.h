// What the matcher looks up in place of scanning the program: the members of each class, the bytes
// at which a match may begin and the literals that a match must hold; and the room in which it
// backtracks. All of it lives in the pattern's block, behind the program.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <span>
#include <string>
#include <vector>

#include "qelutils/core/rexp.h"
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
  /// By a Star's or Plus's index, up to that of the last: per case (bit 1 << Case), whether no
  /// shorter run can be followed by the rest, which can never take the run's last character.
  std::vector<std::uint8_t> keeps_whole_run;
};

inline constexpr std::uint32_t kNoRepetition = UINT32_MAX;

/// One step on the way to the present position of a match. Undoing a step is dropping its frame.
struct Frame {
  enum class Kind : std::uint8_t {
    Choice,      ///< On failure, go on at `node` and `at`.
    GiveBack,    ///< On failure, go on at `node` one character before `at`, but not before `floor`.
    GroupEdge,   ///< The Open or Close `node` was passed at `at`.
    Repetition,  ///< The MatchN `node` has begun the iteration after `count`.
  };

  const char* at = nullptr;
  const char* floor = nullptr;
  std::uint32_t repetition = kNoRepetition;  ///< The frame of the innermost unfinished MatchN.
  Unit node = 0;
  Kind kind = Kind::Choice;
  std::uint8_t count = 0;
};

/// The frames that a pattern keeps for its matches; one that needs more takes them from the heap
/// for its own duration.
inline constexpr std::uint32_t kKeptFrames = 64;

/// How many characters a match takes before the literal that it must hold.
struct Width {
  std::uint32_t least = 0;
  std::uint32_t most = 0;
  bool bounded = false;  ///< Without it, a match may begin anywhere before the literal.
};

/// The literals that let a search skip a subject or the places where no match begins.
struct SearchFacts {
  std::size_t must_index = 0;  ///< Of the operand of a literal that every match holds; 0 for none.
  std::string must_text;       ///< Its UTF-8 text; empty when it cannot be searched as bytes.
  Width before_must;
  std::string lead_text;    ///< The UTF-8 text of the literal every match begins with, if any.
  bool must_leads = false;  ///< The first node that takes a character is the literal that must be.
};

}  // namespace Zanth::Rexp

struct REXP_tables_s {
  std::array<Zanth::Rexp::StopTable, Zanth::Rexp::kCases.size()> stops;
  const Zanth::Rexp::ClassTables* classes;
  const Zanth::Rexp::CodeRange* ranges;
  const Zanth::Rexp::Unit* class_of_node;
  const std::uint8_t* keeps_whole_run;
  std::uint32_t repetitions_end;  ///< Beyond the last index that keeps_whole_run covers.

  /// Held by every match; null when none is known. Unlike the record's required literal, it is
  /// noted for every pattern of one alternative.
  const Zanth::Rexp::Unit* must_literal;
  // The literals as the UTF-8 texts they match exactly, when they can be searched for byte by byte:
  // their characters are all valid, so that each occurrence of the bytes begins a character. Null
  // otherwise; the leading one also for an anchored pattern, which is tried only once.
  const char* must_text;
  Zanth::Rexp::Width before_must;
  const char* lead_text;
  bool must_leads;  ///< Trying the first node is as quick as looking for the literal that must be.

  Zanth::Rexp::Frame* frames;  ///< kKeptFrames of them. One match at a time uses them.

  bool ListsBeyondAscii(const Zanth::Rexp::ClassTable& table, char32_t code) const {
    const std::span members(ranges + table.first_range, table.range_count);
    const auto found = std::ranges::lower_bound(members, code, {}, &Zanth::Rexp::CodeRange::last);
    return found != members.end() && found->first <= code;
  }
};

// A whole number of them fills the room before the program, so the program starts right after.
static_assert(sizeof(REXP_tables_s) % alignof(void*) == 0);

/// The tables of a compiled pattern. They lie in its block just before its program, so that the
/// record keeps only its declared fields.
inline REXP_tables_s& TablesOf(const REXP_compiled_pattern_s& pattern) {
  return reinterpret_cast<REXP_tables_s*>(pattern.program)[-1];
}
