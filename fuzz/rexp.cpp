// Compiling, dumping, matching and substituting on any bytes.
#include "qelutils/core/rexp.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz.h"
#include "korv/memory.h"
#include "support/errors.h"

namespace {

// Backtracking may take exponential time, which is no finding: only tame patterns are matched, and
// against short subjects. Counted groups are left to the comparison with PCRE2.
constexpr std::size_t kMaxSubject = 10;

// Allows at most four repeating or branching characters, escaped ones included, and no counted
// group. With two or more braces, anchors are refused too: "^a{2}" passes, "^a{2}b{3}" does not.
bool IsTame(std::string_view pattern) {
  const auto count = [&](std::string_view set) {
    return std::ranges::count_if(pattern, [&](char c) { return set.find(c) != set.npos; });
  };
  return count("*+?{|") <= 4 && pattern.find("){") == pattern.npos &&
         (count("{") <= 1 || count("^$") == 0);
}

void CheckGroups(const REXP_compiled_pattern_s& pattern, const char* subject, int matched) {
  fuzz::Require((pattern.starts[0] != nullptr) == (matched == 1), "group 0 tells of a match");
  for (int i = 0; i < pattern.groups; ++i) {
    // A group that took no part has both ends null. One with a single null end goes on and fails
    // the check below.
    if (pattern.starts[i] == nullptr && pattern.ends[i] == nullptr) continue;
    fuzz::Require(subject <= pattern.starts[i] && pattern.starts[i] <= pattern.ends[i] &&
                      pattern.ends[i] <= subject + std::strlen(subject),
                  "a group lies in the subject");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  // One more than the byte, so there is room for the terminator even when the byte is 0.
  std::vector<char> destination(input.Byte() + 1);
  const std::string text(input.Until('\n'));
  const std::string subject(input.Until('\n').substr(0, kMaxSubject));
  const std::string source(input.Rest());

  Zanth::Memory::SMPtr<REXP_compiled_pattern_s> pattern;
  const int code = test::RaisedCode([&] { pattern.reset(REXP_compile(text.c_str(), true)); });
  fuzz::Require(code == 0 || code == REXP_ERROR_BAD_EXPRESSION, "a quiet compile raises one code");
  // After a raised error the pointer was never set, so there is nothing to match.
  if (pattern == nullptr) return 0;
  REXP_dump_program(pattern.get());
  if (!IsTame(text)) return 0;

  for (const auto match : {REXP_match, REXP_match_i}) {
    CheckGroups(*pattern, subject.c_str(), match(pattern.get(), subject.c_str()));
    // The filler makes stray writes visible: exactly one NUL means that the output was terminated
    // and not padded. Substitution uses the groups of the match just made, which point into the
    // subject.
    std::ranges::fill(destination, '#');
    REXP_substitute(pattern.get(), source.c_str(), destination.data(), destination.size());
    fuzz::Require(std::ranges::count(destination, '\0') == 1, "the output is terminated");
  }
  return 0;
}
