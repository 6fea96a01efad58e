#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "korv/error.h"
#include "korv/storage.h"
#include "qelutils/core/rexp.h"
#include "text/rexp_parser.h"
#include "text/rexp_tables.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "rexp";

namespace Zanth::Rexp {
namespace {

constexpr ERROR_table_s kErrorTexts[] = {
    {REXP_ERROR_BAD_EXPRESSION, "A bad regular expression was given to REXP to be compiled."},
    {REXP_ERROR_TOO_MANY_GROUPS, "A maximum of 10 matches may substituted."},
    {REXP_ERROR_NESTED_QUANTIFIER, "A multiple modifier was followed by another, E.G. a+*."},
    {REXP_ERROR_BAD_RANGE, "An invalid class range was specified, E.G. [0-Z]."},
    {REXP_ERROR_UNCLOSED_CLASS,
     "The closing class marker was not found in the regular expression."},
    {REXP_ERROR_NOTHING_TO_REPEAT, "A multiple modifier was given before anything else."},
    {REXP_ERROR_BAD_ARGUMENT, "The expression given is invalid."},
    {REXP_ERROR_BAD_SUBJECT, "A bad match string was found."},
    {REXP_ERROR_UNMATCHED_PARENTHESIS, "The closing parenthesis of a substitution was not found."},
    {0, nullptr},
};

// Lays arrays out one after another in a block, each aligned for any of the types used here.
class BlockWriter {
 public:
  template <class T>
  static std::size_t Room(std::size_t count) {
    static_assert(alignof(T) <= kAlignment);
    return (count * sizeof(T) + kAlignment - 1) / kAlignment * kAlignment;
  }
  template <class T>
  static std::size_t Room(const std::vector<T>& items) {
    return Room<T>(items.size());
  }
  static std::size_t Room(const std::string& text) {
    return text.empty() ? 0 : Room<char>(text.size() + 1);
  }

  explicit BlockWriter(std::size_t size)
      : m_free(static_cast<std::byte*>(SM_alloc_persistent(size))) {}

  template <class T>
  T* AddZeroed(std::size_t count) {
    T* const items = Take<T>(count);
    std::uninitialized_value_construct_n(items, count);
    return items;
  }

  /// Copies a text with its terminator; null for an empty one.
  const char* AddText(const std::string& text) {
    if (text.empty()) return nullptr;
    char* const bytes = Take<char>(text.size() + 1);
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    return bytes;
  }

  template <class T>
  T* AddCopy(const std::vector<T>& source) {
    T* const items = Take<T>(source.size());
    std::uninitialized_copy(source.begin(), source.end(), items);
    return items;
  }

 private:
  static constexpr std::size_t kAlignment = alignof(void*);

  template <class T>
  T* Take(std::size_t count) {
    return reinterpret_cast<T*>(std::exchange(m_free, m_free + Room<T>(count)));
  }

  std::byte* m_free;
};

int LiteralLength(const Unit* literal) {
  int length = 0;
  while (TakeCharacter(literal) != 0) ++length;
  return length;
}

struct LiteralFound {
  const Unit* operand = nullptr;
  int length = 0;
};

// The longest literal among the nodes on the way from `first` along their next links (of equal
// ones the later): each of them is passed by every match that begins with `first`.
LiteralFound LongestLiteral(const Unit* first) {
  LiteralFound longest;
  for (const Unit* node = first; node != nullptr; node = NextOf(node)) {
    if (OpOf(node) != Op::Exactly) continue;
    const int length = LiteralLength(OperandOf(node));
    if (length >= longest.length) longest = {OperandOf(node), length};
  }
  return longest;
}

// The UTF-8 text of a literal; empty when one of its characters stands for an invalid byte, which
// may be part of a valid character in a subject.
std::string SearchableText(const Unit* literal) {
  std::string text;
  for (const Unit* rest = literal; *rest != 0;) {
    const char32_t code = TakeCharacter(rest);
    if (code >= kHighSurrogates && code < kSurrogatesEnd) return {};
    Unicode::Append(text, code);
  }
  return text;
}

// Alternatives nested deeper than this are not measured: the search then tries every place.
constexpr int kDeepestMeasure = 16;

// The characters taken by the nodes from `from` up to `to` along their next links. Unbounded when
// a repetition or a count lies on the way, or when the way does not reach `to`.
Width WidthBetween(const Unit* from, const Unit* to, int depth = 0) {
  Width width{.bounded = depth <= kDeepestMeasure};
  for (const Unit* node = from; width.bounded && node != to;) {
    if (node == nullptr) return {};
    switch (OpOf(node)) {
      case Op::Bol:
      case Op::Eol:
      case Op::Nothing:
      case Op::Open:
      case Op::Close:
        break;
      case Op::Any:
      case Op::AnyOf:
      case Op::AnyBut:
        ++width.least;
        ++width.most;
        break;
      case Op::Exactly: {
        const auto length = static_cast<std::uint32_t>(LiteralLength(OperandOf(node)));
        width.least += length;
        width.most += length;
        break;
      }
      case Op::Branch: {
        // Every alternative of the chain goes on where the chain does.
        const Unit* last = node;
        while (const Unit* other = NextBranchOf(last)) last = other;
        const Unit* const join = NextOf(last);
        Width all{.least = UINT32_MAX, .bounded = true};
        for (const Unit* branch = node; branch != nullptr; branch = NextBranchOf(branch)) {
          const Width one = WidthBetween(OperandOf(branch), join, depth + 1);
          if (!one.bounded) return {};
          all.least = std::min(all.least, one.least);
          all.most = std::max(all.most, one.most);
        }
        width.least += all.least;
        width.most += all.most;
        node = join;
        continue;
      }
      default:
        return {};
    }
    node = NextOf(node);
  }
  return width;
}

SearchFacts FindSearchFacts(const std::vector<Unit>& program) {
  SearchFacts facts;
  const Unit* const branch = &program[kFirstNode];
  if (NextBranchOf(branch) != nullptr) return facts;
  const Unit* const first = OperandOf(branch);
  const LiteralFound must = LongestLiteral(first);
  if (must.operand == nullptr) return facts;
  facts.must_index = static_cast<std::size_t>(must.operand - program.data());
  facts.must_text = SearchableText(must.operand);
  facts.before_must = WidthBetween(first, must.operand - kNodeUnits);

  const bool anchored = OpOf(first) == Op::Bol;
  const Unit* const lead = anchored ? NextOf(first) : first;
  if (lead == nullptr || OpOf(lead) != Op::Exactly) return facts;
  if (!anchored) facts.lead_text = SearchableText(OperandOf(lead));
  facts.must_leads = OperandOf(lead) == must.operand;
  return facts;
}

REXP_compiled_pattern_s* Store(const ParsedPattern& parsed) {
  const TableDraft draft(parsed.program);
  const SearchFacts facts = FindSearchFacts(parsed.program);
  const auto groups = static_cast<std::size_t>(parsed.groups);
  BlockWriter block(BlockWriter::Room<REXP_compiled_pattern_s>(1) +
                    2 * BlockWriter::Room<const char*>(groups) + BlockWriter::Room(parsed.program) +
                    BlockWriter::Room<REXP_tables_s>(1) + BlockWriter::Room(draft.classes) +
                    BlockWriter::Room(draft.ranges) + BlockWriter::Room(draft.class_of_node) +
                    BlockWriter::Room(draft.keeps_whole_run) + BlockWriter::Room(facts.must_text) +
                    BlockWriter::Room(facts.lead_text) + BlockWriter::Room<Frame>(kKeptFrames));

  auto* const pattern = block.AddZeroed<REXP_compiled_pattern_s>(1);
  pattern->starts = block.AddZeroed<const char*>(groups);
  pattern->ends = block.AddZeroed<const char*>(groups);
  pattern->groups = parsed.groups;
  // The matcher's tables come just before the program, where it finds them (TablesOf).
  auto* const tables = block.AddZeroed<REXP_tables_s>(1);
  pattern->program = block.AddCopy(parsed.program);

  tables->stops = draft.stops;
  tables->classes = block.AddCopy(draft.classes);
  tables->ranges = block.AddCopy(draft.ranges);
  tables->class_of_node = block.AddCopy(draft.class_of_node);
  tables->keeps_whole_run = block.AddCopy(draft.keeps_whole_run);
  tables->repetitions_end = static_cast<std::uint32_t>(draft.keeps_whole_run.size());
  if (facts.must_index != 0) tables->must_literal = pattern->program + facts.must_index;
  tables->must_text = block.AddText(facts.must_text);
  tables->before_must = facts.before_must;
  tables->lead_text = block.AddText(facts.lead_text);
  tables->must_leads = facts.must_leads;
  tables->frames = block.AddZeroed<Frame>(kKeptFrames);
  return pattern;
}

// Notes what lets a search skip hopeless attempts, as the record promises it.
void NoteStartFacts(REXP_compiled_pattern_s& pattern, bool starts_with_repetition) {
  const Unit* const branch = pattern.program + kFirstNode;
  if (NextBranchOf(branch) != nullptr) return;

  const Unit* const first = OperandOf(branch);
  if (OpOf(first) == Op::Exactly && FirstCharacter(OperandOf(first)) < kFirstWideCode) {
    pattern.start_character = *OperandOf(first);
  }
  pattern.anchored = OpOf(first) == Op::Bol;
  if (starts_with_repetition) {
    const LiteralFound longest = LongestLiteral(first);
    pattern.required_literal = longest.operand;
    pattern.required_length = longest.length;
  }
}

}  // namespace
}  // namespace Zanth::Rexp

using namespace Zanth::Rexp;

void REXP_init_module() {
  ERROR_register_decoder_fn(REXP_ERROR_BASE, Zanth::Error::kModuleCodeCount, ERROR_decode_in_table,
                            kErrorTexts);
}

REXP_compiled_pattern_s* REXP_compile(const char* pattern, bool quiet) {
  if (pattern == nullptr) {
    if (quiet) return nullptr;
    ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_EXPRESSION,
                "Null pattern given to REXP_compile");
  }
  ParsedPattern parsed;
  try {
    parsed = Parse(pattern);
  } catch (const SyntaxError& error) {
    if (quiet && !error.raised_when_quiet) return nullptr;
    ERROR_raise(kSourceName, __LINE__, error.code, "%s", error.message);
  }
  if (parsed.program.size() >= kUnitLimit) {
    if (quiet) return nullptr;
    ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_EXPRESSION, "regexp %s too big", pattern);
  }
  REXP_compiled_pattern_s* const compiled = Store(parsed);
  NoteStartFacts(*compiled, parsed.starts_with_repetition);
  return compiled;
}

void REXP_destroy(REXP_compiled_pattern_s* pattern) { SM_free(pattern); }
