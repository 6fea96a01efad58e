// The tool statements: "TLDATA/" and the forms of "TOOL PATH/".
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "clsf/cl_values.h"
#include "clsf/reader_state.h"
#include "korv/counted_string.h"
#include "korv/scope_exit.h"
#include "korv/text.h"
#include "qelutils/clfile/clsf_checks.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/shared_blocks.h"

using namespace Zanth::Clsf;

namespace {

constexpr int kWholeWord = 20;

// The blank-filled name field of `edit`.
void StoreName(std::string_view name, std::size_t most) {
  // The whole field is blanked first, so a short name leaves nothing of a longer earlier one
  // behind. The copy stops at the shortest of the name, the caller's limit and the field, and no
  // terminator is written.
  std::memset(edit.name, ' ', sizeof edit.name);
  std::memcpy(edit.name, name.data(), std::min({name.size(), most, sizeof edit.name}));
}

// The fields of tool statements: words read whole, numbers, and the delimiters after them.
struct ToolField {
  Token token;
  int delimiter = kDelimOther;
};

// Takes one token or two. When the first token is itself a delimiter the field is empty: the token
// is cleared and the delimiter kept. Otherwise a second token is consumed as the delimiter, so
// "5.0," gives the number 5.0 with kDelimComma.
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

// The tool kind (CLSF_tool_kind_e) that a word names, or 0; the older form of "TOOL PATH/" knows
// only the first five.
int KindOfWord(std::string_view word, bool all_kinds) {
  // A kind is the word's index plus one, so the table must stay in the order of the kTool
  // constants: GROOVE at index 3 gives 4. The last admitted kind serves as the count of words
  // searched.
  static constexpr std::string_view kKinds[] = {"MILL",   "DRILL", "TURN",   "GROOVE",
                                                "THREAD", "WEDM",  "BARREL", "TCUTTER"};
  const int kinds = all_kinds ? kToolTCutter : kToolThread;
  for (int i = 0; i < kinds; ++i) {
    if (word == kKinds[i]) return i + 1;
  }
  return 0;
}

// Zero means that the word is no side. ReadOlderToolPath rejects the statement on it, while ed110a
// takes the side as omitted and tries the same word as a location.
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
  // The scanner is saved before the field is read, because two tokens may be gone before it proves
  // to be no word. On "LEFT,10.0," the first call gives LEFT; the second meets a number, steps
  // back and gives an empty text, leaving 10.0 to the number loops. One mark is held, so Unread
  // goes back a single word.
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
  // Zero tells the callers that the word was not a variant. They then keep it and test it as the
  // next item, which is how "TURN,LEFT," and "TURN,BUTTON,LEFT," both read.
  if (kind == kToolTurn) return word == "BUTTON" ? 1 : word == "BORBAR" ? 2 : 0;
  if (kind == kToolGroove) return word == "RING" ? 1 : 0;
  if (kind == kToolThread) return word == "BUTTRESS" ? 1 : word == "ACME" ? 2 : 0;
  return 0;
}

// Indices into edit.tool. The name begins at index 6 and its 24 characters fill six four-byte
// integers, up to index 11.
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

// The characters are packed as raw bytes into the integer array, blank-filled, with their count
// held separately. Names over 24 characters are cut, and the stored count is the cut length.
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
  // These are the full counts. ed110a also accepts one number fewer, and checks MILL by counts of
  // its own.
  switch (kind) {
    case kToolDrill:
      return 5;
    case kToolTurn:
      return subtype == 1 ? 4 : subtype == 2 ? 7 : 6;
    case kToolGroove:
      return 8;
    case kToolThread:
      return subtype == 0 ? 7 : 8;
    case kToolWedm:
      return 3;
    case kToolBarrel:
      return 8;
    case kToolTCutter:
      return 6;
    default:
      return 10;
  }
}

// The older form of "TOOL PATH/" that carries its tool and ends with the tool-path name.
int ReadOlderToolPath() {
  // Returns 0 or a CLSF error code. The tool is cleared first and then filled field by field, so
  // after an error edit.tool and edit.tool_numbers may hold part of the statement.
  Reader& reader = State();
  ClearTool();
  double* p = edit.tool_numbers;
  std::string first = reader.scanner.Name();
  // A leading letter means a tool name or a kind word; anything else must be the first number of
  // the form without words.
  const bool named = !first.empty() && ClassOf(first[0]) == kClassLetter;
  for (char& c : first) c = STR_ascii_toupper(c);
  first = first.substr(0, 24);
  if (NextToken(kWholeWord).kind != kTokenComma) return kClsfIncorrectFieldCount;

  int kind = 0, count = 0, optional = 0;
  if (!named) {
    kind = 0;
    double value = 0;
    // The first field was already taken from the scanner as text, so a number token is built from
    // it to pass through the same Number check as the others.
    const Token number = Token{kTokenNumber, first};
    if (!Number(number, &value)) return kClsfInvalidField;
    p[0] = value;
    for (int i = 1; i < 3; ++i) {
      ToolField field = NextToolField();
      if (!Number(field.token, &p[i])) return kClsfInvalidField;
      if (field.delimiter != kDelimComma) return kClsfInvalidPunctuation;
    }
    // The four optional numbers start at zero here, so "5,1,50,PATH" leaves 5, 1, 50 and four
    // zeros. Kind stays 0, which ed185 later turns into a mill.
    std::fill(p + 3, p + 7, 0.0);
    count = 3, optional = 4;
  } else {
    // The second field decides what the first one was, so the scanner is kept in case that field
    // has to be read again.
    Scanner before = reader.scanner;
    const ToolField second = NextToolField();
    const int second_kind =
        second.token.kind == kTokenWord ? KindOfWord(second.token.text, false) : 0;
    // Both words are kinds, so without this case "DRILL,MILL," would be read as a mill named
    // DRILL. The machine word is consumed here, and setting kMachine makes the machine step below
    // pass over it.
    if (first == "DRILL" && second.token.text == "MILL") {
      kind = kToolDrill;
      edit.tool[kMachine] = kMill;
    } else if (second_kind != 0) {
      StoreToolName(first);
      kind = second_kind;
    } else {
      // The second word names no kind, so the first must be the kind itself, and the second field
      // goes back to be read as a qualifier or number.
      reader.scanner = before;
      kind = KindOfWord(first, false);
      if (kind == 0) return kClsfInvalidField;
    }
    edit.tool[kSubtype] = 0;
    ToolWords words;
    const auto word = [&] { return words.Next(); };
    const auto unread = [&] { words.Unread(); };
    bool lathe = kind >= kToolTurn;
    if (kind == kToolDrill && edit.tool[kMachine] != kMill) {
      const std::string machine = word();
      if (machine == "MILL")
        edit.tool[kMachine] = kMill;
      else if (machine == "LATHE")
        edit.tool[kMachine] = kLathe, lathe = true;
      else
        return kClsfInvalidField;
    }
    // Side and location are required in this form, and a corner too for grooving tools. The
    // variant word alone may be missing; then `w` already holds the side.
    if (kind >= kToolTurn) {
      edit.tool[kMachine] = kLathe;
      std::string w = word();
      if ((edit.tool[kSubtype] = SubtypeOf(kind, w)) != 0) w = word();
      if ((edit.tool[kSide] = SideOf(w)) == 0) return kClsfInvalidField;
      if ((edit.tool[kLocation] = LocationOf(word())) == 0) return kClsfInvalidField;
      if (kind == kToolGroove && (edit.tool[kCorner] = CornerOf(word())) == 0)
        return kClsfInvalidField;
    }
    if (lathe) {
      const std::string y = word();
      lathcs.y_flag = y == "Y" ? 1 : 0;
      if (y != "Y") unread();
    }
    const int subtype = edit.tool[kSubtype];
    // Required numbers first, then how many may follow. A turning tool's count is also the index
    // of its one optional number, which the default below relies on.
    switch (kind) {
      case kToolTurn:
        count = subtype == 1 ? 3 : subtype == 2 ? 6 : 5, optional = 1;
        break;
      case kToolGroove:
        count = 7, optional = 1;
        break;
      case kToolThread:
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
  // A field that is not a number is taken to be the start of the tool-path name, so the scanner
  // returns to it and the loop ends.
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
  // The missing angle goes right behind the required numbers: p[5] = 270 for plain turning, p[3] =
  // 270 for BUTTON, p[6] = 180 for BORBAR.
  if (kind == kToolTurn && extra == 0) p[count] = subtype == 2 ? 180.0 : 270.0;
  // The two optional thread numbers come together or not at all. When absent they are derived,
  // p[6] first because p[5] adds it: with p[0] = 1 and both angles 45 degrees, p[6] is 1 and p[5]
  // is 2.
  if (kind == kToolThread && subtype == 0 && extra != 2) {
    if (extra == 1) return kClsfIncorrectFieldCount;
    p[6] = p[0] / std::tan(p[2] * kRadiansPerDegree);
    p[5] = p[0] / std::tan(p[3] * kRadiansPerDegree) + p[6];
  } else if (kind == kToolThread && subtype == 0) {
    std::swap(p[5], p[6]);  // given as P7, then P6
  }
  // With seven numbers the one at index 5 was left out. The last two move up, the higher one first
  // so that it is not overwritten, and index 5 becomes 0.
  if (kind == kToolGroove && extra == 0) {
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

}  // namespace

namespace Zanth::Clsf {

int ReadToolPath(std::string_view statement) {
  Reader& reader = State();
  // Kept because the form is known only after the name and the next token have been read; the
  // older form starts over from here.
  const Scanner after_slash = reader.scanner;
  const std::string name = reader.scanner.Name();
  StoreName(name, sizeof edit.name);
  const Token next = NextToken(kWholeWord);
  if (next.kind == kTokenEnd) {
    edit.state = kReadToolPathAlone;
    return 0;
  }
  if (next.kind == kTokenComma) {
    // Trailing blanks and the closing "!" are dropped before the check. If nothing else is there,
    // npos plus one wraps to 0 and the text is empty.
    std::string text(statement.substr(0, statement.find_last_not_of(" !") + 1));
    Zanth::CountedString<kClsfTextChars> message;
    message.Assign(text);
    // Starts as 1, so the statement is accepted only when the checker both returns 0 and clears
    // this flag.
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

}  // namespace Zanth::Clsf

// Status is 3 from the start and becomes 0 on the last line, so each early return reports failure,
// possibly with edit.tool partly filled. The words have a fixed order, and the numbers follow
// them.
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
  const bool lathe_kind = kind >= kToolTurn && kind <= kToolThread;
  edit.tool[kMachine] = lathe_kind ? kLathe : kMill;
  // `w` holds one word of lookahead. Each step below either recognises it and fetches the next, or
  // leaves it for the following step.
  std::string w = word();
  if ((edit.tool[kSubtype] = SubtypeOf(kind, w)) != 0) w = word();
  if (kind == kToolDrill) {
    if (w != "MILL" && w != "LATHE") return;
    edit.tool[kMachine] = w == "LATHE" ? kLathe : kMill;
    w = word();
  }
  if (kind == kToolMill && w == "LATHE") edit.tool[kMachine] = kLathe, w = word();
  if (lathe_kind) {
    if (SideOf(w) != 0) edit.tool[kSide] = SideOf(w), w = word();
    if (LocationOf(w) != 0) edit.tool[kLocation] = LocationOf(w), w = word();
    if (kind == kToolGroove && CornerOf(w) != 0) edit.tool[kCorner] = CornerOf(w), w = word();
    // These words are accepted and passed over; nothing is stored for them.
    if (w == "MCSX" || w == "MCSY" || w == "MCSZ") w = word();
  }
  const bool lathe = edit.tool[kMachine] == kLathe;
  // Three states: 1 with Y, 0 for a lathe tool without it, -1 where it does not apply. ed185 calls
  // ml099 for 0 and 1 only.
  lathcs.y_flag = w == "Y" ? 1 : lathe ? 0 : -1;
  if (w == "Y") w = word();
  // A word still held here was recognised by no step, or stands out of order.
  if (!w.empty()) return;
  unread();

  double numbers[12];
  int count = 0;
  for (bool more = true; more;) {
    const ToolField field = NextToolField();
    // A statement without numbers leaves the loop with count 0, which the count checks below then
    // refuse for every kind.
    if (field.token.kind == kTokenInvalid && field.delimiter == kDelimEnd && count == 0) break;
    double value = 0;
    if (!Number(field.token, &value) || count == 12) return;
    numbers[count++] = value;
    if (field.delimiter == kDelimEnd)
      more = false;
    else if (field.delimiter != kDelimComma)
      return;
  }
  if (kind == kToolMill) {
    if (count != 5 && count != 7 && count != 10) return;
    std::copy(numbers, numbers + std::min(count, 7), edit.tool_numbers);
    // The last three of ten numbers belong at indices 9 to 11. Indices 7 and 8 are not given in
    // the statement and keep what ClearTool left.
    if (count == 10) std::copy(numbers + 7, numbers + 10, edit.tool_numbers + 9);
  } else {
    const int wanted = ToolDataCount(kind, edit.tool[kSubtype]);
    // The last number may be missing; its place then keeps the value from ClearTool.
    if (count != wanted && count != wanted - 1) return;
    std::copy(numbers, numbers + count, edit.tool_numbers);
  }
  *status = 0;
}

namespace Zanth::Clsf {
namespace {

// Runs `read` on a scanner of its own, and gives the reader its scanner back, also when a fatal
// fault abandons the reading.
template <class Read>
int OnText(const std::string& text, Read read) {
  // The added "!" ends the statement for the scanner. Only the scanner is swapped: `edit` and
  // `lathcs` are still filled as in a normal read.
  const ScopedValue own(State().scanner, Scanner(text + "!"));
  return read();
}

}  // namespace

int ParseToolData(const std::string& after_slash) {
  return OnText(after_slash, [] {
    int status = 0;
    ed110a(&status);
    return status;
  });
}

// Unlike ReadToolPath this does not set edit.state, so callers must go by the returned code.
int ParseOlderToolPath(const std::string& after_slash) {
  return OnText(after_slash, [] { return ReadOlderToolPath(); });
}

}  // namespace Zanth::Clsf
