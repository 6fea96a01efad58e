#include <memory>
#include <utility>

#include "korv/error.h"
#include "korv/storage.h"
#include "qelutils/core/rexp.h"
#include "text/rexp_parser.h"
#include "text/rexp_tables.h"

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

  explicit BlockWriter(std::size_t size)
      : m_free(static_cast<std::byte*>(SM_alloc_persistent(size))) {}

  template <class T>
  T* AddZeroed(std::size_t count) {
    T* const items = Take<T>(count);
    std::uninitialized_value_construct_n(items, count);
    return items;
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

REXP_compiled_pattern_s* Store(const ParsedPattern& parsed) {
  const TableDraft draft(parsed.program);
  const auto groups = static_cast<std::size_t>(parsed.groups);
  BlockWriter block(BlockWriter::Room<REXP_compiled_pattern_s>(1) +
                    2 * BlockWriter::Room<const char*>(groups) + BlockWriter::Room(parsed.program) +
                    BlockWriter::Room<REXP_tables_s>(1) + BlockWriter::Room(draft.classes) +
                    BlockWriter::Room(draft.ranges) + BlockWriter::Room(draft.class_of_node));

  auto* const pattern = block.AddZeroed<REXP_compiled_pattern_s>(1);
  pattern->starts = block.AddZeroed<const char*>(groups);
  pattern->ends = block.AddZeroed<const char*>(groups);
  pattern->groups = parsed.groups;
  pattern->program = block.AddCopy(parsed.program);

  auto* const tables = block.AddZeroed<REXP_tables_s>(1);
  tables->stops = draft.stops;
  tables->classes = block.AddCopy(draft.classes);
  tables->ranges = block.AddCopy(draft.ranges);
  tables->class_of_node = block.AddCopy(draft.class_of_node);
  pattern->tables = tables;
  return pattern;
}

void NoteLongestLiteral(REXP_compiled_pattern_s& pattern, const Unit* first) {
  for (const Unit* node = first; node != nullptr; node = NextOf(node)) {
    if (OpOf(node) != Op::Exactly) continue;
    int length = 0;
    for (const Unit* rest = OperandOf(node); TakeCharacter(rest) != 0;) ++length;
    if (length >= pattern.required_length) {
      pattern.required_literal = OperandOf(node);
      pattern.required_length = length;
    }
  }
}

// Notes what lets a search skip hopeless attempts. Looking for a required literal first pays only
// when attempts are dear, as they are when the pattern starts with a repetition.
void NoteStartFacts(REXP_compiled_pattern_s& pattern, bool starts_with_repetition) {
  const Unit* const branch = pattern.program + kFirstNode;
  if (NextBranchOf(branch) != nullptr) return;

  const Unit* const first = OperandOf(branch);
  if (OpOf(first) == Op::Exactly && FirstCharacter(OperandOf(first)) < kFirstWideCode) {
    pattern.start_character = *OperandOf(first);
  }
  pattern.anchored = OpOf(first) == Op::Bol;
  if (starts_with_repetition) NoteLongestLiteral(pattern, first);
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
    ERROR_raise(KORV_HERE, REXP_ERROR_BAD_EXPRESSION, "Null pattern given to REXP_compile");
  }
  ParsedPattern parsed;
  try {
    parsed = Parse(pattern);
  } catch (const SyntaxError& error) {
    if (quiet && !error.raised_when_quiet) return nullptr;
    ERROR_raise(KORV_HERE, error.code, "%s", error.message);
  }
  if (parsed.program.size() >= kUnitLimit) {
    if (quiet) return nullptr;
    ERROR_raise(KORV_HERE, REXP_ERROR_BAD_EXPRESSION, "regexp %s too big", pattern);
  }
  REXP_compiled_pattern_s* const compiled = Store(parsed);
  NoteStartFacts(*compiled, parsed.starts_with_repetition);
  return compiled;
}

void REXP_destroy(REXP_compiled_pattern_s* pattern) { SM_free(pattern); }
