/*
 * Splits the text into statements and fields. ed104 takes a line, recognises its form and sets
 * edit.state and edit.major_word; it reads the numbers of motion statements itself and leaves the
 * fields of most other words to later ed130 calls. ed130 works on the same scanner, resolving
 * words through symbols, cycle translation and the vocabulary in that order. The last position is
 * carried from one statement to the next, so motion statements must be read in sequence.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "clsf/cl_values.h"
#include "clsf/reader_state.h"
#include "korv/legacy_text.h"
#include "korv/text.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/shared_blocks.h"

using namespace Zanth::Clsf;

namespace {

// Bounds the writes into edit.values and is also the exact count that a circle needs.
constexpr int kMostValues = 11;
constexpr int kCycleWord = 1152;
constexpr int kIgnoredCode = 17;
constexpr int kIgnoredBecomes = 23;
// For these words the rest of the line is kept as plain text when CL is generated.
constexpr int kTextWords[] = {kWordPprint, kWordPartno, kWordInsert, kWordMach};

// The cycle words that CL generation of the second mode translates: the word meant, "" for a word
// that is dropped, or none for one that is invalid where it stands.
std::optional<std::string> TranslatedCycleWord(const std::string& word, const Token& next) {
  const bool next_word = next.kind == kTokenWord;
  const auto next_is = [&](std::initializer_list<std::string_view> words) {
    return next_word && std::ranges::find(words, next.text) != words.end();
  };
  // BORE keeps its name before DRAG or NODRAG and becomes REAM before another word. With no word
  // after it, it is invalid.
  if (word == "BORE") {
    if (!next_word) return std::nullopt;
    return next_is({"DRAG", "NODRAG"}) ? "BORE" : "REAM";
  }
  if (word == "DRILL") {
    if (!next_word) return std::nullopt;
    return std::string(next_is({"BRKCHP", "DEEP"}) ? word : "DRILL");
  }
  if (word == "FACE" || word == "XOFF" || word == "YOFF") return std::string();
  if (word == "DWELL") {
    // "DWELL,REV,2" yields REV and 2: DWELL turns into REV here, and the REV that follows is in no
    // rule and is dropped with its comma.
    if (next_is({"REV"})) return std::string("REV");
    if (next.kind == kTokenNumber) return std::string("DWELL");
    return std::nullopt;
  }
  // The first RAPTO of a statement becomes CLEAR and later ones stay RAPTO. ed104 resets the flag
  // for the next statement.
  if (word == "RAPTO") {
    const bool first = !State().rapto_seen;
    State().rapto_seen = true;
    return std::string(first ? "CLEAR" : "RAPTO");
  }
  // A word that must survive needs a row, even if it does not change, as with ADJUST; the words
  // left over are dropped.
  static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
      {"FEDTO", "DEPTH"},   {"IPM", "PERMIN"},    {"MMPM", "PERMIN"},   {"IPR", "PERREV"},
      {"MMPR", "PERREV"},   {"TPI", "PERREV"},    {"RTRCTO", "RETURN"}, {"STEP", "INCR"},
      {"CSKDIA", "DIAMET"}, {"NODRAG", "ORIENT"}, {"ADJUST", "ADJUST"},
  };
  for (const auto& [from, to] : kTable) {
    if (word == from) return std::string(to);
  }
  return std::string();
}

bool TranslatingCycleWords() {
  return edit.major_word == kCycleWord && clsave.generation_mode == 2 && GeneratingCl();
}

// The next field token after the delimiter that follows the scanner's place, without moving it.
Token PeekAfterDelimiter() {
  // Works on a copy, so the real scanner keeps its place, and calls Next directly, so that looking
  // ahead records no faults. The first call skips the delimiter.
  Scanner peek = State().scanner;
  peek.Next(kWordLength);
  return peek.Next(kWordLength);
}

void SetField(const Value& value) {
  edit.field_kind = value.kind;
  edit.field_code = value.code;
  edit.field_value = value.number;
}

void VocabularyField(const std::string& word) {
  const int code = VocabularyCode(word);
  SetField(code >= 0 ? Value{kFieldMinor, code, 0} : Value{kFieldInvalid, -1, 0});
}

// Numbers after the slash up to the end of the statement; the fault's code, or 0.
int ReadNumbers(int* count) {
  *count = 0;
  ResetValues();
  for (;;) {
    ed130();
    if (edit.field_kind != kFieldNumber) return kClsfInvalidField;
    // Counting goes on past the limit without storing, so that callers can refuse a list that is
    // too long.
    if (*count < kMostValues) edit.values[*count] = edit.field_value;
    ++*count;
    if (edit.delimiter == kDelimEnd) return 0;
    if (edit.delimiter != kDelimComma) return kClsfInvalidPunctuation;
  }
}

int ReadPoint() {
  int count = 0;
  if (const int fault = ReadNumbers(&count)) return fault;
  if (count == 3)
    edit.state = kReadGoto;
  else if (count == 6)
    edit.state = kReadGotoAxis;
  else
    return kClsfIncorrectFieldCount;
  return 0;
}

void KeepPosition() {
  // Three values are kept even for a point with six, as the other three are no part of the
  // position.
  std::copy(edit.values, edit.values + 3, edit.last_position);
  edit.position_known = 1;
}

}  // namespace

namespace Zanth::Clsf {

int DelimiterOf(const Token& token) {
  switch (token.kind) {
    case kTokenEnd:
      return kDelimEnd;
    case kTokenComma:
      return kDelimComma;
    case kTokenSlash:
      return kDelimSlash;
    case kTokenEquals:
      return kDelimEquals;
    default:
      return kDelimOther;
  }
}

bool IsDelimiterToken(const Token& token) { return DelimiterOf(token) != kDelimOther; }

bool GeneratingCl() { return edit.reader_mode == kReaderGenerating; }

std::optional<Value> BoundValue(bool unknown_is_error) {
  ed130();
  if (edit.field_kind == kFieldMinor || edit.field_kind == kFieldMajor) {
    edit.field_code = PairedCode(edit.field_code);
  } else if (edit.field_kind == kFieldInvalid && edit.token[0] != ' ') {
    // A token that is not blank but has no valid kind is an unknown word or a number that does not
    // convert. A blank token is a missing field and is answered below as an invalid value, not as
    // none.
    if (unknown_is_error) return std::nullopt;
    edit.field_kind = kFieldMinor;
    edit.field_code = kUnknownArgument;
  }
  return Value{edit.field_kind, edit.field_code, edit.field_value};
}

bool Number(const Token& token, double* value) {
  if (token.kind != kTokenNumber) return false;
  int status = 0;
  const int n = static_cast<int>(token.text.size());
  xlsr1(token.text.data(), &n, value, &status);
  return status == 0;
}

}  // namespace Zanth::Clsf

void ed130() {
  for (;;) {
    const Token token = NextToken(kWordLength);
    // Clears what the previous field left, so that a field which fails to resolve reads as
    // invalid.
    SetField({});
    if (IsDelimiterToken(token)) {
      edit.delimiter = DelimiterOf(token);
      // A delimiter where a field was expected leaves a blank token, by which callers tell a
      // missing field from a bad one.
      std::memset(edit.token, ' ', sizeof edit.token);
      return;
    }
    if (token.kind == kTokenNumber) {
      double value = 0;
      // On failure the field stays invalid, but its text is still put in edit.token below.
      if (Number(token, &value)) SetField({kFieldNumber, 0, value});
    } else if (token.kind == kTokenWord) {
      // The text's own arguments and symbols go before the cycle words and the vocabulary.
      const std::optional<Value> symbol = LookUpSymbol(token.text);
      std::optional<std::string> word = token.text;
      // A symbol or argument of the text shields its word from cycle translation.
      if (!symbol && TranslatingCycleWords()) {
        word = TranslatedCycleWord(token.text, PeekAfterDelimiter());
        if (word && word->empty()) {
          NextToken(kWordLength);  // a dropped word takes its delimiter with it
          continue;
        }
      }
      if (symbol) {
        SetField(*symbol);
      } else if (word) {
        VocabularyField(*word);  // an invalid cycle word stays an invalid field
      }
    }
    edit.delimiter = DelimiterOf(NextToken(kWordLength));
    // The token of the field stays, not the delimiter read after it.
    std::memset(edit.token, ' ', sizeof edit.token);
    // Capped at 20 characters, the length that readers of edit.token search.
    std::memcpy(edit.token, token.text.data(), std::min<std::size_t>(token.text.size(), 20));
    return;
  }
}

// Answers 0 when a statement is ready for the caller, and 1 when there is nothing to carry out: a
// fault, a comment, a blank line, a scalar definition, or a step into or out of a macro.
void ed104(int* result) {
  Reader& reader = State();
  *result = 1;
  edit.state = 0;
  ResetValues();
  reader.rapto_seen = false;
  reader.defined_name.clear();
  // Taken before the line is read, since Tell gives the start of the next line. Copies and macros
  // seek back to this place.
  reader.statement_start = Tell();
  ed103();
  if (edit.line_state == kLineMissing) {
    // A macro that runs out of lines is left as if it had ended, and the next call goes on with
    // its caller.
    if (edit.input != 0) {
      int status = 0;
      const int zero = 0;
      ed115(&zero, &status);
      return;
    }
    edit.state = kReadNoLine;
    *result = 0;
    return;
  }
  const std::string_view line = reader.scanner.Text();
  // In a line of blanks nothing is found, and the limit to the line's size makes the head empty.
  const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
  // Eleven characters are enough for the longest form tested, END-OF-PATH. The line itself keeps
  // its case.
  std::string head(line.substr(first, 11));
  for (char& c : head) c = STR_ascii_toupper(c);
  if (head.starts_with("!")) return;

  const auto fault = [&](int code) {
    if (code != 0) Fault(code);
    *result = code != 0 ? 1 : 0;
  };
  if (reader.expect_macro) {
    const int code = ReadMacroStatement(NextToken(kWordLength));
    if (code != 0) {
      Fault(code);
      // Leaves the macro, so that its body is not read after a bad first statement.
      int status = 0;
      const int zero = 0;
      ed115(&zero, &status);
    }
    return;
  }
  if (head.starts_with("TOOL PATH/")) {
    edit.major_word = 0;
    // A copy is needed, because line is a view of the scanner's text and the scanner is replaced
    // next.
    const std::string statement(line.substr(first));
    reader.scanner = Scanner(statement.substr(10));
    return fault(ReadToolPath(statement));
  }
  if (head.starts_with("TLDATA/")) {
    reader.scanner = Scanner(std::string(line.substr(first + 7)));
    edit.state = kReadToolData;
    int status = 0;
    ed110a(&status);
    return fault(status == 0 ? 0 : kClsfInvalidField);
  }
  if (head.starts_with("END-OF-PATH")) {
    edit.state = kReadEndOfPath;
    *result = 0;
    return;
  }

  Token token = NextToken(kWordLength);
  if (token.kind == kTokenBclHeader) {
    edit.state = kReadBclHeader;
    *result = 0;
    return;
  }
  if (token.kind == kTokenEnd) return;
  if (token.kind != kTokenWord) return fault(kClsfInvalidMajorWord);

  int code = -1;
  Token after = NextToken(kWordLength);
  if (after.kind == kTokenEquals) {
    // "NAME=...": a macro, or a scalar symbol.
    reader.defined_name = token.text;
    Token value = NextToken(kWordLength);
    if (value.kind == kTokenNumber) {
      double number = 0;
      if (!Number(value, &number) || NextToken(kWordLength).kind != kTokenEnd)
        return fault(kClsfIllegalFieldAfterEqual);
      if (LookUpSymbol(token.text)) return fault(kClsfSymbolDefined);
      const Name name = NameOf(token.text);
      std::vector<std::int32_t> payload(name.begin(), name.end());
      PutValue(payload, {kFieldNumber, 0, number});
      // Takes out the two integers that follow the two of the name, so a scalar's entry is shorter
      // than that of a synonym or an argument.
      payload.erase(payload.begin() + 2, payload.begin() + 4);
      HeapAdd(kHeapScalar, payload);
      return;
    }
    if (value.kind != kTokenWord || VocabularyCode(value.text) != kWordMacro)
      return fault(kClsfIllegalFieldAfterEqual);
    // Goes on as a plain MACRO statement, while the name waits in defined_name for ed121.
    token = value;
    after = NextToken(kWordLength);
  }
  // A symbol may stand for the major word, but not in "NAME=MACRO", where the word must be looked
  // up as itself.
  if (const std::optional<Value> symbol = LookUpSymbol(token.text);
      symbol && reader.defined_name.empty()) {
    code = symbol->code;
  } else {
    code = VocabularyCode(token.text);
  }
  edit.major_word = code;
  if (code == kWordTermac && edit.input != 0) {
    int status = 0;
    const int zero = 0;
    ed115(&zero, &status);
    return;
  }
  if (code == kIgnoredCode && !GeneratingCl()) code = edit.major_word = kIgnoredBecomes;
  const bool slash = after.kind == kTokenSlash;
  // An unknown word has code -1 and passes here too, so it reaches the caller as kReadOther with
  // major_word -1.
  if (code < kWordGoto || code == kWordUnits) {
    edit.state = kReadOther;
    if (code >= 0 &&
        (std::ranges::find(kTextWords, code) != std::end(kTextWords) ||
         (code == kWordDisply && clsave.accept_bcl_header != 0)) &&
        GeneratingCl()) {
      const std::string_view rest = reader.scanner.Text().substr(reader.scanner.Position());
      // A closing "!" is not part of the text, and what goes beyond kClsfTextChars is cut off.
      edit.text_length = static_cast<int>(
          std::min<std::size_t>(rest.size() - (rest.ends_with('!') ? 1 : 0), kClsfTextChars));
      std::memcpy(edit.text, rest.data(), edit.text_length);
    }
    if (!slash && after.kind != kTokenEnd) {
      // The handlers expect the slash; keep the token they would read next.
      return fault(kClsfInvalidPunctuation);
    }
    *result = 0;
    return;
  }
  if (!slash) return fault(kClsfInvalidPunctuation);
  if (code == kWordGoto) {
    if (const int f = ReadPoint()) return fault(f);
    KeepPosition();
  } else if (code == kWordCircle) {
    int count = 0;
    if (const int f = ReadNumbers(&count)) return fault(f);
    if (count != kMostValues) return fault(kClsfIncorrectFieldCount);
    edit.state = kReadCircle;
  } else {
    // A missing start is recorded as a fault, yet the statement is still read and added to
    // last_position as it stands.
    if (!edit.position_known) Fault(kClsfGotoMissing);
    if (const int f = ReadPoint()) return fault(f);
    // The numbers are increments: after 10,0,5 the statement 1,2,3 gives 11,2,8. Callers thus get
    // an absolute point, and KeepPosition must follow the sum so that the next increments start
    // from it.
    for (int i = 0; i < 3; ++i) edit.values[i] += edit.last_position[i];
    KeepPosition();
  }
  *result = 0;
}
