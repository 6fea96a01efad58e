#include <algorithm>
#include <cstring>

#include "korv/error.h"
#include "qelutils/core/rexp.h"
#include "text/rexp_program.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "rexp";

namespace {

using namespace Zanth;

// The destination. It is terminated when the substitution ends.
class Output {
 public:
  Output(char* destination, std::size_t max_bytes) : m_end(destination), m_room(max_bytes) {}
  // A copy would write its own terminator, perhaps in the middle of what the other has appended.
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  ~Output() {
    if (m_room > 0) *m_end = '\0';
  }

  // Appends all of `text` or nothing.
  bool Append(std::string_view text) {
    // One byte stays free for the terminator: with max_bytes 4, abc fits and leaves a room of 1,
    // which takes nothing more.
    if (text.size() >= m_room) return false;
    std::memmove(m_end, text.data(), text.size());
    m_end += text.size();
    m_room -= text.size();
    return true;
  }

 private:
  char* m_end;
  std::size_t m_room;
};

// A number of any length; all that name no group come out as `groups`.
int TakeGroupNumber(const char*& source, int groups) {
  int number = 0;
  for (; Unicode::IsAsciiDigit(*source); ++source) {
    // The limit at each digit prevents overflow: with 3 groups, \12 goes from 1 to 3, which
    // AppendGroup ignores.
    number = std::min(number * 10 + (*source - '0'), groups);
  }
  return number;
}

void AppendGroup(Output& output, const REXP_compiled_pattern_s& pattern, int group) {
  if (group >= pattern.groups || pattern.starts[group] == nullptr) return;
  Error::Always(output.Append({pattern.starts[group], pattern.ends[group]}),
                "dst - dest < maxBytes - len", kSourceName, __LINE__);
}

}  // namespace

void REXP_substitute(REXP_compiled_pattern_s* pattern, const char* source, char* destination,
                     std::size_t max_bytes) {
  if (pattern == nullptr || source == nullptr || destination == nullptr) {
    ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_ARGUMENT, "NULL parm to REXP_substitute");
  }
  if (pattern->program[0] != Rexp::kMagic) {
    ERROR_raise(kSourceName, __LINE__, REXP_ERROR_BAD_ARGUMENT,
                "damaged regexp fed to REXP_substitute");
  }
  Output output(destination, max_bytes);
  while (*source != '\0') {
    if (*source == '&') {
      ++source;
      AppendGroup(output, *pattern, 0);
    } else if (*source == '\\' && Unicode::IsAsciiDigit(source[1])) {
      AppendGroup(output, *pattern, TakeGroupNumber(++source, pattern->groups));
    } else if (*source == '\\' && (source[1] == '\\' || source[1] == '&')) {
      if (Error::Never(!output.Append({source + 1, 1}), "dst - dest >= maxBytes - 1", kSourceName,
                       __LINE__))
        return;
      source += 2;
    } else {
      const auto [code, bytes] = Unicode::Decode(source);
      // An invalid byte ends the substitution; what was written before it stays.
      if (Unicode::IsBadByte(code)) return;
      if (Error::Never(!output.Append({source, bytes}), "dst - dest >= maxBytes - charLen",
                       kSourceName, __LINE__))
        return;
      source += bytes;
    }
  }
}
