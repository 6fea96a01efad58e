/*
 * Tells the kind of a CLSF line from its leading words, in two ways. ed42 ignores case and also
 * gathers the names that lines define in a work file, so that a later CALL can be told apart as an
 * inner macro or a macro file. ed220 wants capitals and also answers where the text after the word
 * begins. Because ed42 looks up only names stored so far, lines must be passed to it in their
 * order, with the same work file and count.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "clsf/line_text.h"
#include "clsf/tokens.h"
#include "korv/numbered_files.h"
#include "korv/record_files.h"
#include "korv/text.h"
#include "qelutils/clfile/clsf_writer.h"

using Zanth::Clsf::SameIgnoringCase;
using Zanth::Clsf::Scanner;
using Zanth::Clsf::StartsIgnoringCase;
using Zanth::Clsf::View;

namespace {

constexpr std::size_t kShortestWords = 10;
constexpr std::size_t kLongestDefinedName = 6;
constexpr std::size_t kLongestInnerMacro = 6;

// Whether the work file of defined names holds `name`.
bool IsDefined(int names, int count, std::string_view name) {
  // Each name is stored as its length and then its characters, and must be read in that order. The
  // count, not the end of the file, ends the search.
  wf243(&names);
  for (int i = 0; i < count; ++i) {
    std::int32_t length = 0;
    const int one = 1;
    wf212(&names, &one, &length);
    std::string stored(std::max(length, 0), ' ');
    const int n = static_cast<int>(stored.size());
    wf211(&names, &n, stored.data());
    if (SameIgnoringCase(stored, name)) return true;
  }
  return false;
}

void Define(int names, std::string_view name) {
  wf242(&names);
  // The length goes first, since IsDefined needs it to know how many characters to read.
  const std::int32_t length = static_cast<std::int32_t>(name.size());
  const int one = 1, n = static_cast<int>(name.size());
  wf222(&names, &one, &length);
  wf221(&names, &n, name.data());
}

// The name that a line defines ("NAME = ..."), or an empty text.
std::string_view DefinedName(std::string_view rest) {
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return {};
  std::string_view before = rest.substr(0, equals);
  // A slash or a dollar sign before the equals sign means that the sign belongs to a statement.
  // "PT1 = 5" gives PT1, while "GOTO/X=1", "A B = 5" and "LONGNAME = 5" give nothing.
  if (before.find_first_of("/$") != std::string_view::npos) return {};
  before = before.substr(0, before.find_last_not_of(' ') + 1);
  if (before.empty() || before.size() > kLongestDefinedName ||
      before.find(' ') != std::string_view::npos)
    return {};
  return before;
}

int CallKind(std::string_view rest, int names, int count, char* name) {
  // Drops "CALL/", which the caller must have matched already: a shorter text could not give up
  // five characters.
  rest.remove_prefix(5);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  const std::string_view called = rest.substr(0, std::min(rest.find_first_of(", "), rest.size()));
  // The caller's name is a field of fixed width, padded with blanks and without a terminating
  // null. A called name that fills it or is longer is refused, though its cut form has been
  // stored.
  std::memset(name, ' ', kClsfCallNameChars);
  std::memcpy(name, called.data(), std::min<std::size_t>(called.size(), kClsfCallNameChars));
  if (called.size() >= kClsfCallNameChars) return kGenBadCall;
  // Defined names have at most six characters, so a longer name is not looked up but must pass
  // fm1800 as a file name. A short name that is not defined is taken as a macro file without that
  // check.
  if (called.size() <= kLongestInnerMacro) {
    return IsDefined(names, count, called) ? kGenInnerMacro : kGenMacroFile;
  }
  const FSPEC file(called);
  int status = 0;
  fm1800(&file, &status);
  return status != 0 ? kGenBadCall : kGenMacroFile;
}

}  // namespace

void ed42(const EDIT_line_s* line, const int* names, int* count, const int* mode, int* kind,
          char* name) {
  std::string_view rest = View(line);
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  *kind = kGenOther;
  // Shorter lines skip these words: "MSYS/1,2" has eight characters and ends up as kGenOther.
  if (rest.size() >= kShortestWords) {
    if (StartsIgnoringCase(rest, "TOOL PATH/")) return void(*kind = kGenToolPath);
    if (StartsIgnoringCase(rest, "TLDATA/")) return void(*kind = kGenToolData);
    if (StartsIgnoringCase(rest, "MSYS")) return void(*kind = kGenFrame);
  }
  if (rest.size() >= 11 && StartsIgnoringCase(rest, "END-OF-PATH")) {
    return void(*kind = kGenEndOfPath);
  }
  if (*mode == 1 && StartsIgnoringCase(rest, "CALL/")) {
    *kind = CallKind(rest, *names, *count, name);
    return;
  }
  const std::string_view defined = DefinedName(rest);
  // A definition leaves the kind at kGenOther; its trace is the stored name and the raised count,
  // which must stay in step for IsDefined.
  if (!defined.empty()) {
    Define(*names, defined);
    ++*count;
  }
}

namespace {

// "TOOL PATH/" and a name alone, with ",TOOL,", or in the older form that carries its tool.
int ToolPathKind(std::string_view after_slash) {
  Scanner scanner(std::string(after_slash) + "$");
  scanner.Name();
  // What follows the name decides: nothing gives kLineToolPath, a comma and the word TOOL give
  // kLineToolPathWithTool, and anything else is the older form.
  const Zanth::Clsf::Token next = scanner.Next(6);
  if (next.kind == Zanth::Clsf::kTokenEnd) return kLineToolPath;
  if (next.kind != Zanth::Clsf::kTokenComma) return kLineToolPathOlder;
  const Zanth::Clsf::Token word = scanner.Next(6);
  return word.kind == Zanth::Clsf::kTokenWord && word.text == "TOOL" ? kLineToolPathWithTool
                                                                     : kLineToolPathOlder;
}

}  // namespace

void ed220(const EDIT_line_s* line, int* kind, int* position) {
  const std::string_view text = View(line);
  const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
  const std::string_view rest = text.substr(first);
  static constexpr struct {
    std::string_view word;
    int kind;
  } kWords[] = {
      {"TLDATA/", kLineToolData},      {"TOOL PATH/", kLineToolPathOlder},
      {"END-OF-PATH", kLineEndOfPath}, {"GOTO/", kLineGoto},
      {"CIRCLE/", kLineCircle},        {"PAINT/", kLinePaint},
      {"FEDRAT/", kLineFeedRate},      {"RAPID", kLineRapid},
      {"MSYS/", kLineFrame},
  };
  *kind = kLineOther;
  *position = static_cast<int>(first) + 1;
  // No word in the table begins another, so their order does not matter. For "GOTO/1,2,3" the
  // position becomes 6, just after the slash; without a match it stays at the first character that
  // is not blank. The kind listed for "TOOL PATH/" is not used, as ToolPathKind looks further into
  // the line.
  for (const auto& entry : kWords) {
    if (!rest.starts_with(entry.word)) continue;
    *position += static_cast<int>(entry.word.size());
    *kind = entry.word == "TOOL PATH/" ? ToolPathKind(rest.substr(entry.word.size())) : entry.kind;
    return;
  }
}
