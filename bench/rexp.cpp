/*
 * Races the matcher behind REXP_compile and REXP_match against RE2 and against PCRE2 with and
 * without its JIT, on generated log lines. Each side is a type that compiles in its constructor
 * and offers the same Groups and Search, so SearchLines can run any of them and collect its
 * matches in one flat vector of ints. Race times such a run, then compares the vector with another
 * side's, which Expected computes once and keeps. The constants at the end register the rows
 * during start-up.
 */
#include "qelutils/core/rexp.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bench.h"

namespace {

constexpr std::size_t kLineCount = 100'000;
// Bounds for the words drawn per line, the upper one excluded: 50 + random() % 40 asks for 50 to
// 89 characters. Planted words, the item prefix and the ending come on top.
constexpr std::size_t kShortestLine = 50;
constexpr std::size_t kLongestLine = 90;

/// What the lines are made of besides the planted matches.
enum class Text { kNearWords, kRandomLetters };

constexpr std::string_view kWords[] = {
    "the",     "pass",     "of",      "feed",    "spindle",  "needs",     "need",   "nee",
    "error",   "warnings", "fatal",   "errors:", "warning",  "Tool",      "A",      "b7",
    "Setup",   "done",     "item",    "in",      "surface",  "GOTO/12.5", "cut",    "passes",
    "Noon",    "mm",       "rapid",   "fe",      "Error: 5", "doneness",  "item 7", "x86",
    "fatal:1", "Zeta",     "contour", "nedle"};

/// A word of `text`: one that comes close to matching a pattern, or one to eight random small
/// letters, which a search passes over at once.
std::string Word(Text text, std::mt19937_64& random) {
  if (text == Text::kNearWords) return std::string(kWords[random() % std::size(kWords)]);
  constexpr std::size_t kLongestWord = 8;
  std::string word(1 + random() % kLongestWord, ' ');
  for (char& letter : word) letter = static_cast<char>('a' + random() % 26);
  return word;
}

// Log lines of words. About one line in eight has a word that the first three patterns match; one
// in eight is an item that is done.
const std::vector<std::string>& Lines(Text text) {
  static std::map<Text, std::vector<std::string>> made;
  // Makes 100,000 empty strings only when `text` is new. References handed out stay valid when the
  // other text is added, since a std::map doesn't move its elements.
  auto [at, added] = made.try_emplace(text, kLineCount);
  if (!added) return at->second;
  constexpr std::string_view kMatched[] = {"needle", "Part42", "error: disk", "warning: low",
                                           "fatal: halt"};
  constexpr std::uint64_t kOneIn = 8;
  // The fixed seed, with % in place of a library distribution, gives the same lines in every
  // process.
  std::mt19937_64 random(26);
  for (std::string& line : at->second) {
    const bool item = random() % 4 == 0;
    std::vector<std::string> words;
    const std::size_t length = kShortestLine + random() % (kLongestLine - kShortestLine);
    // Counts a space after each word. The length is at least 50, so at least one word is drawn,
    // which the % words.size() and the pop_back below rely on.
    for (std::size_t size = 0; size < length; size += words.back().size() + 1) {
      words.push_back(Word(text, random));
    }
    for (std::size_t kind = 0; kind < 3; ++kind) {
      if (random() % kOneIn != 0) continue;
      // Kinds 0 and 1 plant "needle" and "Part42"; kind 2 picks one of the last three entries, so
      // a draw of 1 gives entry 3, "warning: low".
      const std::size_t word = kind < 2 ? kind : 2 + random() % 3;
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(random() % words.size()),
                   std::string(kMatched[word]));
    }
    if (item) line = "item " + std::to_string(random() % 1000) + ' ';
    for (const std::string& word : words) (line += word) += ' ';
    line.pop_back();
    // One line in four is an item and one in two gets this ending, hence one in eight with both.
    if (random() % 2 == 0) line += " done";
  }
  return at->second;
}

// Per line, 0 for a miss; for a match the number of groups, then the first and last offset of each
// (-1 for a group that took no part).
using Found = std::vector<int>;
// No offset is negative, so an unset group can't be taken for an empty one at offset 0.
constexpr int kUnset = -1;

constexpr std::array kPatterns = {"needle", "[A-Z][a-z]*[0-9][0-9]*",
                                  "(error|warning|fatal): ([a-z]+)", "^item [0-9]+ .*done$"};
// Indices into kPatterns, so both must keep the same order.
enum PatternIndex : std::size_t { kNeedle, kCapitalised, kAlternation, kAnchored };

// Each side fills `found` in the timed loop, much as a caller would read the groups.
struct Ours {
  explicit Ours(const char* text) : pattern(REXP_compile(text, false)) {}
  ~Ours() { REXP_destroy(pattern); }
  // A copy would destroy the same pattern a second time.
  Ours(const Ours&) = delete;
  Ours& operator=(const Ours&) = delete;

  // The vectors of two sides agree only if this counts the whole match as a group, as the peers do
  // by adding 1.
  int Groups() const { return pattern->groups; }
  void Search(const std::string& line, Found& found) {
    const bool matched = REXP_match(pattern, line.c_str()) == 1;
    found.push_back(matched ? Groups() : 0);
    if (!matched) return;
    // The pattern itself holds the groups of its last match, as pointers into the line, so they
    // are turned into offsets before the next search.
    for (int i = 0; i < pattern->groups; ++i) {
      const bool set = pattern->starts[i] != nullptr;
      found.push_back(set ? static_cast<int>(pattern->starts[i] - line.c_str()) : kUnset);
      found.push_back(set ? static_cast<int>(pattern->ends[i] - line.c_str()) : kUnset);
    }
  }

  REXP_compiled_pattern_s* pattern;
};

// The peers read bytes, as in the C locale.
struct Re2 {
  // For a pattern that RE2 rejects the group count is -1, so `groups` is just empty until Require
  // throws.
  explicit Re2(const char* text)
      : pattern(text, Options()), groups(pattern.NumberOfCapturingGroups() + 1) {
    bench::Require(pattern.ok(), "RE2 compiles the pattern");
  }

  static RE2::Options Options() {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    return options;
  }

  int Groups() const { return static_cast<int>(groups.size()); }
  void Search(const std::string& line, Found& found) {
    const bool matched =
        pattern.Match(line, 0, line.size(), RE2::UNANCHORED, groups.data(), Groups());
    found.push_back(matched ? Groups() : 0);
    if (!matched) return;
    for (const re2::StringPiece group : groups) {
      // A group that took no part has null data, while one that matched the empty string still
      // points into the line.
      const bool set = group.data() != nullptr;
      found.push_back(set ? static_cast<int>(group.data() - line.data()) : kUnset);
      found.push_back(set ? static_cast<int>(group.data() + group.size() - line.data()) : kUnset);
    }
  }

  // Must stay declared before `groups`, whose size is taken from the compiled pattern: members are
  // built in order of declaration.
  RE2 pattern;
  std::vector<re2::StringPiece> groups;
};

// One type for both PCRE2 rows: kJit decides whether the pattern is also compiled to machine code
// and which match call runs it.
template <bool kJit>
struct Pcre2 {
  explicit Pcre2(const char* text) {
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    // By default PCRE2 lets $ match before a final newline too; PCRE2_DOLLAR_ENDONLY keeps it to
    // the very end, as RE2 does.
    pattern = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text), PCRE2_ZERO_TERMINATED,
                            PCRE2_DOLLAR_ENDONLY, &error, &error_offset, nullptr);
    bench::Require(pattern != nullptr, "PCRE2 compiles the pattern");
    if (kJit)
      bench::Require(pcre2_jit_compile(pattern, PCRE2_JIT_COMPLETE) == 0, "the JIT compiles");
    result = pcre2_match_data_create_from_pattern(pattern, nullptr);
    std::uint32_t captures = 0;
    // The capture count leaves out the whole match, hence the 1 added below.
    pcre2_pattern_info(pattern, PCRE2_INFO_CAPTURECOUNT, &captures);
    groups = static_cast<int>(captures) + 1;
  }
  ~Pcre2() {
    pcre2_match_data_free(result);
    pcre2_code_free(pattern);
  }
  Pcre2(const Pcre2&) = delete;
  Pcre2& operator=(const Pcre2&) = delete;

  int Groups() const { return groups; }
  void Search(const std::string& line, Found& found) {
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(line.c_str());
    const int set_groups =
        kJit ? pcre2_jit_match(pattern, subject, line.size(), 0, 0, result, nullptr)
             : pcre2_match(pattern, subject, line.size(), 0, 0, result, nullptr);
    // The match calls return one more than the highest group set, or a negative number for no
    // match or an error; both of the latter are recorded as a miss.
    found.push_back(set_groups > 0 ? groups : 0);
    if (set_groups <= 0) return;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(result);
    for (int i = 0; i < groups; ++i) {
      // Groups past the highest one set are unset without a look at their offsets: with 3 groups
      // and a result of 2, group 2 is. An earlier group that took no part has PCRE2_UNSET.
      const bool set = i < set_groups && offsets[2 * i] != PCRE2_UNSET;
      found.push_back(set ? static_cast<int>(offsets[2 * i]) : kUnset);
      found.push_back(set ? static_cast<int>(offsets[2 * i + 1]) : kUnset);
    }
  }

  pcre2_code* pattern = nullptr;
  pcre2_match_data* result = nullptr;
  int groups = 0;
};

// Steps from one line's record to the next. "error: disk" found at offset 12 is stored as 3, 12,
// 23, 12, 17, 19, 23: from the 3 the index moves on by 6, and the loop's own step lands on the
// next line's count.
std::size_t MatchedLines(const Found& found) {
  std::size_t matched = 0;
  for (std::size_t at = 0; at < found.size(); ++at) {
    if (found[at] == 0) continue;
    ++matched;
    at += 2 * static_cast<std::size_t>(found[at]);
  }
  return matched;
}

template <class Side>
Found SearchLines(bench::Timer* timer, const char* pattern, Text text) {
  Side side(pattern);
  Found found;
  // Room for a match on every line, 700,000 ints for the pattern with two captures, so that no
  // push_back has to grow the vector.
  found.reserve(kLineCount * (1 + 2 * static_cast<std::size_t>(side.Groups())));
  // Appends to `found`, so it has to run exactly once for the comparison in Race to hold.
  const auto search = [&] {
    for (const std::string& line : Lines(text)) side.Search(line, found);
  };
  if (timer != nullptr) {
    timer->Measure(search);
  } else {
    search();
  }
  return found;
}

// What the other side found, once per process.
template <class Side>
const Found& Expected(PatternIndex index, Text text) {
  // Each Side has its own map, since the static belongs to the template's instance.
  static std::map<std::pair<PatternIndex, Text>, Found> found;
  auto [at, added] = found.try_emplace({index, text});
  // A null timer means that this run is not timed.
  if (added) at->second = SearchLines<Side>(nullptr, kPatterns[index], text);
  return at->second;
}

// Each side checks what it found against RE2's or, for a peer, against ours; every pattern
// matches some lines and misses others.
template <class Side, PatternIndex kIndex, Text kText>
void Race(bench::Timer& timer) {
  const Found found = SearchLines<Side>(&timer, kPatterns[kIndex], kText);
  const Found& expected =
      std::is_same_v<Side, Ours> ? Expected<Re2>(kIndex, kText) : Expected<Ours>(kIndex, kText);
  bench::Require(found == expected, "both sides find the same matches and groups");
  // Two sides that both miss every line would agree as well, so agreement alone is not enough.
  const std::size_t matched = MatchedLines(found);
  bench::Require(matched > 0 && matched < kLineCount, "the pattern both misses and matches");
}

template <PatternIndex kIndex, Text kText, class Peer>
bench::Row RowAgainst(const char* peer_name, double limit) {
  const char* lines = kText == Text::kNearWords ? "lines" : "lines of random letters";
  return bench::Row({.area = bench::Area::kTextSearchAndSolvers,
                     .name = std::string("core/first match and groups in 100,000 ") + lines + ": " +
                             kPatterns[kIndex],
                     .ours = Race<Ours, kIndex, kText>,
                     .peer_name = peer_name,
                     .peer = Race<Peer, kIndex, kText>,
                     .limit = limit});
}

// Building one of these registers three rows, as each bench::Row files its definition when
// constructed.
template <PatternIndex kIndex, Text kText>
struct PatternRows {
  const bench::Row re2 = RowAgainst<kIndex, kText, Re2>("RE2", 1.0);
  const bench::Row jit = RowAgainst<kIndex, kText, Pcre2<true>>("PCRE2 JIT", 2.0);
  const bench::Row interpreted = RowAgainst<kIndex, kText, Pcre2<false>>("PCRE2, no JIT", 1.0);
};

/// The rows of every pattern over lines of `kText`.
template <Text kText>
struct TextRows {
  const PatternRows<kNeedle, kText> needle;
  const PatternRows<kCapitalised, kText> capitalised;
  const PatternRows<kAlternation, kText> alternation;
  const PatternRows<kAnchored, kText> anchored;
};

// Two texts, four patterns and three peers make 24 rows.
const TextRows<Text::kNearWords> kOnNearWords;
const TextRows<Text::kRandomLetters> kOnRandomLetters;

}  // namespace
