// The keyword selector of the global search.
#include <algorithm>

#include "korv/debug.h"
#include "korv/unicode.h"
#include "qelutils/vaziver/search.h"

namespace Zanth::Vaziver::Search {
namespace {

constexpr const char* kFindBadHintsToken = "GenericSelector.FindBadHints";
// Terms of 3 or 4 characters may differ by one edit and longer ones by two. Shorter terms have to
// occur as they are.
constexpr std::size_t kShortestFuzzyTerm = 3;   // characters
constexpr std::size_t kLongestOneEditTerm = 4;  // characters

bool HasLetterOrDigit(std::string_view text) {
  while (!text.empty()) {
    if (Unicode::IsLetterOrDigit(Unicode::TakeFirst(text))) return true;
  }
  return false;
}

bool HasSpace(std::string_view text) {
  while (!text.empty()) {
    if (Unicode::IsWordSpace(Unicode::TakeFirst(text))) return true;
  }
  return false;
}

// The words between runs of white space that hold a letter or a digit. White space is what the C
// library counts as such, so the no-break spaces keep their neighbours one word.
std::vector<std::string_view> SplitIntoWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size();) {
    // The loop runs one step past the text, and the end then acts as a separator that closes the
    // last word. For "ab c" the space at 2 yields "ab", the end at 4 yields "c", and the step of 1
    // set here ends the loop.
    Unicode::Char next{0, 1};
    if (at < text.size()) next = Unicode::First(text.substr(at));
    if (at == text.size() || Unicode::IsWordSpace(next.code)) {
      const std::string_view word = text.substr(start, at - start);
      if (HasLetterOrDigit(word)) words.push_back(word);
      start = at + next.bytes;
    }
    at += next.bytes;
  }
  return words;
}

bool IsLetterOrDigitBefore(std::string_view text, std::size_t position) {
  return position > 0 && Unicode::IsLetterOrDigit(Unicode::Last(text.substr(0, position)).code);
}

bool IsLetterOrDigitAt(std::string_view text, std::size_t position) {
  return position < text.size() &&
         Unicode::IsLetterOrDigit(Unicode::First(text.substr(position)).code);
}

}  // namespace

// Quoted phrases become single terms, and the text around them is split into words. The input red
// "big car" box gives the terms red, big car and box, in one group. The views point into
// m_searchText, which must not change during the loop.
GenericSelector::GenericSelector(UString searchText) : m_searchText(searchText.trim().to_lower()) {
  std::string_view rest = m_searchText.view();
  for (std::size_t open = rest.find('"'); open != std::string_view::npos; open = rest.find('"')) {
    if (open > 0) SplitIntoSearchTerms(rest.substr(0, open));
    rest.remove_prefix(open + 1);
    const std::size_t close = rest.find('"');
    // Without a closing quote, everything up to the end is taken as one phrase, since substr
    // accepts npos as a length.
    const std::string_view phrase = rest.substr(0, close);
    if (HasLetterOrDigit(phrase)) AppendSearchTerm(UString(phrase));
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
  }
  if (!rest.empty()) SplitIntoSearchTerms(rest);

  // The static makes the registration happen once per process, before the first query of the
  // token.
  static const bool registered = (RDEBUG_register_token(kFindBadHintsToken), true);
  (void)registered;
  m_findBadHints = RDEBUG_is_on(kFindBadHintsToken) && m_searchText == "*";
}

void GenericSelector::AllowFuzzyMatching(bool allow) { m_allowFuzzyMatching = allow; }

void GenericSelector::SearchCurrentAppOnly(bool only) { m_searchCurrentAppOnly = only; }

// The group mark is used up by the term that takes it, so the following terms join that group
// until the mark is set again.
void GenericSelector::AppendSearchTerm(const UString& term) {
  m_searchTerms.emplace_back(m_nextTermStartsGroup, term);
  m_nextTermStartsGroup = false;
}

// Commas separate alternatives. For "red car, bus" the groups are red with car, then the pair "red
// car", then bus. The pair is a term of its own, so Score gives extra points when the words stand
// side by side.
void GenericSelector::SplitIntoSearchTerms(std::string_view text) {
  bool first = true;
  // The bound includes the end of the text, so a trailing comma yields one more, empty piece. That
  // piece adds no term but sets the mark, and in red, "big car" the phrase thus starts a new
  // group.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (!first) m_nextTermStartsGroup = true;
    first = false;
    const std::vector<std::string_view> words = SplitIntoWords(text.substr(start, comma - start));
    for (const std::string_view word : words) AppendSearchTerm(UString(word));
    if (words.size() >= 2) {
      m_nextTermStartsGroup = true;
      for (std::size_t i = 1; i < words.size(); ++i) {
        AppendSearchTerm(UString(words[i - 1]) + " " + UString(words[i]));
      }
    }
    start = comma + 1;
  }
}

// Judges the first occurrence only. For the term "car", the text "car" is a complete match, "red
// car" a word match and "scar" a partial one.
GenericSelector::MATCH_TYPE GenericSelector::FindFirstMatchForTerm(std::string_view text,
                                                                   std::string_view term) {
  const std::size_t position = text.find(term);
  if (position == std::string_view::npos) return NO_MATCH;
  if (position == 0 && text == term) return COMPLETE_MATCH;
  const bool inWord =
      IsLetterOrDigitBefore(text, position) || IsLetterOrDigitAt(text, position + term.size());
  return inWord ? PARTIAL_MATCH : WORD_MATCH;
}

// An occurrence inside a longer word sends the search on past it: a later occurrence may stand
// alone.
GenericSelector::MATCH_TYPE GenericSelector::FindBestMatchForTerm(std::string_view text,
                                                                  std::string_view term) {
  if (term.empty()) return NO_MATCH;  // Every term holds a letter or a digit.
  const MATCH_TYPE first = FindFirstMatchForTerm(text, term);
  if (first != PARTIAL_MATCH) return first;
  for (std::string_view rest = text;;) {
    // The find cannot fail here, because the partial match just seen means that the term occurs in
    // the rest.
    rest.remove_prefix(rest.find(term) + term.size());
    const MATCH_TYPE next = FindFirstMatchForTerm(rest, term);
    // Equality with the remainder is not equality with the whole text, so the result is at most a
    // word match. In "scar car" the first "car" is partial and the second raises the result. If
    // nothing more is found, the partial match stands.
    if (next != PARTIAL_MATCH) return next > PARTIAL_MATCH ? WORD_MATCH : PARTIAL_MATCH;
  }
}

GenericSelector::MATCH_TYPE GenericSelector::MatchTerm(std::string_view text, std::string_view term,
                                                       bool fuzzy) {
  const MATCH_TYPE best = FindBestMatchForTerm(text, term);
  // Fuzzy matching is a last resort for single words; pairs and phrases with a space must occur
  // literally.
  if (best != NO_MATCH || !fuzzy || HasSpace(term)) return best;
  const std::size_t chars = Unicode::CountChars(term);
  if (chars < kShortestFuzzyTerm) return NO_MATCH;
  const int limit = chars <= kLongestOneEditTerm ? 1 : 2;
  const char32_t initial = Unicode::First(term).code;
  for (const std::string_view word : SplitIntoWords(text)) {
    // The first characters must agree, which also spares computing the distance for most words.
    // For "house" the limit is 2, so "hose" matches at distance 1, while "mouse" is turned down
    // for its initial.
    if (Unicode::First(word).code == initial && LevenshteinDistance(word, term, limit) <= limit) {
      return FUZZY_MATCH;
    }
  }
  return NO_MATCH;
}

// Each level of recursion spends one unit of the limit, so the depth is the limit plus one at most.
int GenericSelector::LevenshteinDistance(std::string_view a, std::string_view b, int limit) {
  // Gives 0 for a limit of -1, and the caller's added 1 then lifts the result above its own limit.
  // A result above the limit therefore means only "too far" and is not the true distance. For
  // "cat" and "cut" with limit 1, the common "c" is dropped, one replacement leaves "t" against
  // "t", and the result is 1.
  if (limit < 0) return limit + 1;
  const auto common = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  a.remove_prefix(common.first - a.begin());
  b.remove_prefix(common.second - b.begin());
  if (a.empty() || b.empty()) return static_cast<int>(a.size() + b.size());
  const int deleted = LevenshteinDistance(a.substr(1), b, limit - 1);
  const int inserted = LevenshteinDistance(a, b.substr(1), limit - 1);
  const int replaced = LevenshteinDistance(a.substr(1), b.substr(1), limit - 1);
  return 1 + std::min({deleted, inserted, replaced});
}

// One fully matched group is enough. With the groups of "red car, bus", the text "red bus" fails
// at car, fails the pair and is selected by bus. Texts are expected in lower case, because the
// terms are lowered and the search is exact. Only the first text may match fuzzily.
bool GenericSelector::Select(const std::vector<UString>& texts) {
  if (texts.empty()) return false;
  bool selected = false;
  for (const auto& [startsGroup, term] : m_searchTerms) {
    if (startsGroup && selected) return true;
    // A group that has missed a term is skipped up to the start of the next one.
    if (!startsGroup && !selected) continue;
    // Within a group every term must be found: a miss clears what the group had so far.
    selected = MatchTerm(texts.front(), term, m_allowFuzzyMatching) != NO_MATCH ||
               std::any_of(texts.begin() + 1, texts.end(), [&](const UString& text) {
                 return MatchTerm(text, term, false) >= PARTIAL_MATCH;
               });
  }
  return selected;
}

int GenericSelector::Score(const std::vector<UString>& texts) const {
  if (texts.empty()) return 0;
  int score = 0;
  for (std::size_t k = 0; k < m_searchTerms.size(); ++k) {
    const UString& term = m_searchTerms[k].second;
    // Earlier terms weigh more: the bonus is 3, 2 and 1 for the first three terms and 0 after
    // that. The index is capped before the cast, so a large one cannot overflow.
    const int early = std::max(0, 3 - static_cast<int>(std::min<std::size_t>(k, 3)));
    switch (MatchTerm(texts.front(), term, m_allowFuzzyMatching)) {
      case FUZZY_MATCH:
      case PARTIAL_MATCH:
        score += 4;
        // Continues with the next term, not the next text: the further texts count only for a term
        // that the first text lacks.
        continue;
      case WORD_MATCH:
        score += 6 + early;
        continue;
      case COMPLETE_MATCH:
        score += 9 + early;
        continue;
      case NO_MATCH:
        break;
    }
    // The first further text that matches settles the term: a word match or better adds 1, a
    // partial match nothing.
    for (auto text = texts.begin() + 1; text != texts.end(); ++text) {
      const MATCH_TYPE match = MatchTerm(*text, term, false);
      if (match == NO_MATCH) continue;
      if (match >= WORD_MATCH) score += 1;
      break;
    }
  }
  // A text equal to the whole search text earns a bonus by its position. Searching "car" in the
  // single text "car" gives 9 + 3 + 14 = 26; with a second text "x" behind it, 9 + 3 + 10 = 22;
  // with "x" in front, 1 + 4 = 5.
  const auto equal = std::find(texts.begin(), texts.end(), m_searchText);
  if (equal == texts.end()) return score;
  const auto position = equal - texts.begin();
  if (position == 0) return score + (texts.size() == 1 ? 14 : 10);
  return score + (position == 1 ? 4 : 1);
}

}  // namespace Zanth::Vaziver::Search
