/*
 * Measures how the time to select and score candidates with a fuzzy GenericSelector grows with
 * their number. SelectAndScore makes the candidates and the selector before the clock starts, and
 * scores just those candidates that were selected. The GrowthRow at the end registers it for 5,000
 * and 50,000 candidates.
 */
#include <random>

#include "bench.h"
#include "qelutils/vaziver/search.h"

namespace {

using Zanth::UString;
using Zanth::Vaziver::Search::GenericSelector;

// Names of two or three words from a small vocabulary, with a description each, so that fuzzy
// matching has near misses to judge.
std::vector<std::vector<UString>> Candidates(std::size_t count) {
  static const char* const kWords[] = {"extrude", "revolve", "sketch", "fillet", "chamfer",
                                       "pattern", "mirror",  "shell",  "draft",  "thicken",
                                       "boss",    "pocket",  "slot",   "rib",    "hole"};
  std::mt19937 random(11);
  const auto word = [&] { return UString(kWords[random() % std::size(kWords)]); };
  std::vector<std::vector<UString>> candidates(count);
  for (auto& texts : candidates) {
    UString name = word() + " " + word();
    if (random() % 2 == 0) name += " " + word();
    texts = {name, "makes a " + word() + " of the body"};
  }
  return candidates;
}

void SelectAndScore(bench::Timer& timer, std::size_t count) {
  const auto candidates = Candidates(count);
  // No candidate contains "skecth", so this term can match only as a near miss of a word such as
  // "sketch".
  GenericSelector selector("skecth fillet, \"hole pattern\", draft");
  selector.AllowFuzzyMatching(true);
  std::size_t selected = 0;
  long total = 0;
  timer.Measure([&] {
    for (const auto& texts : candidates) {
      if (!selector.Select(texts)) continue;
      ++selected;
      total += selector.Score(texts);
    }
  });
  // Of 5,000 candidates, more than 250 but not all must be selected, so that both outcomes of
  // Select are timed.
  bench::Require(selected > count / 20 && selected < count && total > 0,
                 "some candidates are selected and scored");
}

const bench::GrowthRow kSelect({.area = bench::Area::kNotificationsAndTemplates,
                                .name = "search/select and score with fuzzy matching",
                                .run = SelectAndScore,
                                .size = 5'000,
                                .limit = 25});

}  // namespace
