/*
 * Checks how a search text selects and ranks candidates, and how search providers are enrolled by
 * name. GenericSelector splits its text into terms when it is built; Select then tells whether a
 * candidate's texts match and Score how well. A candidate is a list of texts, of which the first
 * counts most and is the one matched fuzzily. Tables of cases pin down words, phrases,
 * alternatives and points, and a run over generated words compares fuzzy matching with a plain
 * edit distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "korv/debug.h"
#include "qelutils/vaziver/search.h"
#include "support/errors.h"

namespace {

using Zanth::UString;
using Zanth::Vaziver::GlobalSearchRegistration;
using Zanth::Vaziver::Search::GenericSelector;
using Texts = std::vector<UString>;

// A new selector for each call keeps terms and flags from carrying over between cases.
bool Selects(const char* search, const Texts& texts, bool fuzzy = false) {
  GenericSelector selector(search);
  selector.AllowFuzzyMatching(fuzzy);
  return selector.Select(texts);
}

int Scores(const char* search, const Texts& texts, bool fuzzy = false) {
  GenericSelector selector(search);
  selector.AllowFuzzyMatching(fuzzy);
  return selector.Score(texts);
}

// The score that one term earns alone in a one-text candidate tells its match: 0 none, 4 fuzzy or
// inside a word, 9 a whole word, 12 the whole text. The whole-text bonus is 14.
TEST(GenericSelector, FindsTermsAsWordsPartsAndWholeTexts) {
  // In lampshade lamp the search goes on past the first partial hit and finds the whole word,
  // hence 9. From design to dezigns takes two edits, one letter changed and one added, which six
  // letters allow. A swap also costs two, so lmap is too far from lamp, whose four letters allow
  // one.
  const struct {
    const char* term;
    const char* text;
    bool fuzzy;
    int score;
  } cases[] = {
      {"lamp", "desk lamp", false, 9},
      {"lamp", "lamps", false, 4},
      {"lamp", "lamp", false, 12 + 14},
      {"lamp", "lampshade lamp", false, 9},
      {"lamp", "lampshade", false, 4},
      {"lamp", "clamp lamp2 (lamp)", false, 9},
      {"lamp", "lamb light", false, 0},
      {"lamp", "lamb light", true, 4},
      {"ramp", "lamp", true, 0},  // the first letters differ
      {"la", "lb", true, 0},      // too short for fuzzy matching
      {"design", "dezigns", true, 4},
      {"design", "desk", true, 0},
      {"sketch", "sktech", true, 4},  // a swap costs two
      {"lamp", "lmap", true, 0},
      {"été", "étè", true, 4},  // one byte apart
      {"été", "éta", true, 0},  // three characters allow one edit, though "été" has five bytes
      {"école", "École", false, 0},  // the texts keep their case
      {"ÉCOLE", "les écoles", false, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scores(c.term, {c.text}, c.fuzzy), c.score) << c.term << " in " << c.text;
    // For these single terms the two methods must agree: a candidate is selected just when it
    // scores above zero.
    EXPECT_EQ(Selects(c.term, {c.text}, c.fuzzy), c.score > 0) << c.term << " in " << c.text;
  }
}

TEST(GenericSelector, EveryTermOfOneAlternativeMustBeFound) {
  // Blanks part terms that must all be found, though they may be spread over several texts: red in
  // the second and box inside sandbox in the third are enough. A comma starts an alternative, one
  // of which suffices. A quoted phrase must appear as it stands, and a search without terms
  // selects nothing.
  const struct {
    const char* search;
    Texts texts;
    bool selected;
  } cases[] = {
      {"red box", {"box, red"}, true},
      {"red box", {"red car"}, false},
      {"red box", {"car", "a red thing", "boxed"}, true},
      {"red box", {"car", "a red thing", "sandbox"}, true},
      {"red box", {"car", "a red thing", "bx"}, false},
      {"red box", {"red car", "lamp"}, false},
      {"red box, lamp", {"desk lamp"}, true},
      {"red box, lamp", {"red chair"}, false},
      {"\"red box\"", {"box, red"}, false},
      {"\"red box\"", {"a red box"}, true},
      {"\"red box\" small", {"small red box"}, true},
      {"\"red box\" small", {"big red box"}, false},
      {"\"red box", {"a red box"}, true},  // no closing quote: the rest is the phrase
      {"\"red box", {"red"}, false},
      {"blue, \"red box\"", {"red box"}, true},
      {"lmap", {"lamp"}, false},
      {"lamb", {"lamp post"}, false},
      {"", {"anything"}, false},
      {" ,;. \"--\" ", {",;."}, false},
      {"lamp", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Selects(c.search, c.texts), c.selected) << c.search << " in " << c.texts.front();
  }
  // Only the first text is matched fuzzily.
  EXPECT_TRUE(Selects("lamb", {"lamp post"}, true));
  EXPECT_FALSE(Selects("lamb", {"post", "lamp"}, true));
}

TEST(GenericSelector, RanksEarlyTermsInTheNameHighest) {
  // Each sum lists the terms, then the pair of neighbours, then the bonus for the whole text. For
  // red box alone that is 9 for the first word, 8 for the second, 10 for the pair and 14 for
  // equality, so 41; a second text lowers the last to 10. The five alternatives earn 9, 8, 7, 6
  // and 6, as the points for later terms stop falling at 6, and they form no pairs.
  const struct {
    const char* search;
    Texts texts;
    int score;
  } cases[] = {
      {"red box", {"red box"}, 9 + 8 + 10 + 14},
      {"red box", {"red box", "other"}, 9 + 8 + 10 + 10},
      {"red box", {"other", "red box"}, 1 + 1 + 1 + 4},
      {"red box", {"other", "x", "red box"}, 3 + 1},
      {"red box", {"other", "boxes", "red"}, 1},
      {"a, b, c, d, e", {"a b c d e"}, 9 + 8 + 7 + 6 + 6},
      {"", {"x"}, 0},
      {"...", {"..."}, 14},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scores(c.search, c.texts), c.score) << c.search << " in " << c.texts.front();
  }
}

// Words part at the C library's white space: the no-break spaces join the words they stand between.
TEST(GenericSelector, CutsWordsOnlyAtBreakingSpace) {
  // With a blank the score is 41. With a tab the pair's 10 points are missing, which leaves 31.
  // With a no-break space the whole is one word equal to the text, which gives 12 + 14 = 26.
  const struct {
    const char* space;
    int score;
  } cases[] = {
      {" ", 9 + 8 + 10 + 14},
      // Two words, whose pair (joined by a blank) is not in the text.
      {"\t", 9 + 8 + 14},
      {"\u2003", 9 + 8 + 14},  // an em space
      // One word: the no-break spaces.
      {"\u00a0", 12 + 14},
      {"\u202f", 12 + 14},
      {"\u2007", 12 + 14},
  };
  for (const auto& c : cases) {
    // The same string is both search and candidate, so each case earns the 14 points for the whole
    // text.
    const std::string text = std::string("red") + c.space + "box";
    EXPECT_EQ(Scores(text.c_str(), {text}), c.score) << text;
  }
}

TEST(GenericSelector, KeepsTheTrimmedLowerCaseSearchTextAndItsFlags) {
  // The flag alone is not enough: the selector for the star reports bad hints, while the one for
  // red box does not although the flag is still set.
  RDEBUG_set_flag("GenericSelector.FindBadHints", 1);
  GenericSelector star("  * ");
  EXPECT_EQ(star.GetSearchString(), "*");
  EXPECT_TRUE(star.IsFindingBadHints());
  GenericSelector other(" Red BOX ");
  EXPECT_EQ(other.GetSearchString(), "red box");
  EXPECT_FALSE(other.IsFindingBadHints());
  other.SearchCurrentAppOnly(true);
  // The copy must carry over both the flag and the terms, which the last two checks show.
  GenericSelector copy = other;
  EXPECT_TRUE(copy.IsSearchCurrentAppOnly());
  EXPECT_TRUE(copy.Select({"box red"}));
}

// The textbook distance, for comparison.
int EditDistance(const std::string& a, const std::string& b) {
  // One row replaces the full table: after round i, row[j] is the distance from the first i
  // letters of a to the first j of b. From ab to b the row goes from 0 1 to 1 1 and then 2 1, so
  // the distance is 1.
  std::vector<int> row(b.size() + 1);
  // Turning an empty text into j letters takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old value must be saved before it is overwritten, since the next column needs it as
      // its diagonal.
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

TEST(GenericSelector, FuzzyMatchesAgreeWithTheEditDistance) {
  // The fixed seed gives the same words on each run, so a failure can be repeated.
  std::mt19937 random(7);
  const auto word = [&](std::size_t length) {
    // All words share their first letter, because fuzzy matching refuses those that differ there;
    // the three other letters make near misses frequent.
    std::string text = "s";
    while (text.size() < length) text += "abc"[random() % 3];
    return text;
  };
  int fuzzy = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string term = word(3 + random() % 5), text = word(1 + random() % 9);
    // Terms have 3 to 7 letters: up to four allow one edit, longer ones two.
    const int limit = term.size() <= 4 ? 1 : 2;
    const bool expected = text.find(term) != std::string::npos || EditDistance(term, text) <= limit;
    // This counts the rounds in which a match rests on fuzziness alone; the check after the loop
    // makes sure the sample holds enough of them to mean something.
    fuzzy += expected && text.find(term) == std::string::npos;
    ASSERT_EQ(Selects(term.c_str(), {text.c_str()}, true), expected) << term << " in " << text;
  }
  EXPECT_GT(fuzzy, 100);
}

class Provider : public Zanth::GlobalSearch::ISearchExecutor {
 public:
  explicit Provider(const char* name) : m_name(name) {}
  UString GetName() const override { return m_name; }

 private:
  UString m_name;
};

TEST(GlobalSearchRegistration, KeepsTheFirstProviderOfAName) {
  test::LogCapture log;
  // The registry is one shared instance, and the two providers counted below rely on it being
  // empty at this point.
  auto& registry = GlobalSearchRegistration::GetInstance();
  const auto first = std::make_shared<Provider>("Parts");
  registry.EnrollSearchProvider(first, "in parts");
  // Batch and ordinary providers share one set of names, so this second one is refused with an
  // assertion and the first stays.
  registry.EnrollBatchSearchProvider(std::make_shared<Provider>("Parts"));
  EXPECT_EQ(log.assertions(),
            "Never condition true: IsSearchProviderAlreadyEnrolled(executorName)\n");
  EXPECT_NE(log.logFile().find("(executorName) [Vaziver_GlobalSearchRegistration:"),
            std::string::npos);
  registry.EnrollBatchSearchProvider(std::make_shared<Provider>("Commands"));

  const auto providers = registry.GetEnrolledSearchProviders();
  ASSERT_EQ(providers.size(), 2u);
  // Comparing pointers shows that the entry is still the first object, not merely one of the same
  // name.
  EXPECT_EQ(providers.at("Parts").first, first);
  EXPECT_EQ(providers.at("Parts").second, "in parts");
  EXPECT_EQ(providers.at("Commands").second, "");
  EXPECT_TRUE(registry.IsSearchProviderAlreadyEnrolled("Commands"));
  // Names are matched with their case.
  EXPECT_FALSE(registry.IsSearchProviderAlreadyEnrolled("parts"));

  EXPECT_TRUE(registry.DisEnrollSearchProvider("Parts"));
  // The result tells whether something was removed, so a second attempt gives false.
  EXPECT_FALSE(registry.DisEnrollSearchProvider("Parts"));
  EXPECT_FALSE(registry.IsSearchProviderAlreadyEnrolled("Parts"));
}

}  // namespace
