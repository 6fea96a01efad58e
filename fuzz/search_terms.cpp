// The keyword selector on any search text and any candidate texts.
#include <string>
#include <vector>

#include "fuzz.h"
#include "qelutils/vaziver/search.h"

// The input is a byte whose parity picks fuzzy matching, a line with the search text, then one
// candidate per line. A final line feed adds no empty candidate.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const bool fuzzy = input.Byte() % 2 == 1;
  Zanth::Vaziver::Search::GenericSelector selector{Zanth::UString(input.Until('\n'))};
  selector.AllowFuzzyMatching(fuzzy);
  std::vector<Zanth::UString> texts;
  while (!input.IsEmpty()) texts.emplace_back(input.Until('\n'));
  // Kept from before Score, so the repeated Select below shows that neither call alters the
  // selector.
  const bool selected = selector.Select(texts);
  const int score = selector.Score(texts);
  fuzz::Require(score >= 0, "a score is never negative");
  fuzz::Require(selector.Select(texts) == selected, "selecting changes nothing");
  if (texts.empty()) fuzz::Require(!selected && score == 0, "no texts match nothing");
  return 0;
}
