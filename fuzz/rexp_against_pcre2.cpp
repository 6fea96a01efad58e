// The match and every group, against PCRE2, on generated patterns of the syntax that both share.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "fuzz.h"
#include "korv/memory.h"
#include "qelutils/core/rexp.h"
#include "support/errors.h"

namespace {

// Piece opens a group only below this depth, so groups nest at most three deep; at depth 3 a byte
// that asks for a group yields an atom instead.
constexpr int kMaxDepth = 3;
// One budget for the whole pattern: pieces, groups included, and added '|' branches all draw on
// it. It bounds the pattern however long the input is.
constexpr int kMaxAtoms = 10;
constexpr int kMaxSubject = 9;
// Both engines backtrack, and on some nestings of repetition take time exponential in the length
// of the subject. Where the peer needs more steps than this, the input is left out, since ours has
// no such limit and would outlast the run's timeout.
constexpr std::uint32_t kMostPeerSteps = 200'000;

constexpr const char* kCharacters[] = {"a", "b", "a",  "b",  "c", "A",
                                       "é", "É", "😀", "\n", "-", "."};
constexpr const char* kAtoms[] = {"a",     "b",      "c",    "ab",    "A",    "é",
                                  "😀",    "\\.",    ".",    "[ab]",  "[^a]", "[a-c]",
                                  "[à-ü]", "[^é😀]", "[]a]", "[b\\-]"};
// `allows_none` must be true exactly where the lowest count is zero, as the generator relies on it
// to know whether a quantified piece can match nothing.
constexpr struct {
  const char* text;
  bool allows_none;
} kQuantifiers[] = {{"*", true},      {"+", false},   {"?", true},     {"{0}", true},
                    {"{1}", false},   {"{2}", false}, {"{0,2}", true}, {"{1,2}", false},
                    {"{2,3}", false}, {"{2,}", false}};

// A used-up input hands out zero bytes, so this then gives the first entry.
template <class T, std::size_t kCount>
const T& Pick(fuzz::Input& input, const T (&choices)[kCount]) {
  return choices[input.Byte() % kCount];
}

// Each function appends to the pattern, and answers whether what it added can match nothing.
class Generator {
 public:
  // The whole pattern is built here. For example, the bytes 1 4 1 0 3 1 0 0 1 1 give "(ab*)+": one
  // piece, a group, in it one piece, the atom "ab" with "*", no further branch, then "+" on the
  // group.
  explicit Generator(fuzz::Input& input) : m_input(input) { Alternatives(0); }
  const std::string& Pattern() const { return m_pattern; }

 private:
  bool Alternatives(int depth) {
    bool may_be_empty = Branch(depth);
    // A used-up input gives 0 here, which ends the loop.
    while (m_input.Byte() % 4 == 1 && ++m_atoms <= kMaxAtoms) {
      m_pattern += '|';
      // `|=` does not short-circuit, so the branch is written even when an earlier one can already
      // match nothing. One such branch is enough for the whole.
      may_be_empty |= Branch(depth);
    }
    return may_be_empty;
  }

  bool Branch(int depth) {
    // A branch without pieces matches nothing, and one piece that needs a character makes this
    // false for the whole branch.
    bool may_be_empty = true;
    for (int pieces = m_input.Byte() % 5; pieces > 0 && ++m_atoms <= kMaxAtoms; --pieces) {
      may_be_empty &= Piece(depth);
    }
    return may_be_empty;
  }

  bool Piece(int depth) {
    const int kind = m_input.Byte() % 8;
    if (kind == 7) {
      m_pattern += m_input.Byte() % 2 == 0 ? '^' : '$';
      return true;
    }
    if (kind >= 4 && depth < kMaxDepth) {
      m_pattern += '(';
      const bool may_be_empty = Alternatives(depth + 1);
      m_pattern += ')';
      // A group that can match nothing gets no quantifier, because the short-circuit skips
      // Quantify; repeating such a group is what the compiler refuses as an operand that could be
      // empty.
      return may_be_empty || Quantify();
    }
    const std::string_view atom = Pick(m_input, kAtoms);
    m_pattern += atom;
    // The quantifier binds to the last character only, so "ab*" still needs its "a". Quantify
    // stands first so that "ab" gets its quantifier too.
    return Quantify() && atom != "ab";
  }

  bool Quantify() {
    if (m_input.Byte() % 2 == 0) return false;
    const auto& quantifier = Pick(m_input, kQuantifiers);
    m_pattern += quantifier.text;
    return quantifier.allows_none;
  }

  fuzz::Input& m_input;
  std::string m_pattern;
  int m_atoms = 0;
};

void Compare(REXP_compiled_pattern_s& ours, const std::string& text, const std::string& subject,
             bool ignore_case) {
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  // The options bring the peer to the rules compared here: a dot matches a line feed, and a dollar
  // only the very end. The last two turn off shortcuts that would change how many steps the peer
  // needs.
  const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> peer(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.c_str()), text.size(),
                    PCRE2_UTF | PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | PCRE2_NO_START_OPTIMIZE |
                        PCRE2_NO_AUTO_POSSESS | (ignore_case ? PCRE2_CASELESS : 0),
                    &error, &error_offset, nullptr),
      pcre2_code_free);
  fuzz::Require(peer != nullptr, "the peer compiles the pattern");
  const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> result(
      pcre2_match_data_create_from_pattern(peer.get(), nullptr), pcre2_match_data_free);
  // Made on the first call and shared by all later ones.
  static pcre2_match_context* const limits = [] {
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, kMostPeerSteps);
    return context;
  }();
  const int set_groups = pcre2_match(peer.get(), reinterpret_cast<PCRE2_SPTR>(subject.c_str()),
                                     subject.size(), 0, 0, result.get(), limits);
  // Any other error, such as reaching the step limit, drops the input before our engine runs on
  // it.
  if (set_groups < 0 && set_groups != PCRE2_ERROR_NOMATCH) return;

  const int matched = (ignore_case ? REXP_match_i : REXP_match)(&ours, subject.c_str());
  const std::string about = "\"" + text + "\" on \"" + subject + "\" agrees with the peer";
  fuzz::Require(matched == (set_groups > 0), about.c_str());
  const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(result.get());
  // A positive result is one more than the highest group set, so later groups count as unset and
  // their offsets are not read. After a failed match it is negative, and ours must then have
  // cleared each group.
  for (int i = 0; i < ours.groups; ++i) {
    const bool is_set = i < set_groups && offsets[2 * i] != PCRE2_UNSET;
    fuzz::Require(ours.starts[i] == (is_set ? &subject[offsets[2 * i]] : nullptr) &&
                      ours.ends[i] == (is_set ? &subject[offsets[2 * i + 1]] : nullptr),
                  about.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  std::string subject;
  for (int left = input.Byte() % (kMaxSubject + 1); left > 0; --left) {
    subject += Pick(input, kCharacters);
  }
  const std::string text = Generator(input).Pattern();

  Zanth::Memory::SMPtr<REXP_compiled_pattern_s> pattern;
  const std::string refusal =
      test::RaisedMessage([&] { pattern.reset(REXP_compile(text.c_str(), false)); });
  // A counted atom is never known to have width.
  if (refusal == "*+ operand could be empty") return 0;
  fuzz::Require(refusal.empty(), "the pattern compiles");
  // Both runs share one compiled pattern, so groups left over from the first would show up in the
  // second.
  for (const bool ignore_case : {false, true}) Compare(*pattern, text, subject, ignore_case);
  return 0;
}
