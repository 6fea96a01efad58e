#include "qelutils/core/rexp.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cmath>
#include <random>

#include "bench.h"

namespace {

constexpr std::size_t kLineCount = 100'000;
constexpr std::size_t kLineLength = 67;
constexpr std::size_t kMatchEvery = 50;

// Every pattern matches the marked lines and no others.
constexpr const char* kMarkedLine =
    "GOTO/12.5 coolant flood spindle=4200 tool_17.prt then the pass goes on";
constexpr const char* kPatterns[] = {"coolant", "[a-z]*_[0-9]*\\.prt",
                                     "(feed|speed|spindle)=([0-9]+)", "^GOTO/[0-9.]+ "};

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    constexpr const char* kWords[] = {"feed",   "speed", "contour", "tool", "the",
                                      "pocket", "12.5",  "of",      "cool", "spindle",
                                      "GOTO",   "300",   "surface", "größe"};
    std::mt19937 random(1);
    std::vector<std::string> made(kLineCount);
    for (std::size_t i = 0; i < kLineCount; ++i) {
      if (i % kMatchEvery == 0) made[i] = kMarkedLine;
      while (made[i].size() < kLineLength) (made[i] += kWords[random() % std::size(kWords)]) += ' ';
    }
    return made;
  }();
  return lines;
}

template <class Matches>
void SearchLines(bench::Timer& timer, Matches matches) {
  const std::vector<std::string>& lines = Lines();
  std::size_t found = 0;
  timer.Measure([&] {
    for (const std::string& line : lines) found += matches(line);
  });
  bench::Require(found == kLineCount / kMatchEvery, "the marked lines are found");
}

void SearchOurs(bench::Timer& timer, const char* text) {
  REXP_compiled_pattern_s* pattern = REXP_compile(text, false);
  SearchLines(timer,
              [&](const std::string& line) { return REXP_match(pattern, line.c_str()) == 1; });
  REXP_destroy(pattern);
}

// The peer is spared its check of the subject's encoding.
void SearchPeer(bench::Timer& timer, const char* text) {
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  pcre2_code* pattern = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text), PCRE2_ZERO_TERMINATED,
                                      PCRE2_UTF | PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY, &error,
                                      &error_offset, nullptr);
  pcre2_match_data* result = pcre2_match_data_create_from_pattern(pattern, nullptr);
  SearchLines(timer, [&](const std::string& line) {
    return pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(line.c_str()), line.size(), 0,
                       PCRE2_NO_UTF_CHECK, result, nullptr) > 0;
  });
  pcre2_match_data_free(result);
  pcre2_code_free(pattern);
}

template <void (*Search)(bench::Timer&, const char*)>
void GeometricMean(bench::Timer& timer) {
  double product = 1;
  for (const char* pattern : kPatterns) {
    bench::Timer one;
    Search(one, pattern);
    product *= one.Measured()->count();
  }
  timer.Set(bench::Timer::Seconds(std::pow(product, 1.0 / std::size(kPatterns))));
}

const bench::Row kSearch({.area = bench::Area::kTextSearchAndSolvers,
                          .name = "core/patterns on 100,000 lines, mean of four",
                          .ours = GeometricMean<SearchOurs>,
                          .peer_name = "PCRE2, no JIT",
                          .peer = GeometricMean<SearchPeer>,
                          .limit = 1.5});

}  // namespace
