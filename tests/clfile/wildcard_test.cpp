#include "qelutils/clfile/wildcard.h"

#include <gmock/gmock.h>

#include <string>

#include "korv/text.h"
#include "support/errors.h"

namespace {

int Match(const std::string& pattern, const std::string& name, int rule) {
  const Zanth::TextPtr p(TEXT_init_string(pattern.c_str()));
  const Zanth::TextPtr n(TEXT_init_string(name.c_str()));
  int matched = -1;
  l1021a_text(p.get(), n.get(), rule, &matched);
  return matched;
}

TEST(WildcardText, RunsAndSingleCharactersByRule) {
  const struct {
    const char* pattern;
    const char* name;
    int rule, matched;
  } cases[] = {
      {"A*B", "AB", 1, 1}, {"A*B", "AXXB", 1, 1}, {"A*B", "ABX", 1, 0}, {"A?B", "AXB", 1, 1},
      {"A?B", "AB", 1, 0}, {"A+B", "AXB", 0, 1},  {"A*B", "AXB", 0, 1}, {"A*B", "AXXB", 0, 0},
      {"", "", 1, 1},      {"AB  ", "AB", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Match(c.pattern, c.name, c.rule), c.matched) << c.pattern << " on " << c.name;
  }
}

TEST(WildcardText, ManyRunsMatchWithoutBacktrackingForEver) {
  std::string many_runs;
  for (int i = 0; i < 30; ++i) many_runs += "*a";
  EXPECT_EQ(Match(many_runs, std::string(40, 'a'), 1), 1);  // more than 25 runs
  std::string hopeless;
  for (int i = 0; i < 20; ++i) hopeless += "*a";
  EXPECT_EQ(Match(hopeless + "b", std::string(200, 'a'), 1), 0);
}

TEST(WildcardFixed, BlankFilledTextsWithAtMost25Runs) {
  const struct {
    std::string pattern, name;
    int rule, matched;
  } cases[] = {
      {"A*B   ", "AXXB  ", 1, 1},
      {"A?B", "AB    ", 5, 0},
      {"A+B", "AXYB", -1, 1},
      {std::string(25, '*') + "X", "ABX", 1, 1},
      {std::string(26, '*') + "X", "ABX", 1, 0},
  };
  for (const auto& c : cases) {
    std::string pattern = c.pattern;
    std::string name = c.name;
    int pattern_length = static_cast<int>(pattern.size());
    int name_length = static_cast<int>(name.size());
    int matched = -1;
    l1021a(reinterpret_cast<int*>(pattern.data()), &pattern_length,
           reinterpret_cast<int*>(name.data()), &name_length, &c.rule, &matched);
    EXPECT_EQ(matched, c.matched) << c.pattern << " on " << c.name;
  }
}

TEST(WildcardText, AnotherRuleIsAFailedAssertion) {
  test::LogCapture log;
  EXPECT_EQ(Match("A", "A", 2), 0);
  EXPECT_EQ(log.assertions(), "match_rule == 0 || match_rule == 1\n");
}

}  // namespace
