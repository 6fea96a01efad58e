// The matcher. It backtracks on a stack of its own, so the length of a subject never decides the
// depth of the call stack.
#include <algorithm>
#include <cstring>
#include <memory>

#include "korv/compiler.h"
#include "korv/error.h"
#include "qelutils/core/rexp.h"
#include "text/byte_search.h"
#include "text/rexp_tables.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "rexp";

namespace Zanth::Rexp {
namespace {

// Nested counts on an empty atom would otherwise let a short pattern take all memory.
constexpr std::size_t kMaxFrames = std::size_t{1} << 26;

[[noreturn]] KORV_COLD void Fail(const char* message) {
  ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_EXPRESSION, "%s", message);
}

const Unit* After(const Unit* node) {
  const Unit* next = NextOf(node);
  if (next == nullptr) Fail("corrupted pointers");
  return next;
}

// The backtracking stack of one match: the frames that the pattern keeps, and beyond them frames
// of the heap that last as long as the match.
class FrameStack {
 public:
  explicit FrameStack(Frame* kept) : m_frames(kept) {}

  bool empty() const { return m_size == 0; }
  std::size_t size() const { return m_size; }
  Frame& back() { return m_frames[m_size - 1]; }
  void pop_back() { --m_size; }
  Frame& operator[](std::size_t index) { return m_frames[index]; }
  const Frame* begin() const { return m_frames; }
  const Frame* end() const { return m_frames + m_size; }

  Frame& push_back(const Frame& frame) {
    if (m_size == m_capacity) Grow();
    return m_frames[m_size++] = frame;
  }

 private:
  KORV_NOINLINE void Grow() {
    if (m_size >= kMaxFrames) Fail("regexp needs too much backtracking");
    auto grown = std::make_unique_for_overwrite<Frame[]>(2 * m_capacity);
    std::copy_n(m_frames, m_size, grown.get());
    m_heap = std::move(grown);
    m_frames = m_heap.get();
    m_capacity *= 2;
  }

  Frame* m_frames;
  std::size_t m_size = 0;
  std::size_t m_capacity = kKeptFrames;
  std::unique_ptr<Frame[]> m_heap;
};

template <Case kCase>
class Matcher {
 public:
  Matcher(REXP_compiled_pattern_s& pattern, const char* subject)
      : m_pattern(pattern),
        m_tables(TablesOf(pattern)),
        m_subject(subject),
        m_frames(m_tables.frames),
        m_first(FirstToMatch(pattern.program)) {}

  bool Search() {
    const bool exact = kCase == kExactCase;
    // This search finds its places from the literal's, so the literal needs no search before it.
    if (exact && !m_pattern.anchored && m_tables.lead_text == nullptr &&
        m_tables.must_text != nullptr && m_tables.before_must.bounded) {
      return SearchBeforeMust();
    }
    if (m_tables.must_literal != nullptr && !m_tables.must_leads && !ContainsMustLiteral()) {
      return false;
    }
    if (m_pattern.anchored) return Attempt(m_subject);
    if (exact && m_tables.lead_text != nullptr) return SearchFromLead();
    for (const char* start = m_subject;; start += Unicode::Decode(start).bytes) {
      start = NextPossibleStart(start);
      if (start == nullptr) return false;
      if (Attempt(start)) return true;
      if (*start == '\0') return false;
    }
  }

 private:
  using Kind = Frame::Kind;

  // The first place at which the character is `code`; null when there is none.
  static const char* Find(const char* at, char32_t code) {
    if (kCase == kExactCase && code < Unicode::kFirstNonAscii) {
      return std::strchr(at, static_cast<int>(code));
    }
    for (code = InCase(kCase, code); *at != '\0';) {
      const Unicode::Char found = Unicode::Decode(at);
      if (InCase(kCase, found.code) == code) return at;
      at += found.bytes;
    }
    return nullptr;
  }

  // These answer the position after what they took, or null when they do not match at `at`.
  static const char* TakeLiteral(const Unit* literal, const char* at) {
    while (*literal != 0) {
      const Unicode::Char found = Unicode::Decode(at);
      if (InCase(kCase, found.code) != InCase(kCase, TakeCharacter(literal))) return nullptr;
      at += found.bytes;
    }
    return at;
  }

  static const char* TakeAny(const char* at) {
    return *at != '\0' ? at + Unicode::Decode(at).bytes : nullptr;
  }

  const char* TakeMember(const Unit* node, const ClassTable& table, const char* at) const {
    const Unicode::Char found = Unicode::Decode(at);
    const char32_t code = InCase(kCase, found.code);
    const bool taken = code < Unicode::kFirstNonAscii
                           ? table.takes_ascii[code]
                           : m_tables.ListsBeyondAscii(table, code) == (OpOf(node) == Op::AnyOf);
    return taken ? at + found.bytes : nullptr;
  }

  // The position after as many matches of a one-character node as there are in a row.
  const char* TakeRun(const Unit* node, const char* at) const {
    switch (OpOf(node)) {
      case Op::Any:
        return at + std::strlen(at);
      case Op::Exactly:
        while (const char* next = TakeLiteral(OperandOf(node), at)) at = next;
        return at;
      case Op::AnyOf:
      case Op::AnyBut: {
        const ClassTable& table = TableOf(node);
        for (;;) {
          if (const auto byte = static_cast<unsigned char>(*at); byte < Unicode::kFirstNonAscii) {
            if (!table.takes_ascii[InCase(kCase, byte)]) {
              return at;
            }
            ++at;
          } else if (const char* next = TakeMember(node, table, at)) {
            at = next;
          } else {
            return at;
          }
        }
      }
      default:
        Fail("Internal foul up");
    }
  }

  // A branch without an alternative only leads to its operand.
  static const Unit* FirstToMatch(const Unit* program) {
    const Unit* const branch = program + kFirstNode;
    return OpOf(branch) == Op::Branch && NextBranchOf(branch) == nullptr ? OperandOf(branch)
                                                                         : branch;
  }

  Unit IndexOf(const Unit* node) const { return static_cast<Unit>(node - m_pattern.program); }
  const ClassTable& TableOf(const Unit* node) const {
    return m_tables.classes[m_tables.class_of_node[IndexOf(node)]][kCase];
  }

  // Tries each place where the literal with which every match begins is found. The literal begins
  // with a whole character, so each place found is one.
  bool SearchFromLead() {
    const char* const lead = m_tables.lead_text;
    for (const char* start = m_subject; (start = Text::FindBytes(start, lead)) != nullptr;
         start += Unicode::Decode(start).bytes) {
      if (Attempt(start)) return true;
    }
    return false;
  }

  // Tries, from left to right, only the places from which a match reaches a place where the
  // literal that it must hold is found, at a distance it can take.
  bool SearchBeforeMust() {
    const char* const must = m_tables.must_text;
    const Width before = m_tables.before_must;
    const char* untried = m_subject;
    for (const char* found = m_subject; (found = Text::FindBytes(found, must)) != nullptr;
         found += Unicode::Decode(found).bytes) {
      const char* const last = Back(found, before.least);
      for (const char* start = std::max(untried, Back(found, before.most)); start <= last;
           start += Unicode::Decode(start).bytes) {
        while (start < last && !m_tables.stops[kCase][static_cast<unsigned char>(*start)]) ++start;
        if (Attempt(start)) return true;
      }
      untried = std::max(untried, last + Unicode::Decode(last).bytes);
    }
    return false;
  }

  // The place `count` characters before `at`, or the subject's start when it is nearer.
  const char* Back(const char* at, std::uint32_t count) const {
    for (; count > 0 && at != m_subject; --count) {
      const bool ascii = static_cast<unsigned char>(at[-1]) < Unicode::kFirstNonAscii;
      at -= ascii ? 1 : Unicode::Last({m_subject, at}).bytes;
    }
    return at;
  }

  bool ContainsMustLiteral() const {
    if (kCase == kExactCase && m_tables.must_text != nullptr) {
      return Text::FindBytes(m_subject, m_tables.must_text) != nullptr;
    }
    return Contains(m_tables.must_literal);
  }

  bool Contains(const Unit* literal) const {
    const char32_t first = FirstCharacter(literal);
    for (const char* at = m_subject; (at = Find(at, first)) != nullptr; at = TakeAny(at)) {
      if (TakeLiteral(literal, at) != nullptr) return true;
    }
    return false;
  }

  const char* NextPossibleStart(const char* at) const {
    if (m_pattern.start_character != 0) return Find(at, m_pattern.start_character);
    while (!m_tables.stops[kCase][static_cast<unsigned char>(*at)]) ++at;
    return at;
  }

  // False only when `node` is a literal that cannot begin at `at`.
  static bool MayStartAt(const Unit* node, const char* at) {
    return OpOf(node) != Op::Exactly || InCase(kCase, Unicode::Decode(at).code) ==
                                            InCase(kCase, FirstCharacter(OperandOf(node)));
  }

  bool Attempt(const char* start) {
    m_at = start;
    m_repetition = kNoRepetition;
    const Unit* node = m_first;
    while (OpOf(node) != Op::End) {
      node = Step(node);
      if (node == nullptr && (node = Backtrack()) == nullptr) return false;
    }
    RecordGroups(start);
    return true;
  }

  // Matches one node. Answers the node to match next, or null on a mismatch.
  const Unit* Step(const Unit* node) {
    switch (OpOf(node)) {
      case Op::Bol:
        return m_at == m_subject ? After(node) : nullptr;
      case Op::Eol:
        return *m_at == '\0' ? After(node) : nullptr;
      case Op::Any:
        return Advance(node, TakeAny(m_at));
      case Op::AnyOf:
      case Op::AnyBut:
        return Advance(node, TakeMember(node, TableOf(node), m_at));
      case Op::Exactly:
        return Advance(node, TakeLiteral(OperandOf(node), m_at));
      case Op::Back:
      case Op::Nothing:
        return After(node);
      case Op::Branch:
        return EnterAlternative(node);
      case Op::Star:
      case Op::Plus:
        return RepeatCharacter(node);
      case Op::MatchN:
        return CountIteration(node);
      case Op::Open:
      case Op::Close:
        Push(Kind::GroupEdge, node);
        return After(node);
      default:
        Fail("Memory corruption");
    }
  }

  const Unit* Advance(const Unit* node, const char* reached) {
    m_at = reached;
    return reached != nullptr ? After(node) : nullptr;
  }

  const Unit* EnterAlternative(const Unit* branch) {
    for (; const Unit* other = NextBranchOf(branch); branch = other) {
      if (!MayStartAt(OperandOf(branch), m_at) || IsCountedNoTimes(branch, other)) continue;
      Push(Kind::Choice, other);
      break;
    }
    return OperandOf(branch);
  }

  // Whether the alternative of `branch` is the atom of a count with a maximum of 0, which is
  // optional and fails whenever its atom has matched. Trying that atom would only waste time, and
  // a nested repetition in it could take time exponential in the length of the subject.
  static bool IsCountedNoTimes(const Unit* branch, const Unit* other) {
    const Unit* const back = other - kNodeUnits;
    const Unit* const atom = OperandOf(branch);
    if (OpOf(back) != Op::Back || NextOf(back) != atom) return false;
    for (const Unit* node = atom; node != nullptr && node < back; node = NextOf(node)) {
      if (OpOf(node) == Op::MatchN && LoopOf(node) == back) return BoundsOf(node).maximum == 0;
    }
    return false;
  }

  bool KeepsWholeRun(const Unit* node) const {
    const Unit index = IndexOf(node);
    return index < m_tables.repetitions_end && (m_tables.keeps_whole_run[index] >> kCase & 1) != 0;
  }

  const Unit* RepeatCharacter(const Unit* node) {
    const char* floor = m_at;
    m_at = TakeRun(OperandOf(node), floor);
    if (OpOf(node) == Op::Plus) {
      if (m_at == floor) return nullptr;
      floor = TakeAny(floor);
    }
    const Unit* const rest = After(node);
    if (m_at != floor && !KeepsWholeRun(node)) Push(Kind::GiveBack, rest).floor = floor;
    return rest;
  }

  // An iteration of a counted atom has just matched. The repetition is current only while it
  // iterates: the rest of the pattern runs under the one that encloses it.
  const Unit* CountIteration(const Unit* node) {
    unsigned count = 1;
    if (m_repetition != kNoRepetition && m_frames[m_repetition].node == IndexOf(node)) {
      count += m_frames[m_repetition].count;
      m_repetition = m_frames[m_repetition].repetition;
    }
    const Bounds bounds = BoundsOf(node);
    if (count >= bounds.maximum) return count == bounds.maximum ? After(node) : nullptr;
    if (count >= bounds.minimum) Push(Kind::Choice, After(node));
    Push(Kind::Repetition, node).count = static_cast<std::uint8_t>(count);
    m_repetition = static_cast<std::uint32_t>(m_frames.size() - 1);
    return LoopOf(node);
  }

  Frame& Push(Kind kind, const Unit* node) {
    return m_frames.push_back(
        Frame{.at = m_at, .repetition = m_repetition, .node = IndexOf(node), .kind = kind});
  }

  // Goes back to the latest choice left open. Answers the node to match next; null without one.
  const Unit* Backtrack() {
    for (; !m_frames.empty(); m_frames.pop_back()) {
      Frame& frame = m_frames.back();
      if (frame.kind != Kind::Choice && (frame.kind != Kind::GiveBack || !GiveBack(frame)))
        continue;
      const Unit* const node = m_pattern.program + frame.node;
      m_at = frame.at;
      m_repetition = frame.repetition;
      if (frame.kind == Kind::Choice) m_frames.pop_back();
      return node;
    }
    return nullptr;
  }

  // Shortens a run to the next place where the rest may match.
  bool GiveBack(Frame& run) const {
    const Unit* const rest = m_pattern.program + run.node;
    if (kCase == kExactCase && OpOf(rest) == Op::Exactly) {
      // Where the rest begins with an ASCII character, the places to go on at are its bytes.
      if (const char32_t first = FirstCharacter(OperandOf(rest)); first < Unicode::kFirstNonAscii) {
        while (run.at != run.floor) {
          if (*--run.at == static_cast<char>(first)) return true;
        }
        return false;
      }
    }
    for (const char* at = run.at; at != run.floor;) {
      const bool ascii = static_cast<unsigned char>(at[-1]) < Unicode::kFirstNonAscii;
      at -= ascii ? 1 : Unicode::Last({run.floor, at}).bytes;
      if (MayStartAt(rest, at)) {
        run.at = at;
        return true;
      }
    }
    return false;
  }

  // The frames left are the way that succeeded; of a repeated group, the last pass counts.
  void RecordGroups(const char* start) {
    m_pattern.starts[0] = start;
    m_pattern.ends[0] = m_at;
    for (const Frame& frame : m_frames) {
      if (frame.kind != Kind::GroupEdge) continue;
      const Unit* const node = m_pattern.program + frame.node;
      (OpOf(node) == Op::Open ? m_pattern.starts : m_pattern.ends)[*OperandOf(node)] = frame.at;
    }
  }

  REXP_compiled_pattern_s& m_pattern;
  const REXP_tables_s& m_tables;
  const char* const m_subject;
  const char* m_at = nullptr;
  std::uint32_t m_repetition = kNoRepetition;
  FrameStack m_frames;
  const Unit* const m_first;
};

template <Case kCase>
int Match(REXP_compiled_pattern_s* pattern, const char* subject) {
  if (pattern == nullptr || subject == nullptr) {
    ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_ARGUMENT,
                "NULL parameter given to REXP_match");
  }
  if (pattern->program[0] != kMagic) {
    ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_ARGUMENT, "corrupted program");
  }
  std::fill_n(pattern->starts, pattern->groups, nullptr);
  std::fill_n(pattern->ends, pattern->groups, nullptr);
  return Matcher<kCase>(*pattern, subject).Search() ? 1 : 0;
}

}  // namespace
}  // namespace Zanth::Rexp

int REXP_match(REXP_compiled_pattern_s* pattern, const char* subject) {
  return Zanth::Rexp::Match<Zanth::Rexp::kExactCase>(pattern, subject);
}

int REXP_match_i(REXP_compiled_pattern_s* pattern, const char* subject) {
  return Zanth::Rexp::Match<Zanth::Rexp::kLowerCase>(pattern, subject);
}
