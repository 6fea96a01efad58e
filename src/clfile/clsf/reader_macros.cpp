// Macros: the defaults of a call, the end of a macro file, and a definition.
#include <algorithm>
#include <string>
#include <string_view>

#include "clsf/reader_state.h"
#include "korv/counted_string.h"
#include "korv/file_channels.h"
#include "korv/file_types.h"
#include "korv/numbered_files.h"
#include "korv/text.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/core/qelerr.h"

using namespace Zanth::Clsf;

namespace {

// Longer than kWordLength, because the name in a call may be that of a file and not of a macro in
// the text.
constexpr int kFileName = 21;
// Limits the macro files open at one time and also bounds the index into edit.suspended_units.
constexpr int kMostMacroFiles = 10;

// Reads the default arguments of a macro's first statement, for those that the call left unbound.
int ReadDefaults(int call_entry) {
  for (;;) {
    ed130();
    // An end with no field is accepted, both straight after the slash and after a last comma.
    if (edit.field_kind == kFieldInvalid && edit.delimiter == kDelimEnd) return 0;
    // The argument is named by its word, whatever a binding of the call made it stand for.
    const std::string argument(edit.token, std::find(edit.token, edit.token + 20, ' '));
    if (argument.empty() || ClassOf(argument[0]) != kClassLetter ||
        edit.delimiter != kDelimEquals) {
      return kClsfInvalidPunctuation;
    }
    const std::optional<Value> value = BoundValue(GeneratingCl());
    if (!value) return kClsfUndefinedArgument;
    const Name name = NameOf(argument);
    // Arguments of a call are added after its call entry, so a higher offset means this call bound
    // the name. With the call at 40 and an outer call's argument at 12, the default is still
    // added, and as the later entry it hides the outer one. With no match, -1 is not above the
    // call's offset.
    const bool bound = HeapFindLast(kHeapArgument, [&](const std::int32_t* p) {
                         return p[0] == name[0] && p[1] == name[1];
                       }).value_or(-1) > call_entry;
    if (!bound) {
      std::vector<std::int32_t> payload(name.begin(), name.end());
      PutValue(payload, *value);
      // The full heap has recorded its error already, so no second fault is answered.
      if (!HeapAdd(kHeapArgument, payload)) return 0;
    }
    if (edit.delimiter == kDelimEnd) return 0;
    if (edit.delimiter != kDelimComma) return kClsfInvalidPunctuation;
  }
}

// Leaving a macro cuts its call off the heap, so the last call entry is the innermost one.
std::optional<int> InnermostCall() {
  return HeapFindLast(kHeapCall, [](const std::int32_t*) { return true; });
}

}  // namespace

namespace Zanth::Clsf {

int ReadMacroStatement(const Token& first) {
  Reader& reader = State();
  // Cleared before the checks, so that a failed first statement is not asked for again.
  reader.expect_macro = false;
  Token word = first;
  // A macro of the text is replayed from its defining line, so "NAME=" may stand before MACRO.
  if (word.kind == kTokenWord && VocabularyCode(word.text) != kWordMacro) {
    if (NextToken(kWordLength).kind != kTokenEquals) return kClsfMacroStatementMissing;
    word = NextToken(kWordLength);
  }
  if (word.kind != kTokenWord || VocabularyCode(word.text) != kWordMacro)
    return kClsfMacroStatementMissing;
  const Token after = NextToken(kWordLength);
  if (after.kind == kTokenEnd) return 0;
  if (after.kind != kTokenSlash) return kClsfInvalidPunctuation;
  return ReadDefaults(InnermostCall().value_or(-1));
}

}  // namespace Zanth::Clsf

void ed115(const int* /*argument*/, int* status) {
  Reader& reader = State();
  const std::optional<int> call = InnermostCall();
  *status = call ? 0 : 1;
  if (!call) {
    edit.input = 0;
    return;
  }
  // The call's payload holds the calling input, the place to return to in integers 1 to 3, the
  // calling unit in 4, and in 5 a 1 for a macro file. It is copied out before HeapCut gives the
  // entry up.
  const std::int32_t* entry = Payload(*call);
  const int previous_input = entry[0];
  const Position back = GetPosition(entry + 1);
  const int previous_unit = entry[4];
  // A positive input is a macro file, which has its own unit to close; a replayed macro has none.
  if (edit.input > 0) {
    int closed = 0;
    fm1400(&edit.macro_unit, CFI_CLOSE_KEEP, &closed);
    if (edit.input <= kMostMacroFiles) edit.suspended_units[edit.input - 1] = 0;
  }
  // Takes the call, its arguments and whatever else the macro added to the heap.
  HeapCut(*call);
  edit.input = previous_input;
  edit.macro_unit = previous_unit;
  // The text is sought back to the line after the call. For a calling file its unit was put back
  // above instead.
  if (previous_input <= 0) Seek(back);
  reader.expect_macro = false;
  // Copies begun inside the macro went with the cut, so the transformation must be composed
  // without them.
  ComposeCopies();
}

namespace {

// The default arguments of a definition after "MACRO/": pairs of a word, "=" and a value,
// separated by commas. 0, or the fault: a pair that is no pair, or a delimiter out of place.
int CheckDefinedDefaults() {
  // Checks the form alone and binds nothing, since ReadDefaults reads the same pairs again when
  // the macro is called. It takes bare tokens, so words are not looked up here.
  Token argument = NextToken(kWordLength);
  if (argument.kind == kTokenEnd) return 0;
  for (;;) {
    if (argument.kind != kTokenWord) return kClsfIllegalMacroDef;
    if (NextToken(kWordLength).kind != kTokenEquals) return kClsfInvalidPunctuation;
    const Token value = NextToken(kWordLength);
    if (value.kind != kTokenWord && value.kind != kTokenNumber) return kClsfIllegalMacroDef;
    const Token after = NextToken(kWordLength);
    if (after.kind == kTokenEnd) return 0;
    if (after.kind != kTokenComma) return kClsfInvalidPunctuation;
    argument = NextToken(kWordLength);
  }
}

}  // namespace

void ed121() {
  Reader& reader = State();
  const std::string name = reader.defined_name;
  if (name.empty() || name.size() > 6) {
    Fault(kClsfIllegalMacroDef);
  } else if (LookUpSymbol(name)) {
    Fault(kClsfSymbolDefined);
  } else if (edit.input > 0) {
    Fault(kClsfIllegalMacroDef);  // Only macros of the text itself can be replayed by position.
  } else if (const int fault = CheckDefinedDefaults()) {
    Fault(fault);
  } else {
    const Name key = NameOf(name);
    std::vector<std::int32_t> payload(key.begin(), key.end());
    // The place of the defining statement, not of the line after it, so that a replay meets the
    // defaults again.
    PutPosition(payload, reader.statement_start);
    HeapAdd(kHeapMacro, payload);
  }
  // The body is skipped even after a fault above; otherwise its lines would be read as statements
  // of their own.
  for (;;) {
    ed103();
    if (edit.line_state == kLineMissing) {
      Fault(kClsfMissingTermac);
      return;
    }
    const Token first = NextToken(kWordLength);
    if (first.kind == kTokenWord && VocabularyCode(first.text) == kWordTermac) return;
  }
}

void ed122() {
  Reader& reader = State();
  const Token name = NextToken(kFileName);
  if (name.kind != kTokenFileName) {
    Fault(kClsfUndefinedMacro);
    return;
  }
  // The arguments are read before the input changes.
  std::vector<std::pair<Name, Value>> arguments;
  for (Token next = NextToken(kWordLength); next.kind != kTokenEnd;) {
    if (next.kind != kTokenComma) return Fault(kClsfInvalidPunctuation);
    const Token argument = NextToken(kWordLength);
    if (argument.kind != kTokenWord) return Fault(kClsfInvalidField);
    if (NextToken(kWordLength).kind != kTokenEquals) return Fault(kClsfInvalidPunctuation);
    const std::optional<Value> value = BoundValue(GeneratingCl());
    if (!value) return Fault(kClsfUndefinedArgument);
    arguments.emplace_back(NameOf(argument.text), *value);
    if (edit.delimiter == kDelimEnd) break;
    if (edit.delimiter != kDelimComma) return Fault(kClsfInvalidPunctuation);
    // BoundValue has already consumed the comma, so one is put in its place for the check at the
    // top of the loop.
    next = Token{kTokenComma, ","};
  }

  // Words of the text have no case, so a macro's name, kept as a word, matches the called name
  // in either case; a file name keeps its own.
  std::string word = name.text;
  for (char& c : word) c = STR_ascii_toupper(c);
  const Name key = NameOf(word);
  const std::optional<int> macro =
      name.text.size() <= 6
          ? HeapFindLast(kHeapMacro,
                         [&](const std::int32_t* p) { return p[0] == key[0] && p[1] == key[1]; })
          : std::nullopt;
  int unit = 0;
  if (!macro) {
    int files = 0;
    // An entry is its kind, its size with these two integers included, and its payload. The test
    // for a size of at least 2 keeps the walk moving. Payload integer 5 tells file calls from
    // replays, which hold no file open.
    for (int at = 0; at + 1 < edit.heap_used && edit.heap[at + 1] >= 2; at += edit.heap[at + 1]) {
      files += edit.heap[at] == kHeapCall && edit.heap[at + 2 + 5] == 1;
    }
    if (files >= kMostMacroFiles) return Fault(kClsfUndefinedMacro);
    const FSPEC file(name.text);
    fm1010(&file, CFI_ACCESS_READ, CFI_TYPE_CLSF, &unit);
    if (unit < 0) {
      Zanth::CountedString<kClsfTextChars> message;
      message.Assign(name.text);
      qelerr(&message, &unit);
      return Fault(kClsfUndefinedMacro);
    }
  }
  std::vector<std::int32_t> call = {edit.input};
  // The reader stands after the calling line, which is where ed115 resumes.
  PutPosition(call, Tell());
  call.push_back(edit.macro_unit);
  call.push_back(macro ? 0 : 1);
  const std::optional<int> entry = HeapAdd(kHeapCall, call);
  if (!entry) {
    // Without a call entry ed115 would not come to close this file, so it is closed here. A unit
    // of 0 means a macro of the text.
    if (unit > 0) {
      int closed = 0;
      fm1400(&unit, CFI_CLOSE_KEEP, &closed);
    }
    return;
  }
  // Added after the call entry, which lets ReadDefaults tell them from those of outer calls and
  // lets one cut remove them together.
  for (const auto& [argument, value] : arguments) {
    std::vector<std::int32_t> payload(argument.begin(), argument.end());
    PutValue(payload, value);
    if (!HeapAdd(kHeapArgument, payload)) {
      HeapCut(*entry);
      return;
    }
  }
  if (macro) {
    const Position body = GetPosition(Payload(*macro) + 2);
    // Replays count downwards: from input 0 to -1, and from -1 to -2. A replay called from a macro
    // file starts at -1.
    edit.input = edit.input < 0 ? edit.input - 1 : -1;
    Seek({edit.input, body.a, body.b});
  } else {
    // Files count upwards: a call from input 2 gives 3, and one from the text or a replay gives 1.
    const int depth = edit.input > 0 ? edit.input + 1 : 1;
    if (depth <= kMostMacroFiles) edit.suspended_units[depth - 1] = unit;
    edit.input = depth;
    edit.macro_unit = unit;
  }
  // Makes ed104 pass the next line to ReadMacroStatement.
  reader.expect_macro = true;
}
