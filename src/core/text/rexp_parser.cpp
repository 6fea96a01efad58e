/*
 * Reads the pattern once, from left to right, by recursive descent and emits nodes as it reads,
 * with no syntax tree in between. Alternatives calls Branch, which goes through QuantifiedAtom to
 * Atom, and an opening parenthesis leads through Group back to Alternatives. What they hand up is
 * a Piece: the index of a first node, with facts that decide how a quantifier behind it is
 * compiled. They share the unread text and the emitter, so a node's operand must be written before
 * another node is emitted. A bad pattern ends the parse with a thrown SyntaxError.
 */
#include "text/rexp_parser.h"

#include <algorithm>

#include "qelutils/core/rexp.h"
#include "text/rexp_emitter.h"

namespace Zanth::Rexp {
namespace {

// Groups are the only way to nest, so this also bounds the parser's recursion.
constexpr int kMaxGroups = 255;
constexpr Unit kMaxCount = 255;
constexpr std::string_view kMetacharacters = "^$.[()|?+*\\{@";
constexpr std::string_view kQuantifiers = "*+?{";

constexpr SyntaxError kTooManyGroups = {REXP_ERROR_TOO_MANY_GROUPS,
                                        "Too many () in regular expression"};
constexpr SyntaxError kUnmatchedParenthesis = {REXP_ERROR_UNMATCHED_PARENTHESIS, "unmatched ()"};
constexpr SyntaxError kNothingToRepeat = {REXP_ERROR_NOTHING_TO_REPEAT, "?+* follows nothing"};
constexpr SyntaxError kBadRange = {REXP_ERROR_BAD_RANGE, "invalid [] range"};
constexpr SyntaxError kUnclosedClass = {REXP_ERROR_UNCLOSED_CLASS, "unmatched []"};
constexpr SyntaxError kBadEscape = {REXP_ERROR_BAD_EXPRESSION, "bad UTF8 character after \\"};
constexpr SyntaxError kNestedQuantifier = {REXP_ERROR_NESTED_QUANTIFIER, "nested *?+{"};
constexpr SyntaxError kTrailingBackslash = {REXP_ERROR_BAD_EXPRESSION, "trailing \\", true};
constexpr SyntaxError kEmptyOperand = {REXP_ERROR_BAD_EXPRESSION, "*+ operand could be empty",
                                       true};
constexpr SyntaxError kBadQuantifier = {REXP_ERROR_BAD_EXPRESSION, "Invalid quantifier", true};
constexpr SyntaxError kReservedCharacter = {REXP_ERROR_BAD_EXPRESSION, "internal disaster", true};

// An emitted part of the pattern.
struct Piece {
  std::size_t node;
  bool has_width = false;  // It cannot match the empty text.
  bool simple = false;     // It is one node that takes exactly one character.
  bool starts_with_repetition = false;
};

Piece OneCharacter(std::size_t node) { return {.node = node, .has_width = true, .simple = true}; }

class Parser {
 public:
  explicit Parser(std::string_view pattern) : m_rest(pattern) {}

  ParsedPattern Run() {
    const Piece whole = Alternatives(Op::End);
    if (!m_rest.empty()) throw kUnmatchedParenthesis;
    return {m_out.TakeUnits(), m_groups + 1, whole.starts_with_repetition};
  }

 private:
  bool AtOneOf(std::string_view set) const {
    return !m_rest.empty() && set.find(m_rest.front()) != std::string_view::npos;
  }
  bool AtDigit() const { return !m_rest.empty() && Unicode::IsAsciiDigit(m_rest.front()); }

  bool Take(char wanted) {
    if (!m_rest.starts_with(wanted)) return false;
    m_rest.remove_prefix(1);
    return true;
  }

  Piece Group() {
    if (m_groups == kMaxGroups) throw kTooManyGroups;
    // Taken before the inside is parsed, so groups count by their opening parenthesis: in ((a)b)
    // the outer is 1, the inner 2. Close needs this copy, as inner groups raise m_groups.
    const auto number = static_cast<Unit>(++m_groups);
    const std::size_t open = m_out.EmitNode(Op::Open);
    m_out.EmitUnit(number);
    Piece group = Alternatives(Op::Close);
    m_out.EmitUnit(number);
    if (!Take(')')) throw kUnmatchedParenthesis;
    m_out.Chain(open, group.node);
    group.node = open;
    return group;
  }

  // The branches, and last a node `ending` at which each of them continues.
  Piece Alternatives(Op ending) {
    Piece all = Branch();
    std::vector<std::size_t> branches = {all.node};
    while (Take('|')) {
      const Piece branch = Branch();
      m_out.Chain(branches.back(), branch.node);
      branches.push_back(branch.node);
      all.has_width &= branch.has_width;
      all.starts_with_repetition |= branch.starts_with_repetition;
    }
    const std::size_t end = m_out.EmitNode(ending);
    m_out.Chain(branches.back(), end);
    for (const std::size_t branch : branches) m_out.ChainOperand(branch, end);
    return all;
  }

  Piece Branch() {
    Piece branch = {m_out.EmitNode(Op::Branch)};
    // The magic value lies at index 0, so no node does, and 0 can mean that there is no piece yet.
    std::size_t previous = 0;
    while (!m_rest.empty() && !AtOneOf("|)")) {
      const Piece piece = QuantifiedAtom();
      branch.has_width |= piece.has_width;
      if (previous == 0) {
        branch.starts_with_repetition = piece.starts_with_repetition;
      } else {
        // Linked only now, since a quantifier may have inserted a node at the piece's index and no
        // distance may span such an insertion.
        m_out.Chain(previous, piece.node);
      }
      previous = piece.node;
    }
    // The operand of a Branch is the node stored after it, so an empty alternative, as in (a|),
    // needs a node of its own.
    if (previous == 0) m_out.EmitNode(Op::Nothing);
    return branch;
  }

  Piece QuantifiedAtom() {
    const Piece atom = Atom();
    if (!AtOneOf(kQuantifiers)) return atom;
    // A loop round an operand that takes nothing could go on without advancing, as in (a*)*. A
    // count or ? limits itself and is let through.
    if (!atom.has_width && AtOneOf("*+")) throw kEmptyOperand;

    const char32_t quantifier = Unicode::TakeFirst(m_rest);
    if (quantifier == '*') RepeatAnyNumber(atom);
    if (quantifier == '+') RepeatAtLeastOnce(atom);
    if (quantifier == '?') MakeOptional(atom.node);
    if (quantifier == '{') RepeatWithin(atom.node, ReadBounds());
    if (AtOneOf(kQuantifiers)) throw kNestedQuantifier;
    return {.node = atom.node,
            .has_width = quantifier == '+',
            .starts_with_repetition = quantifier != '+'};
  }

  // The inserted Branch takes over the atom's index, and the atom moves up to be its operand. The
  // atom runs into Back, which returns to the Branch, and the empty alternative leaves the loop:
  // (ab)* is stored as Branch, the group, Back, Branch, Nothing.
  void RepeatAnyNumber(const Piece& atom) {
    if (atom.simple) return m_out.Insert(Op::Star, atom.node);
    m_out.Insert(Op::Branch, atom.node);
    const std::size_t back = m_out.EmitNode(Op::Back);
    m_out.ChainOperand(atom.node, back);
    m_out.Chain(back, atom.node);
    AddEmptyAlternative(atom.node);
  }

  void RepeatAtLeastOnce(const Piece& atom) {
    if (atom.simple) return m_out.Insert(Op::Plus, atom.node);
    // The choice comes after the atom, which so runs once in any case. Back must be emitted right
    // behind this Branch to be its operand: (ab)+ is stored as the group, Branch, Back, Branch,
    // Nothing.
    const std::size_t again = m_out.EmitNode(Op::Branch);
    m_out.Chain(atom.node, again);
    m_out.Chain(m_out.EmitNode(Op::Back), atom.node);
    AddEmptyAlternative(again);
  }

  void MakeOptional(std::size_t node) {
    m_out.Insert(Op::Branch, node);
    m_out.ChainOperand(node, AddEmptyAlternative(node));
  }

  void RepeatWithin(std::size_t node, Bounds bounds) {
    m_out.Chain(node, m_out.EmitNode(Op::MatchN));
    m_out.EmitUnit(bounds.minimum);
    m_out.EmitUnit(bounds.maximum);
    m_out.Chain(m_out.EmitNode(Op::Back), node);
    // The atom comes before its MatchN, so zero passes need a way round both. Distances are
    // relative, so the links inside the loop stay right when the inserted Branch moves it up.
    if (bounds.minimum == 0) MakeOptional(node);
  }

  // Answers the node at which the pattern goes on.
  std::size_t AddEmptyAlternative(std::size_t branch) {
    m_out.Chain(branch, m_out.EmitNode(Op::Branch));
    const std::size_t nothing = m_out.EmitNode(Op::Nothing);
    m_out.Chain(branch, nothing);
    return nothing;
  }

  Bounds ReadBounds() {
    // {2} gives 2 and 2, {2,} gives 2 and kMaxCount, {,3} gives 0 and 3; {} and {,} fail in
    // ReadCount.
    Bounds bounds = {0, kMaxCount};
    if (Take(',')) {
      bounds.maximum = ReadCount();
    } else {
      bounds.minimum = ReadCount();
      if (!Take(',')) {
        bounds.maximum = bounds.minimum;
      } else if (AtDigit()) {
        bounds.maximum = ReadCount();
      }
    }
    if (!Take('}') || bounds.maximum < bounds.minimum) throw kBadQuantifier;
    return bounds;
  }

  Unit ReadCount() {
    if (!AtDigit()) throw kBadQuantifier;
    char32_t count = 0;
    while (AtDigit()) {
      count = count * 10 + (Unicode::TakeFirst(m_rest) - '0');
      // Tested after each digit, so count never exceeds 2559 and cannot overflow, however long the
      // number is.
      if (count > kMaxCount) throw kBadQuantifier;
    }
    return static_cast<Unit>(count);
  }

  Piece Atom() {
    if (Take('^')) return {m_out.EmitNode(Op::Bol)};
    if (Take('$')) return {m_out.EmitNode(Op::Eol)};
    if (Take('.')) return OneCharacter(m_out.EmitNode(Op::Any));
    if (Take('(')) return Group();
    if (Take('[')) return Class();
    if (Take('\\')) return Escape();
    if (AtOneOf(kQuantifiers)) throw kNothingToRepeat;
    // Only @ gets this far: Branch stops at | and ), and the lines above deal with the others.
    // Written as \@ it is a literal.
    if (AtOneOf(kMetacharacters)) throw kReservedCharacter;
    return LiteralRun();
  }

  Piece Escape() {
    if (m_rest.empty()) throw kTrailingBackslash;
    const Unicode::Char escaped = Unicode::First(m_rest);
    if (Unicode::IsBadByte(escaped.code)) throw kBadEscape;
    return Literal(escaped.bytes);
  }

  Piece LiteralRun() {
    // In abc* the run ends at size 3 and gives back one character, so ab becomes one literal. The
    // next call finds c alone, where last equals size, and that is what the Star repeats.
    std::size_t size = std::min(m_rest.find_first_of(kMetacharacters), m_rest.size());
    if (size < m_rest.size() && kQuantifiers.find(m_rest[size]) != std::string_view::npos) {
      // The quantifier is for the last character alone, which so becomes an atom of its own.
      const std::size_t last = Unicode::Last(m_rest.substr(0, size)).bytes;
      if (last < size) size -= last;
    }
    return Literal(size);
  }

  Piece Literal(std::size_t bytes) {
    std::string_view literal = m_rest.substr(0, bytes);
    m_rest.remove_prefix(bytes);
    const Piece piece = {.node = m_out.EmitNode(Op::Exactly),
                         .has_width = true,
                         .simple = Unicode::First(literal).bytes == bytes};
    while (!literal.empty()) m_out.EmitCharacter(Unicode::TakeFirst(literal));
    m_out.EmitUnit(0);
    return piece;
  }

  Piece Class() {
    const std::size_t node = m_out.EmitNode(Take('^') ? Op::AnyBut : Op::AnyOf);
    // These are members in first place, but begin no range.
    if (AtOneOf("]-")) m_out.EmitCharacter(Unicode::TakeFirst(m_rest));

    char32_t last_single = 0;
    while (!Take(']')) {
      if (!Take('-')) {
        last_single = ClassMember();
        m_out.EmitCharacter(last_single);
      } else if (m_rest.empty() || AtOneOf("]")) {
        // A hyphen before the closing bracket is a plain member. At the end of the pattern it is
        // emitted too, and ClassMember then reports the unclosed class.
        m_out.EmitCharacter('-');
      } else {
        EmitRestOfRange(last_single, ClassMember());
      }
    }
    m_out.EmitUnit(0);
    return OneCharacter(node);
  }

  char32_t ClassMember() {
    Take('\\');
    if (m_rest.empty()) throw kUnclosedClass;
    return Unicode::TakeFirst(m_rest);
  }

  void EmitRestOfRange(char32_t first, char32_t last) {
    if (first == 0 || last < first) throw kBadRange;
    // Class has already emitted the first character, so a-c adds b and c here. A range may hold
    // more codes than a program can, so a full emitter ends the loop.
    for (char32_t code = first + 1; code <= last && !m_out.IsFull(); ++code) {
      // Stored as it is, a high surrogate would make TakeCharacter read the next member as its
      // second half.
      m_out.EmitCharacter(code >= kHighSurrogates && code < kSurrogatesEnd ? kNoCharacter : code);
    }
  }

  std::string_view m_rest;
  // Node indices held by callers stay valid across Insert, because it happens only at the atom
  // just parsed and theirs lie before that.
  Emitter m_out;
  int m_groups = 0;
};

}  // namespace

ParsedPattern Parse(std::string_view pattern) { return Parser(pattern).Run(); }

}  // namespace Zanth::Rexp
