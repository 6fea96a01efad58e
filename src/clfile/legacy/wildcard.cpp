#include "qelutils/clfile/wildcard.h"

#include <optional>

#include "korv/error.h"
#include "korv/text.h"
#include "korv/unicode.h"
#include "packed_text.h"

namespace {

using namespace Zanth;

constexpr int kMaxRuns = 25;

struct Wildcards {
  char any_run;
  char any_one;
};

// Takes one character of each text, when they match.
bool TakeCharacter(std::string_view& pattern, std::string_view& name, char any_one) {
  if (pattern.empty() || name.empty()) return false;
  const bool wild = pattern.front() == any_one;
  return Unicode::TakeFirst(pattern) == Unicode::TakeFirst(name) || wild;
}

// Only the latest run is ever lengthened: what an earlier one could take, it can take as well.
bool Matches(std::string_view pattern, std::string_view name, Wildcards wildcards) {
  struct Rest {
    std::string_view pattern;
    std::string_view name;
  };
  std::optional<Rest> after_run;
  while (!pattern.empty() || !name.empty()) {
    if (pattern.starts_with(wildcards.any_run)) {
      pattern.remove_prefix(1);
      after_run = Rest{pattern, name};
    } else if (!TakeCharacter(pattern, name, wildcards.any_one)) {
      if (!after_run || after_run->name.empty()) return false;
      Unicode::TakeFirst(after_run->name);
      pattern = after_run->pattern;
      name = after_run->name;
    }
  }
  return true;
}

}  // namespace

void l1021a(int* pattern, int* pattern_length, int* name, int* name_length, const int* rule,
            int* matched) {
  const Wildcards wildcards = *rule > 0 ? Wildcards{'*', '?'} : Wildcards{'+', '*'};
  const std::string_view wanted = WithoutTrailingBlanks(PackedText(pattern, *pattern_length));
  const std::string_view given = WithoutTrailingBlanks(PackedText(name, *name_length));
  *matched = std::ranges::count(wanted, wildcards.any_run) <= kMaxRuns &&
             Matches(wanted, given, wildcards);
}

void l1021a_text(const TEXT_s* pattern, const TEXT_s* name, int match_rule, int* matched) {
  *matched = 0;
  if (!Zanth::Error::Assert(match_rule == 0 || match_rule == 1,
                            "match_rule == 0 || match_rule == 1")) {
    return;
  }
  const Wildcards wildcards = match_rule == 1 ? Wildcards{'*', '?'} : Wildcards{'+', '*'};
  // Any number of runs: the match tries each place of the text after a run only once.
  *matched = Matches(WithoutTrailingBlanks(TEXT_ask_chars(pattern)),
                     WithoutTrailingBlanks(TEXT_ask_chars(name)), wildcards);
}
