/*
 * Reads CLSF source line by line, splits it into tokens and keeps the definitions met on the way.
 * ed102 must come first: it resets the shared edit block and finds the first line. Then ed103
 * loads a line into the scanner, ed160 takes tokens from it and ed161 looks at the next character
 * without taking it. Lines come from macro files while edit.input is above zero and otherwise from
 * the edit file's slot. Definitions and copies lie one after another on a single heap of ints,
 * searched by name or walked in order.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "clsf/cl_values.h"
#include "clsf/reader_state.h"
#include "korv/counted_string.h"
#include "korv/file_channels.h"
#include "korv/file_errors.h"
#include "korv/legacy_text.h"
#include "korv/numbered_files.h"
#include "korv/text.h"
#include "qelmath/acom.h"
#include "qelutils/app/ui_hooks.h"
#include "qelutils/clfile/clsf_checks.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/vocabulary.h"
#include "qelutils/core/qelerr.h"
#include "text_lines.h"

namespace Zanth::Clsf {
namespace {

constexpr int kSlot = 1;
constexpr int kErrorLimit = 30;

constexpr std::pair<int, int> kPairs[] = {
    {170, 1011}, {319, 1092}, {318, 1091}, {260, 1023}, {312, 1004}, {208, 1079}, {175, 1058},
    {329, 1100}, {176, 1002}, {320, 1093}, {324, 1095}, {326, 1097}, {325, 1096}, {314, 1062},
    {246, 1003}, {328, 1099}, {282, 3},    {67, 1082},  {323, 1094}, {259, 1008}, {287, 1076},
    {327, 1098}, {316, 2},    {256, 6},    {250, 1036}, {263, 1088}, {317, 1090},
};

void StoreToken(std::string_view text) {
  std::memset(edit.token, ' ', sizeof edit.token);
  std::memcpy(edit.token, text.data(), std::min(text.size(), sizeof edit.token));
}

void StoreText(std::string_view text) {
  // The text is not padded, so text_length alone tells where it ends.
  edit.text_length = static_cast<int>(std::min<std::size_t>(text.size(), kClsfTextChars));
  std::memcpy(edit.text, text.data(), edit.text_length);
}

}  // namespace

Reader& State() {
  static Reader reader;
  return reader;
}

void ResetValues() { std::fill(std::begin(edit.values), std::end(edit.values), kClsfUnset); }

void ClearTool() {
  std::fill(std::begin(edit.tool), std::end(edit.tool), kClsfUnsetInteger);
  std::fill(std::begin(edit.tool_numbers), std::end(edit.tool_numbers), kClsfUnset);
}

Name NameOf(std::string_view word) {
  Name name{};
  // Padding with blanks to eight characters makes a name two ints that compare directly. Names
  // that differ only after the eighth character count as the same.
  char chars[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(chars, word.data(), std::min<std::size_t>(word.size(), 8));
  std::memcpy(name.data(), chars, 8);
  return name;
}

std::optional<int> HeapAdd(HeapKind kind, const std::vector<std::int32_t>& payload) {
  // An entry is its kind, its size and then the payload, and the size includes the first two ints.
  // A payload of 6 gives size 8, so the next entry begins 8 ints further on.
  const int size = static_cast<int>(payload.size()) + 2;
  // A full heap records an error and adds nothing, so callers must be ready for an empty answer.
  if (edit.heap_used < 0 || edit.heap_used + size > kClsfHeapInts) {
    Fault(kClsfTablesFull);
    return std::nullopt;
  }
  const int at = edit.heap_used;
  edit.heap[at] = kind;
  edit.heap[at + 1] = size;
  std::copy(payload.begin(), payload.end(), edit.heap + at + 2);
  edit.heap_used += size;
  return at;
}

std::int32_t* Payload(int entry) { return edit.heap + entry + 2; }

// Drops the entries added since the heap had this size; a larger value changes nothing. The size
// must be one that lay between two entries, or a walk along the sizes would go astray.
void HeapCut(int used) { edit.heap_used = std::clamp(used, 0, edit.heap_used); }

void PutValue(std::vector<std::int32_t>& payload, const Value& value) {
  // A value takes four ints: kind, code and the two halves of the real. GetValue relies on this
  // order.
  std::int32_t real[2];
  std::memcpy(real, &value.number, sizeof real);
  payload.insert(payload.end(), {value.kind, value.code, real[0], real[1]});
}

Value GetValue(const std::int32_t* payload) {
  return {payload[0], payload[1], GetReal(payload + 2)};
}

double GetReal(const std::int32_t* payload) {
  double value;
  // Copied bytewise, since a payload can begin at any int and need not be aligned for a double.
  std::memcpy(&value, payload, sizeof value);
  return value;
}

void PutPosition(std::vector<std::int32_t>& payload, const Position& position) {
  payload.insert(payload.end(), {position.input, position.a, position.b});
}

Position GetPosition(const std::int32_t* payload) { return {payload[0], payload[1], payload[2]}; }

std::optional<Value> LookUpSymbol(std::string_view word) {
  const Name name = NameOf(word);
  // Payloads of named entries begin with the two ints of the name, so their value starts at the
  // third.
  const auto same = [&](const std::int32_t* p) { return p[0] == name[0] && p[1] == name[1]; };
  // The order decides which meaning wins: an argument hides a synonym of the same name, and a
  // synonym hides a scalar. Within one kind the latest entry counts.
  if (auto at = HeapFindLast(kHeapArgument, same)) return GetValue(Payload(*at) + 2);
  if (auto at = HeapFindLast(kHeapSynonym, same)) return GetValue(Payload(*at) + 2);
  if (auto at = HeapFindLast(kHeapScalar, same))
    return Value{kFieldNumber, 0, GetReal(Payload(*at) + 2)};
  // A macro's name is known but has no value, which differs from the empty answer for an unknown
  // word.
  if (HeapFindLast(kHeapMacro, same)) return Value{kFieldSymbol, 0, 0};
  return std::nullopt;
}

int VocabularyCode(std::string_view word) {
  char chars[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  // Only the first six characters take part, so longer words with the same beginning get the same
  // code.
  std::memcpy(chars, word.data(), std::min<std::size_t>(word.size(), 6));
  int kind = CLF_VOC_APT;
  std::int32_t words[2];
  std::memcpy(words, chars, sizeof words);
  return CLF_vocsch(&kind, words);
}

int PairedCode(int code) {
  // A code without a partner answers itself: 170 gives 1011, while 171 stays 171.
  for (const auto& [minor, paired] : kPairs) {
    if (minor == code) return paired;
  }
  return code;
}

// Lines.

Position Tell() {
  Position position{edit.input, edit.next_line[0], edit.next_line[1]};
  if (edit.input > 0) {
    std::int64_t at = 0;
    int status = 0;
    fm1310(&edit.macro_unit, &at, &status);
    // The file offset is split at 31 bits so that each part fits an int without touching its sign.
    // An offset of 5000000000 gives 2 and 705032704, and Seek joins them again.
    position.a = static_cast<int>(at >> 31);
    position.b = static_cast<int>(at & 0x7fffffff);
  }
  return position;
}

void Seek(const Position& position) {
  // A position holds only for the input it was taken from; for another one the call does nothing.
  if (position.input != edit.input) return;
  if (edit.input > 0) {
    const std::int64_t at = (static_cast<std::int64_t>(position.a) << 31) | position.b;
    int status = 0;
    fm1311(&edit.macro_unit, &at, &status);
  } else {
    edit.next_line[0] = position.a;
    edit.next_line[1] = position.b;
  }
}

namespace {

bool ReadMacroFileLine(std::string& text) {
  const int code = Zanth::TextLines::Read(edit.macro_unit, text);
  if (code < 0) {
    // The end of the file is an ordinary end and stays silent, while other failures are reported.
    // Both answer false.
    if (code != FM_END_OF_FILE) {
      qelerr(nullptr, &code);
      s002();
    }
    return false;
  }
  return true;
}

bool ReadSlotLine(std::string& text) {
  // edit.sequence still belongs to the line read last, so the line with the end number is itself
  // read and the one after it is not. An end of -1 means no end.
  if (edit.input == 0 && !GeneratingCl() && edit.end_sequence != -1 &&
      edit.sequence == edit.end_sequence) {
    return false;
  }
  int kind = 0;
  double number = 0;
  EDIT_line_s line{};
  int next[2] = {}, previous[2] = {};
  const int slot = kSlot;
  ed15(&slot, edit.next_line, &kind, next, previous, &number);
  // Checked before anything is stored, so at the end of the text the current and next lines stay
  // as they were.
  if (kind != kEditText) return false;
  ed17(&slot, edit.next_line, &kind, &line, &number);
  text.assign(line.chars, std::clamp(line.length, 0, kEditLineChars));
  // The current line must take the address before next_line moves on.
  std::copy_n(edit.next_line, 2, edit.line);
  std::copy_n(next, 2, edit.next_line);
  edit.sequence = number;
  const int modulus = acom[Zanth::Acom::kProcessorMode] == 3 ? 4096 : 32768;
  // The number loses its fraction and wraps: 40000.5 becomes 7232 with modulus 32768 and 3136 with
  // 4096.
  edit.cl_number = static_cast<int>(std::fmod(std::trunc(number), modulus));
  return true;
}

}  // namespace

bool ReadLine(std::string& text) {
  // Taken before the read, so that a Seek to it reads the same line again.
  State().line_start = Tell();
  const bool read = edit.input > 0 ? ReadMacroFileLine(text) : ReadSlotLine(text);
  if (read) StoreText(text);
  return read;
}

Token NextToken(int length) {
  Reader& reader = State();
  const NextLine next_line = [](std::string& text) {
    // The scanner calls this when a statement goes on to another line. The added mark closes the
    // text, just as in ed103.
    return ReadLine(text) && (text += "!", true);
  };
  Token token = reader.scanner.Next(length, next_line, clsave.accept_bcl_header != 0);
  // A token that was cut is recorded as an error but still returned, so reading goes on.
  if (token.cut) Fault(token.kind == kTokenNumber ? kClsfInvalidNumber : kClsfInvalidSymbol);
  if (token.lost_line) Fault(kClsfIllegalContinuation);
  if (token.file_status != 0) {
    Zanth::CountedString<kClsfTextChars> name;
    name.Assign(token.text);
    qelerr(&name, &token.file_status);
  }
  StoreToken(token.text);
  return token;
}

void ComposeCopies() {
  // Twelve numbers hold three columns of a rotation and then a shift: x becomes m[0]x + m[3]y +
  // m[6]z + m[9].
  double product[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  int active = 0;
  // An entry is at least two ints long. A smaller size ends the walk, because a size of zero would
  // never move on.
  for (int at = 0; at + 1 < edit.heap_used && edit.heap[at + 1] >= 2; at += edit.heap[at + 1]) {
    if (edit.heap[at] != kHeapCopy) continue;
    const std::int32_t* copy = Payload(at);
    const int kind = copy[1], pass = copy[3];
    // On pass zero a copy moves nothing and is not counted as active.
    if (pass <= 0) continue;
    ++active;
    double step[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    if (kind == kWordTransl) {
      // The shift grows with the pass: 10 on pass 3 moves by 30.
      for (int i = 0; i < 3; ++i) step[9 + i] = GetReal(copy + 4 + 2 * i) * pass;
    } else if (kind == kWordXyrot) {
      // The angle is in degrees and grows with the pass: 45 on pass 2 is 90 and turns (1,0) into
      // (0,1).
      const double angle = GetReal(copy + 4) * pass * kRadiansPerDegree;
      step[0] = std::cos(angle), step[1] = std::sin(angle);
      step[3] = -std::sin(angle), step[4] = std::cos(angle);
    }
    // Entries lie outer copy first, and a point moves by the inner copy before the outer one:
    // the product so far applies after this step.
    double composed[12];
    for (int axis = 0; axis < 3; ++axis) {
      for (int i = 0; i < 3; ++i) {
        composed[3 * axis + i] = product[i] * step[3 * axis] + product[3 + i] * step[3 * axis + 1] +
                                 product[6 + i] * step[3 * axis + 2];
      }
    }
    for (int i = 0; i < 3; ++i) {
      // The step's shift is turned by the product so far before the product's own shift is added.
      composed[9 + i] = product[i] * step[9] + product[3 + i] * step[10] +
                        product[6 + i] * step[11] + product[9 + i];
    }
    std::copy(composed, composed + 12, product);
  }
  edit.copies = active;
  std::copy(product, product + 12, edit.transformation);
}

}  // namespace Zanth::Clsf

using namespace Zanth::Clsf;

void ed143() { ed102(); }

void ed102() {
  Reader& reader = State();
  edit.error_count = 0;
  edit.error_limit = kErrorLimit;
  // Macro files left open by an earlier reading are closed.
  while (edit.input > 0) {
    // The loop ends only because ed115 lowers edit.input as it closes a file.
    int status = 0;
    const int zero = 0;
    ed115(&zero, &status);
  }
  edit.input = 0;
  edit.sequence = 0;
  edit.end_sequence = -1;
  edit.heap_used = 0;
  edit.position_known = 0;
  std::fill(std::begin(edit.last_position), std::end(edit.last_position), 0.0);
  edit.new_tool = 0;
  edit.display_switch = 0;
  edit.line_state = 0;
  edit.state = 0;
  edit.major_word = 0;
  ResetValues();
  // Must follow the emptying of the heap: without copies on it this sets the identity and a count
  // of zero.
  ComposeCopies();
  // Statements are put out in the part's current work frame.
  const auto frame = Zanth::Part::IAcomParameterAccess::GetAcomParameterAccess()->GetFrame();
  std::copy(frame.begin(), frame.end(), trnsf.matrix);
  ClearTool();
  std::memset(edit.name, ' ', sizeof edit.name);
  // A lone end mark leaves no tokens from an earlier reading.
  reader.scanner = Scanner("!");
  reader.expect_macro = false;
  int state = 0;
  const int slot = kSlot;
  ed02(&slot, &state, &reader.header, reader.reals);
  reader.slot_open = state >= kEditClsf;
  int kind = 0, next[2] = {}, previous[2] = {};
  double number = 0;
  if (reader.slot_open) {
    // The start address from the header is not itself the first line; the one after it is. If the
    // slot is not open, the address stays zero.
    ed15(&slot, reader.header.start, &kind, next, previous, &number);
  }
  std::copy_n(next, 2, edit.next_line);
  std::copy_n(next, 2, edit.line);
}

void ed103() {
  std::string text;
  if (!ReadLine(text)) {
    edit.line_state = kLineMissing;
    // Without this, tokens of the previous line could still be taken after a failed read.
    State().scanner = Scanner("!");
    return;
  }
  edit.line_state = kLineRead;
  State().scanner = Scanner(text + "!");
}

// The token itself is not returned; callers find its text in edit.token.
void ed160(const int* length) { NextToken(*length); }

void ed161(const int* keep_case, int* character_class, int* character) {
  const Scanner& scanner = State().scanner;
  const std::string_view text = scanner.Text();
  // Past the end of the text the answer is the end mark. The class is taken from the character as
  // written, before it is turned into a capital.
  const char c = scanner.Position() < text.size() ? text[scanner.Position()] : '!';
  *character_class = ClassOf(c);
  *character = static_cast<unsigned char>(*keep_case == 1 ? c : STR_ascii_toupper(c));
}
