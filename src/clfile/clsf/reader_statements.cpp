#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "clsf/cl_values.h"
#include "clsf/reader_state.h"
#include "korv/counted_string.h"
#include "korv/file_channels.h"
#include "korv/legacy_text.h"
#include "korv/numbered_files.h"
#include "korv/text.h"
#include "qelmath/acom.h"
#include "qelutils/clfile/clsf_checks.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/core/qelerr.h"

using namespace Zanth::Clsf;

namespace {

constexpr int kWordLength = 6;
constexpr int kWholeWord = 20;
constexpr int kFileName = 21;
constexpr int kMostMacroFiles = 10;
constexpr int kMostValues = 11;
constexpr int kCycleWord = 1152;
constexpr int kIgnoredCode = 17;
constexpr int kIgnoredBecomes = 23;
constexpr int kUnknownArgument = 1999;
constexpr int kTextWords[] = {kWordPprint, kWordPartno, kWordInsert, kWordMach};
constexpr int kCycleProcessing = 4;

enum FieldKind : int {
  kFieldInvalid = 0,
  kFieldMajor = 1,
  kFieldMinor = 2,
  kFieldNumber = 3,
  kFieldSymbol = 4
};
enum Delimiter : int {
  kDelimOther = 0,
  kDelimEnd = 1,
  kDelimComma = 4,
  kDelimSlash = 5,
  kDelimEquals = 6
};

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

bool GeneratingCl() { return edit.reader_mode == 1; }

// The cycle words that CL generation of the second mode translates: the word meant, "" for a word
// that is dropped, or none for one that is invalid where it stands.
std::optional<std::string> TranslatedCycleWord(const std::string& word, const Token& next) {
  const bool next_word = next.kind == kTokenWord;
  const auto next_is = [&](std::initializer_list<std::string_view> words) {
    return next_word && std::ranges::find(words, next.text) != words.end();
  };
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
    if (next_is({"REV"})) return std::string("REV");
    if (next.kind == kTokenNumber) return std::string("DWELL");
    return std::nullopt;
  }
  if (word == "RAPTO") {
    const bool first = !State().rapto_seen;
    State().rapto_seen = true;
    return std::string(first ? "CLEAR" : "RAPTO");
  }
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

// A value as macro arguments and synonyms bind it: a minor word by its paired code.
std::optional<Value> BoundValue(bool unknown_is_error) {
  ed130();
  if (edit.field_kind == kFieldMinor || edit.field_kind == kFieldMajor) {
    edit.field_code = PairedCode(edit.field_code);
  } else if (edit.field_kind == kFieldInvalid && edit.token[0] != ' ') {
    if (unknown_is_error) return std::nullopt;
    edit.field_kind = kFieldMinor;
    edit.field_code = kUnknownArgument;
  }
  return Value{edit.field_kind, edit.field_code, edit.field_value};
}

// Numbers after the slash up to the end of the statement; the fault's code, or 0.
int ReadNumbers(int* count) {
  *count = 0;
  ResetValues();
  for (;;) {
    ed130();
    if (edit.field_kind != kFieldNumber) return kClsfInvalidField;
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
  std::copy(edit.values, edit.values + 3, edit.last_position);
  edit.position_known = 1;
}

// The blank-filled name field of `edit`.
void StoreName(std::string_view name, std::size_t most) {
  std::memset(edit.name, ' ', sizeof edit.name);
  std::memcpy(edit.name, name.data(), std::min({name.size(), most, sizeof edit.name}));
}

// The fields of tool statements: words read whole, numbers, and the delimiters after them.
struct ToolField {
  Token token;
  int delimiter = kDelimOther;
};

ToolField NextToolField() {
  ToolField field{NextToken(kWholeWord)};
  if (IsDelimiterToken(field.token)) {
    field.delimiter = DelimiterOf(field.token);
    field.token = Token{};
    return field;
  }
  field.delimiter = DelimiterOf(NextToken(kWholeWord));
  return field;
}

bool Number(const Token& token, double* value) {
  if (token.kind != kTokenNumber) return false;
  int status = 0;
  const int n = static_cast<int>(token.text.size());
  xlsr1(token.text.data(), &n, value, &status);
  return status == 0;
}

int KindOfWord(std::string_view word, bool all_kinds) {
  static constexpr std::string_view kKinds[] = {"MILL",   "DRILL", "TURN",   "GROOVE",
                                                "THREAD", "WEDM",  "BARREL", "TCUTTER"};
  const int kinds = all_kinds ? 8 : 5;
  for (int i = 0; i < kinds; ++i) {
    if (word == kKinds[i]) return i + 1;
  }
  return 0;
}

int SideOf(std::string_view word) { return word == "LEFT" ? 1 : word == "RIGHT" ? 2 : 0; }
int LocationOf(std::string_view word) {
  return word == "INSIDE" ? 1 : word == "OUTSIDE" ? 2 : word == "FACE" ? 3 : 0;
}
int CornerOf(std::string_view word) {
  return word == "TL" ? 1 : word == "TC" ? 2 : word == "TR" ? 3 : 0;
}

// The words of tool statements, each followed by its comma. Next answers an empty text, and
// reads nothing, where the next field is no such word.
class ToolWords {
 public:
  std::string Next() {
    m_mark = State().scanner;
    const ToolField field = NextToolField();
    if (field.token.kind != kTokenWord || field.delimiter != kDelimComma) {
      State().scanner = m_mark;
      return {};
    }
    return field.token.text;
  }
  /// Puts back the word that Next read last.
  void Unread() { State().scanner = m_mark; }

 private:
  Scanner m_mark = State().scanner;
};

// 1 or 2 for the variants of turning, grooving and threading tools, else 0.
int SubtypeOf(int kind, std::string_view word) {
  if (kind == 3) return word == "BUTTON" ? 1 : word == "BORBAR" ? 2 : 0;
  if (kind == 4) return word == "RING" ? 1 : 0;
  if (kind == 5) return word == "BUTTRESS" ? 1 : word == "ACME" ? 2 : 0;
  return 0;
}

enum ToolInteger : int {
  kKind = 0,
  kSide,
  kLocation,
  kCorner,
  kMachine,
  kNameLength,
  kName,
  kSubtype = 18
};
constexpr int kMill = 1, kLathe = 2;

void StoreToolName(std::string_view name) {
  const std::size_t n = std::min<std::size_t>(name.size(), 24);
  char chars[24];
  std::memset(chars, ' ', sizeof chars);
  std::memcpy(chars, name.data(), n);
  edit.tool[kNameLength] = static_cast<int>(n);
  std::memcpy(edit.tool + kName, chars, sizeof chars);
}

// How many numbers a "TLDATA/" statement of the kind and subtype carries.
int ToolDataCount(int kind, int subtype) {
  switch (kind) {
    case 2:
      return 5;
    case 3:
      return subtype == 1 ? 4 : subtype == 2 ? 7 : 6;
    case 4:
      return 8;
    case 5:
      return subtype == 0 ? 7 : 8;
    case 6:
      return 3;
    case 7:
      return 8;
    case 8:
      return 6;
    default:
      return 10;
  }
}

}  // namespace

void ed130() {
  for (;;) {
    const Token token = NextToken(kWordLength);
    SetField({});
    if (IsDelimiterToken(token)) {
      edit.delimiter = DelimiterOf(token);
      std::memset(edit.token, ' ', sizeof edit.token);
      return;
    }
    if (token.kind == kTokenNumber) {
      double value = 0;
      if (Number(token, &value)) SetField({kFieldNumber, 0, value});
    } else if (token.kind == kTokenWord) {
      // The text's own arguments and symbols go before the cycle words and the vocabulary.
      const std::optional<Value> symbol = LookUpSymbol(token.text);
      std::optional<std::string> word = token.text;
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
    std::memcpy(edit.token, token.text.data(), std::min<std::size_t>(token.text.size(), 20));
    return;
  }
}

namespace {

// The older form of "TOOL PATH/" that carries its tool and ends with the tool-path name.
int ReadOlderToolPath() {
  Reader& reader = State();
  ClearTool();
  double* p = edit.tool_numbers;
  std::string first = reader.scanner.Name();
  const bool named = !first.empty() && ClassOf(first[0]) == kClassLetter;
  for (char& c : first) c = STR_ascii_toupper(c);
  first = first.substr(0, 24);
  if (NextToken(kWholeWord).kind != kTokenComma) return kClsfIncorrectFieldCount;

  int kind = 0, count = 0, optional = 0;
  if (!named) {
    kind = 0;
    double value = 0;
    const Token number = Token{kTokenNumber, first};
    if (!Number(number, &value)) return kClsfInvalidField;
    p[0] = value;
    for (int i = 1; i < 3; ++i) {
      ToolField field = NextToolField();
      if (!Number(field.token, &p[i])) return kClsfInvalidField;
      if (field.delimiter != kDelimComma) return kClsfInvalidPunctuation;
    }
    std::fill(p + 3, p + 7, 0.0);
    count = 3, optional = 4;
  } else {
    Scanner before = reader.scanner;
    const ToolField second = NextToolField();
    const int second_kind =
        second.token.kind == kTokenWord ? KindOfWord(second.token.text, false) : 0;
    if (first == "DRILL" && second.token.text == "MILL") {
      kind = 2;
      edit.tool[kMachine] = kMill;
    } else if (second_kind != 0) {
      StoreToolName(first);
      kind = second_kind;
    } else {
      reader.scanner = before;
      kind = KindOfWord(first, false);
      if (kind == 0) return kClsfInvalidField;
    }
    edit.tool[kSubtype] = 0;
    ToolWords words;
    const auto word = [&] { return words.Next(); };
    const auto unread = [&] { words.Unread(); };
    bool lathe = kind >= 3;
    if (kind == 2 && edit.tool[kMachine] != kMill) {
      const std::string machine = word();
      if (machine == "MILL")
        edit.tool[kMachine] = kMill;
      else if (machine == "LATHE")
        edit.tool[kMachine] = kLathe, lathe = true;
      else
        return kClsfInvalidField;
    }
    if (kind >= 3) {
      edit.tool[kMachine] = kLathe;
      std::string w = word();
      if ((edit.tool[kSubtype] = SubtypeOf(kind, w)) != 0) w = word();
      if ((edit.tool[kSide] = SideOf(w)) == 0) return kClsfInvalidField;
      if ((edit.tool[kLocation] = LocationOf(word())) == 0) return kClsfInvalidField;
      if (kind == 4 && (edit.tool[kCorner] = CornerOf(word())) == 0) return kClsfInvalidField;
    }
    if (lathe) {
      const std::string y = word();
      lathcs.y_flag = y == "Y" ? 1 : 0;
      if (y != "Y") unread();
    }
    const int subtype = edit.tool[kSubtype];
    switch (kind) {
      case 3:
        count = subtype == 1 ? 3 : subtype == 2 ? 6 : 5, optional = 1;
        break;
      case 4:
        count = 7, optional = 1;
        break;
      case 5:
        count = subtype == 0 ? 5 : 8, optional = subtype == 0 ? 2 : 0;
        break;
      default:
        count = 5;
        break;
    }
    for (int i = 0; i < count; ++i) {
      const ToolField field = NextToolField();
      if (!Number(field.token, &p[i])) return kClsfInvalidField;
      if (field.delimiter != kDelimComma) return kClsfInvalidPunctuation;
    }
  }
  edit.tool[kKind] = kind;

  // Optional numbers, before the name that ends the statement.
  int extra = 0;
  for (; extra < optional; ++extra) {
    Scanner mark = reader.scanner;
    const ToolField field = NextToolField();
    double value = 0;
    if (!Number(field.token, &value)) {
      reader.scanner = mark;
      break;
    }
    if (field.delimiter != kDelimComma) return kClsfInvalidPunctuation;
    p[count + extra] = value;
  }
  const int subtype = edit.tool[kSubtype];
  if (kind == 3 && extra == 0) p[count] = subtype == 2 ? 180.0 : 270.0;
  if (kind == 5 && subtype == 0 && extra != 2) {
    if (extra == 1) return kClsfIncorrectFieldCount;
    p[6] = p[0] / std::tan(p[2] * kRadiansPerDegree);
    p[5] = p[0] / std::tan(p[3] * kRadiansPerDegree) + p[6];
  } else if (kind == 5 && subtype == 0) {
    std::swap(p[5], p[6]);  // given as P7, then P6
  }
  if (kind == 4 && extra == 0) {
    p[7] = p[6];
    p[6] = p[5];
    p[5] = 0.0;
  }

  const std::string name = reader.scanner.Name();
  if (name.empty()) return kClsfInvalidField;
  StoreName(name, 10);
  if (NextToken(kWholeWord).kind != kTokenEnd) return kClsfIncorrectFieldCount;
  return 0;
}

// "TOOL PATH/": the name alone, the valid form with ",TOOL,", or the older form.
int ReadToolPath(std::string_view statement) {
  Reader& reader = State();
  const Scanner after_slash = reader.scanner;
  const std::string name = reader.scanner.Name();
  StoreName(name, sizeof edit.name);
  const Token next = NextToken(kWholeWord);
  if (next.kind == kTokenEnd) {
    edit.state = kReadToolPathAlone;
    return 0;
  }
  if (next.kind == kTokenComma) {
    std::string text(statement.substr(0, statement.find_last_not_of(" !") + 1));
    Zanth::CountedString<kClsfTextChars> message;
    message.Assign(text);
    int invalid = 1;
    if (CLSF_check_tool_path_statement(&message, &invalid) == 0 && invalid == 0) {
      edit.state = kReadToolPathWithTool;
      return 0;
    }
  }
  reader.scanner = after_slash;
  edit.state = kReadOlderToolPath;
  return ReadOlderToolPath();
}

// Reads the default arguments of a macro's first statement, for those that the call left unbound.
int ReadDefaults(int call_entry) {
  for (;;) {
    ed130();
    if (edit.field_kind == kFieldInvalid && edit.delimiter == kDelimEnd) return 0;
    // The argument is named by its word, whatever a binding of the call made it stand for.
    const std::string argument(edit.token, std::find(edit.token, edit.token + 20, ' '));
    if (argument.empty() || ClassOf(argument[0]) != kClassLetter ||
        edit.delimiter != kDelimEquals) {
      return kClsfInvalidPunctuation;
    }
    const std::optional<Value> value = BoundValue(GeneratingCl());
    if (!value) return 12;
    const Name name = NameOf(argument);
    const bool bound = HeapFindLast(kHeapArgument, [&](const std::int32_t* p) {
                         return p[0] == name[0] && p[1] == name[1];
                       }).value_or(-1) > call_entry;
    if (!bound) {
      std::vector<std::int32_t> payload(name.begin(), name.end());
      PutValue(payload, *value);
      if (!HeapAdd(kHeapArgument, payload)) return 0;
    }
    if (edit.delimiter == kDelimEnd) return 0;
    if (edit.delimiter != kDelimComma) return kClsfInvalidPunctuation;
  }
}

std::optional<int> InnermostCall() {
  return HeapFindLast(kHeapCall, [](const std::int32_t*) { return true; });
}

// The first statement of a macro must be MACRO; its defaults are read.
int ReadMacroStatement(const Token& first) {
  Reader& reader = State();
  reader.expect_macro = false;
  Token word = first;
  if (word.kind == kTokenWord && VocabularyCode(word.text) != kWordMacro) {
    if (NextToken(kWordLength).kind != kTokenEquals) return 105;
    word = NextToken(kWordLength);
  }
  if (word.kind != kTokenWord || VocabularyCode(word.text) != kWordMacro) return 105;
  const Token after = NextToken(kWordLength);
  if (after.kind == kTokenEnd) return 0;
  if (after.kind != kTokenSlash) return kClsfInvalidPunctuation;
  return ReadDefaults(InnermostCall().value_or(-1));
}

}  // namespace

void ed104(int* result) {
  Reader& reader = State();
  *result = 1;
  edit.state = 0;
  ResetValues();
  reader.rapto_seen = false;
  reader.defined_name.clear();
  reader.statement_start = Tell();
  ed103();
  if (edit.line_state == 2) {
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
  const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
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
      int status = 0;
      const int zero = 0;
      ed115(&zero, &status);
    }
    return;
  }
  if (head.starts_with("TOOL PATH/")) {
    edit.major_word = 0;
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
      if (!Number(value, &number) || NextToken(kWordLength).kind != kTokenEnd) return fault(19);
      if (LookUpSymbol(token.text)) return fault(9);
      const Name name = NameOf(token.text);
      std::vector<std::int32_t> payload(name.begin(), name.end());
      PutValue(payload, {kFieldNumber, 0, number});
      payload.erase(payload.begin() + 2, payload.begin() + 4);
      HeapAdd(kHeapScalar, payload);
      return;
    }
    if (value.kind != kTokenWord || VocabularyCode(value.text) != kWordMacro) return fault(19);
    token = value;
    after = NextToken(kWordLength);
  }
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
  if (code < kWordGoto || code == kWordUnits) {
    edit.state = kReadOther;
    if (code >= 0 &&
        (std::ranges::find(kTextWords, code) != std::end(kTextWords) ||
         (code == kWordDisply && clsave.accept_bcl_header != 0)) &&
        GeneratingCl()) {
      const std::string_view rest = reader.scanner.Text().substr(reader.scanner.Position());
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
    if (!edit.position_known) Fault(18);
    if (const int f = ReadPoint()) return fault(f);
    for (int i = 0; i < 3; ++i) edit.values[i] += edit.last_position[i];
    KeepPosition();
  }
  *result = 0;
}

void ed110a(int* status) {
  *status = 3;
  ClearTool();
  ToolWords words;
  const auto word = [&] { return words.Next(); };
  const auto unread = [&] { words.Unread(); };
  const int kind = KindOfWord(word(), true);
  if (kind == 0) return;
  edit.tool[kKind] = kind;
  edit.tool[kSubtype] = 0;
  edit.tool[kMachine] = kind >= 3 && kind <= 5 ? kLathe : kMill;
  std::string w = word();
  if ((edit.tool[kSubtype] = SubtypeOf(kind, w)) != 0) w = word();
  if (kind == 2) {
    if (w != "MILL" && w != "LATHE") return;
    edit.tool[kMachine] = w == "LATHE" ? kLathe : kMill;
    w = word();
  }
  if (kind == 1 && w == "LATHE") edit.tool[kMachine] = kLathe, w = word();
  if (kind >= 3 && kind <= 5) {
    if (SideOf(w) != 0) edit.tool[kSide] = SideOf(w), w = word();
    if (LocationOf(w) != 0) edit.tool[kLocation] = LocationOf(w), w = word();
    if (kind == 4 && CornerOf(w) != 0) edit.tool[kCorner] = CornerOf(w), w = word();
    if (w == "MCSX" || w == "MCSY" || w == "MCSZ") w = word();
  }
  const bool lathe = edit.tool[kMachine] == kLathe;
  lathcs.y_flag = w == "Y" ? 1 : lathe ? 0 : -1;
  if (w == "Y") w = word();
  if (!w.empty()) return;
  unread();

  double numbers[12];
  int count = 0;
  for (bool more = true; more;) {
    const ToolField field = NextToolField();
    if (field.token.kind == kTokenInvalid && field.delimiter == kDelimEnd && count == 0) break;
    double value = 0;
    if (!Number(field.token, &value) || count == 12) return;
    numbers[count++] = value;
    if (field.delimiter == kDelimEnd)
      more = false;
    else if (field.delimiter != kDelimComma)
      return;
  }
  if (kind == 1) {
    if (count != 5 && count != 7 && count != 10) return;
    std::copy(numbers, numbers + std::min(count, 7), edit.tool_numbers);
    if (count == 10) std::copy(numbers + 7, numbers + 10, edit.tool_numbers + 9);
  } else {
    const int wanted = ToolDataCount(kind, edit.tool[kSubtype]);
    if (count != wanted && count != wanted - 1) return;
    std::copy(numbers, numbers + count, edit.tool_numbers);
  }
  *status = 0;
}

void ed115(const int* /*argument*/, int* status) {
  Reader& reader = State();
  const std::optional<int> call = InnermostCall();
  *status = call ? 0 : 1;
  if (!call) {
    edit.input = 0;
    return;
  }
  const std::int32_t* entry = Payload(*call);
  const int previous_input = entry[0];
  const Position back = GetPosition(entry + 1);
  const int previous_unit = entry[4];
  if (edit.input > 0) {
    int closed = 0;
    fm1400(&edit.macro_unit, 0, &closed);
    if (edit.input <= kMostMacroFiles) edit.suspended_units[edit.input - 1] = 0;
  }
  HeapCut(*call);
  edit.input = previous_input;
  edit.macro_unit = previous_unit;
  if (previous_input <= 0) Seek(back);
  reader.expect_macro = false;
  ComposeCopies();
}

namespace {

// The default arguments of a definition after "MACRO/": pairs of a word, "=" and a value,
// separated by commas. 0, or the fault: 103 a pair that is no pair, 3 a delimiter out of place.
int CheckDefinedDefaults() {
  constexpr int kMalformed = 103;
  Token argument = NextToken(kWordLength);
  if (argument.kind == kTokenEnd) return 0;
  for (;;) {
    if (argument.kind != kTokenWord) return kMalformed;
    if (NextToken(kWordLength).kind != kTokenEquals) return kClsfInvalidPunctuation;
    const Token value = NextToken(kWordLength);
    if (value.kind != kTokenWord && value.kind != kTokenNumber) return kMalformed;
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
    Fault(103);
  } else if (LookUpSymbol(name)) {
    Fault(9);
  } else if (edit.input > 0) {
    Fault(103);  // Only macros of the text itself can be replayed by position.
  } else if (const int fault = CheckDefinedDefaults()) {
    Fault(fault);
  } else {
    const Name key = NameOf(name);
    std::vector<std::int32_t> payload(key.begin(), key.end());
    PutPosition(payload, reader.statement_start);
    HeapAdd(kHeapMacro, payload);
  }
  for (;;) {
    ed103();
    if (edit.line_state == 2) {
      Fault(104);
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
    Fault(11);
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
    if (!value) return Fault(12);
    arguments.emplace_back(NameOf(argument.text), *value);
    if (edit.delimiter == kDelimEnd) break;
    if (edit.delimiter != kDelimComma) return Fault(kClsfInvalidPunctuation);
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
    for (int at = 0; at + 1 < edit.heap_used && edit.heap[at + 1] >= 2; at += edit.heap[at + 1]) {
      files += edit.heap[at] == kHeapCall && edit.heap[at + 2 + 5] == 1;
    }
    if (files >= kMostMacroFiles) return Fault(11);
    const FSPEC file(name.text);
    fm1010(&file, CFI_ACCESS_READ, 49, &unit);
    if (unit < 0) {
      Zanth::CountedString<kClsfTextChars> message;
      message.Assign(name.text);
      qelerr(&message, &unit);
      return Fault(11);
    }
  }
  std::vector<std::int32_t> call = {edit.input};
  PutPosition(call, Tell());
  call.push_back(edit.macro_unit);
  call.push_back(macro ? 0 : 1);
  const std::optional<int> entry = HeapAdd(kHeapCall, call);
  if (!entry) {
    if (unit > 0) {
      int closed = 0;
      fm1400(&unit, 0, &closed);
    }
    return;
  }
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
    edit.input = edit.input < 0 ? edit.input - 1 : -1;
    Seek({edit.input, body.a, body.b});
  } else {
    const int depth = edit.input > 0 ? edit.input + 1 : 1;
    if (depth <= kMostMacroFiles) edit.suspended_units[depth - 1] = unit;
    edit.input = depth;
    edit.macro_unit = unit;
  }
  reader.expect_macro = true;
}

namespace Zanth::Clsf {
namespace {

// Runs `read` on a scanner of its own, and gives the reader its scanner back.
template <class Read>
int OnText(const std::string& text, Read read) {
  Reader& reader = State();
  const Scanner kept = reader.scanner;
  reader.scanner = Scanner(text + "!");
  const int answer = read();
  reader.scanner = kept;
  return answer;
}

}  // namespace

int ParseToolData(const std::string& after_slash) {
  return OnText(after_slash, [] {
    int status = 0;
    ed110a(&status);
    return status;
  });
}

int ParseOlderToolPath(const std::string& after_slash) {
  return OnText(after_slash, [] { return ReadOlderToolPath(); });
}

}  // namespace Zanth::Clsf
