/*
 * Expands $NAME, ${NAME} and %NAME% in one pass from left to right. NextStep looks at the start of
 * what remains and answers with a Step, which ENV_expand_name appends before dropping the
 * characters used. Inserted values are not scanned again, so variables that mention each other
 * cannot cause a loop. An unset dollar name fails the whole expansion, while an unset percent name
 * stays as written.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "korv/environment.h"
#include "korv/unicode.h"

namespace {

constexpr std::size_t kMaxExpandedSize = 64 * 1024;

/// The start of a text as the expansion sees it: how much is used up, and what replaces it.
struct Step {
  std::size_t used;
  // A view only: it points into the input, a literal, or a value that ENV_translate_variable keeps
  // for the run.
  std::string_view replacement;
};

bool StartsName(char c) { return c == '_' || Zanth::Unicode::IsAsciiLetter(c); }
bool ContinuesName(char c) { return StartsName(c) || Zanth::Unicode::IsAsciiDigit(c); }

std::string_view LeadingName(std::string_view text) {
  if (text.empty() || !StartsName(text.front())) return {};
  return {text.begin(), std::ranges::find_if_not(text, ContinuesName)};
}

std::optional<Step> Substitute(std::string_view name, std::size_t used) {
  // The name is a slice of a longer text without a terminator, hence the copy.
  const char* value = ENV_translate_variable(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return Step{used, value};
}

std::optional<Step> ExpandDollar(std::string_view text) {
  if (text.starts_with("$$")) return Step{2, "$"};
  if (text.starts_with("${")) {
    const std::size_t close = text.find('}');
    if (close == std::string_view::npos) return std::nullopt;
    // In "${HOME}/x" the brace closes at 6, so the name is the 4 characters from 2 and 7 are used
    // up.
    return Substitute(text.substr(2, close - 2), close + 1);
  }
  const std::string_view name = LeadingName(text.substr(1));
  return name.empty() ? Step{1, "$"} : Substitute(name, name.size() + 1);
}

Step ExpandPercent(std::string_view text) {
  const Step literal{1, "%"};
  const std::string_view name = LeadingName(text.substr(1));
  // "%PATH%" uses its 4 letters plus both signs. In "100% sure" no name follows, so only the sign
  // is taken and scanning goes on right behind it.
  if (name.empty() || !text.substr(name.size() + 1).starts_with('%')) return literal;
  return Substitute(name, name.size() + 2).value_or(literal);
}

std::optional<Step> NextStep(std::string_view text) {
  if (text.front() == '$') return ExpandDollar(text);
  if (text.front() == '%') return ExpandPercent(text);
  // The first character is no marker here, so at least one is used and the caller's loop moves on.
  const std::string_view plain = text.substr(0, text.find_first_of("$%"));
  return Step{plain.size(), plain};
}

}  // namespace

std::optional<Zanth::UString> ENV_expand_name(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::string expanded;
  for (std::string_view rest = text; !rest.empty();) {
    const std::optional<Step> step = NextStep(rest);
    if (!step || expanded.size() + step->replacement.size() > kMaxExpandedSize) return std::nullopt;
    expanded += step->replacement;
    rest.remove_prefix(step->used);
  }
  return Zanth::UString(std::move(expanded));
}
