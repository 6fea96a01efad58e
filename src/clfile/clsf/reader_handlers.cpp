/*
 * Carries out statements field by field: ed130 leaves a field's kind, code, value and following
 * delimiter in the shared edit block, and the handlers judge both field and delimiter. Repetition
 * lives in heap entries: ed184 records where an index starts, and ed125 counts the passes of a
 * copy and moves the reader back there. Synonyms go to the heap as well, while points, colours and
 * cycle parameters land in edit, an output argument or ptpdis. Routines with a status or answer
 * argument leave a fault to their caller; the others record it with Fault.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "clsf/reader_state.h"
#include "korv/scope_exit.h"
#include "korv/text.h"
#include "qelmath/acom.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/shared_blocks.h"

using namespace Zanth::Clsf;

namespace {

// While the processor mode has this value, Synonyms keeps the code of a minor word as read;
// otherwise it stores the PairedCode of it.
constexpr int kCycleProcessing = 4;

// The token is padded with blanks and has no terminator, so the word ends at the first blank or
// after 20 characters. A bare delimiter gives an empty string.
std::string FieldWord() {
  return std::string(edit.token, std::find(edit.token, edit.token + 20, ' '));
}

// A whole number field; false when the field is no number, or one beyond an integer's range.
bool WholeNumber(int* n) {
  if (edit.field_kind != kFieldNumber) return false;
  const double whole = std::trunc(edit.field_value);
  // The negated test makes NaN fail too, and it must precede the cast, which is undefined outside
  // the range. A field of 2.9 gives 2, and -2.9 gives -2.
  if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
    return false;
  }
  *n = static_cast<int>(whole);
  return true;
}

std::optional<int> IndexEntry(int n) {
  return HeapFindLast(kHeapIndex, [&](const std::int32_t* p) { return p[0] == n; });
}

// What ed126a answers.
enum SynonymStatus : int {
  // The values index kFaults in ed126, so the two lists must change together. A full heap is
  // answered with this one as well.
  kSynonymsRead = 0,
  kUnknownValue = 1,
  kCallAsValue = 2,
  kNameDefined = 3,
  kWrongDelimiter = 4,
};

int Synonyms() {
  for (;;) {
    ed130();
    if (edit.field_kind != kFieldMinor && edit.token[0] == ' ') return kWrongDelimiter;
    // Copied out now, because reading the value overwrites edit.token.
    const std::string name = FieldWord();
    if (edit.delimiter != kDelimComma) return kWrongDelimiter;
    // The new name may already be a word; it must not be a symbol.
    if (LookUpSymbol(name)) return kNameDefined;
    ed130();
    if (edit.field_kind == kFieldMinor && edit.field_code == kWordCall) return kCallAsValue;
    if (edit.field_kind == kFieldInvalid && edit.token[0] == ' ')
      return kWrongDelimiter;  // a delimiter, and no value
    if (edit.field_kind == kFieldInvalid) {
      // When CL is read and not generated, an unknown word or a number that does not convert is
      // bound as kUnknownArgument, and the list goes on.
      if (GeneratingCl()) return kUnknownValue;
      edit.field_kind = kFieldMinor;
      edit.field_code = kUnknownArgument;
    }
    const int pass_pairs = acom[Zanth::Acom::kProcessorMode] != kCycleProcessing;
    const Value value{edit.field_kind,
                      edit.field_kind == kFieldMinor && pass_pairs ? PairedCode(edit.field_code)
                                                                   : edit.field_code,
                      edit.field_value};
    const Name key = NameOf(name);
    std::vector<std::int32_t> payload(key.begin(), key.end());
    PutValue(payload, value);
    // HeapAdd has recorded its own error, so a full heap ends the list without a second fault.
    // Pairs bound before a fault stay in the heap.
    if (!HeapAdd(kHeapSynonym, payload)) return kSynonymsRead;
    if (edit.delimiter == kDelimEnd) return kSynonymsRead;
    if (edit.delimiter != kDelimComma) return kWrongDelimiter;
  }
}

}  // namespace

void ed125() {
  ed130();
  int n = 0;
  if (!WholeNumber(&n)) return Fault(kClsfInvalidField);
  if (edit.delimiter != kDelimComma) return Fault(kClsfInvalidPunctuation);
  const std::optional<int> index = IndexEntry(n);
  if (!index) return Fault(kClsfUndefinedIndex);
  ed130();
  if (edit.field_kind != kFieldMinor) return Fault(kClsfInvalidField);
  const int kind = edit.field_code;
  // How many reals the kind takes between its word and the copy count; -1 marks a word that is no
  // kind of copy.
  const int wanted = kind == kWordSame ? 0 : kind == kWordTransl ? 3 : kind == kWordXyrot ? 1 : -1;
  if (wanted < 0) return Fault(kClsfInvalidField);
  if (edit.delimiter != kDelimComma) return Fault(kClsfInvalidPunctuation);
  double values[3] = {0, 0, 0};
  for (int i = 0; i < wanted; ++i) {
    ed130();
    if (edit.field_kind != kFieldNumber)
      return Fault(edit.delimiter == kDelimEnd ? kClsfIncorrectFieldCount : kClsfInvalidField);
    values[i] = edit.field_value;
    // The copy count must still follow, so an end here means too few fields, even after the last
    // real.
    if (edit.delimiter != kDelimComma)
      return Fault(edit.delimiter == kDelimEnd ? kClsfIncorrectFieldCount
                                               : kClsfInvalidPunctuation);
  }
  ed130();
  int count = 0;
  if (edit.field_kind == kFieldInvalid && edit.delimiter == kDelimEnd)
    return Fault(kClsfIncorrectFieldCount);
  if (!WholeNumber(&count)) return Fault(kClsfInvalidField);
  if (edit.delimiter != kDelimEnd) return Fault(kClsfInvalidPunctuation);
  if (count < 0) return Fault(kClsfInvalidCopy);

  const Position here = State().statement_start;
  // A copy is known by the place of its statement, not by its index number, so two copies of one
  // index count apart. The place starts at integer 10 of the payload: four integers, then three
  // reals of two integers each.
  std::optional<int> copy = HeapFindLast(kHeapCopy, [&](const std::int32_t* p) {
    const Position at = GetPosition(p + 10);
    return at.input == here.input && at.a == here.a && at.b == here.b;
  });
  if (!copy) {
    std::vector<std::int32_t> payload = {n, kind, count, 0};
    for (const double value : values) {
      std::int32_t real[2];
      std::memcpy(real, &value, sizeof real);
      payload.insert(payload.end(), real, real + 2);
    }
    PutPosition(payload, here);
    copy = HeapAdd(kHeapCopy, payload);
    if (!copy) return;
  }
  std::int32_t* entry = Payload(*copy);
  // Integer 3 counts how often this statement was reached. With a count of 2 the first two times
  // seek back to the index and the third ends the copy, so the body is read three times in all. A
  // count of 0 ends it at once.
  if (++entry[3] <= entry[2]) {
    Seek(GetPosition(Payload(*index) + 1));
  } else if (*copy + edit.heap[*copy + 1] == edit.heap_used) {
    // The entry's offset plus its size reaches the end of the heap, so cutting here removes this
    // entry and nothing else.
    HeapCut(*copy);
  } else {
    // Cutting would drop the entries added after this one. The size stays, so that a walk over the
    // heap can still step across it.
    edit.heap[*copy] = 0;  // ended; an entry no lookup finds
  }
  ComposeCopies();
}

void ed184() {
  ed130();
  int n = 0;
  if (!WholeNumber(&n)) return Fault(kClsfInvalidField);
  if (edit.delimiter == kDelimEnd) {
    // The line after the index statement, where its copies start reading again.
    const Position next = Tell();
    if (const std::optional<int> index = IndexEntry(n)) {
      const Position at = GetPosition(Payload(*index) + 1);
      // An outer copy can bring the reader through the same index statement again. The same place
      // is then accepted, and a different place for the same number is a fault.
      if (at.input != next.input || at.a != next.a || at.b != next.b) Fault(kClsfIndexDefined);
      return;
    }
    std::vector<std::int32_t> payload = {n};
    PutPosition(payload, next);
    HeapAdd(kHeapIndex, payload);
    return;
  }
  if (edit.delimiter != kDelimComma) return Fault(kClsfInvalidPunctuation);
  ed130();
  if (edit.field_kind != kFieldMinor || edit.field_code != kWordNomore)
    return Fault(kClsfInvalidField);
  if (edit.delimiter != kDelimEnd) return Fault(kClsfInvalidPunctuation);
  // NOMORE breaks off the current pass of a started copy by going to the copy statement itself,
  // where ed125 counts the next pass or ends the copy. With no such copy it has no effect.
  const std::optional<int> copy =
      HeapFindLast(kHeapCopy, [&](const std::int32_t* p) { return p[0] == n && p[3] > 0; });
  if (copy) Seek(GetPosition(Payload(*copy) + 10));
}

void ed126a(int* status) { *status = Synonyms(); }

void ed126() {
  // The error of each status, in its order.
  static constexpr int kFaults[] = {0, kClsfUndefinedSyn, kClsfIllegalSyn, kClsfSymbolDefined,
                                    kClsfInvalidPunctuation};
  const int status = Synonyms();
  if (status == kUnknownValue && !GeneratingCl()) return;
  if (status != kSynonymsRead) Fault(kFaults[status]);
}

void ed173(int* value) {
  ed130();
  if (edit.field_kind == kFieldInvalid && edit.token[0] == ' ')
    return Fault(kClsfIncorrectFieldCount);
  if (edit.field_kind == kFieldNumber) {
    *value = static_cast<int>(std::trunc(edit.field_value));
    return;
  }
  // The colours do not follow the order of the words: 3007 gives 2 but 3008 gives 1, hence a table
  // and not an offset.
  static constexpr std::pair<int, int> kColours[] = {{3007, 2}, {3008, 1}, {3009, 4}, {3010, 5},
                                                     {3011, 6}, {3012, 7}, {3013, 8}};
  for (const auto& [word, colour] : kColours) {
    if (edit.field_kind == kFieldMinor && edit.field_code == word) {
      *value = colour;
      return;
    }
  }
  Fault(kClsfInvalidField);
}

void ed186a(int* status) {
  ResetValues();
  int count = 0;
  *status = 0;
  for (;;) {
    ed130();
    if (edit.field_kind != kFieldNumber) {
      *status = kClsfInvalidField;
      return;
    }
    // Numbers past the eleventh are counted but not stored, so a list that is too long fails on
    // its count below.
    if (count < 11) edit.values[count] = edit.field_value;
    ++count;
    if (edit.delimiter == kDelimEnd) break;
    if (edit.delimiter != kDelimComma) {
      *status = kClsfInvalidPunctuation;
      return;
    }
  }
  if (count == 3)
    edit.state = kReadGoto;
  else if (count == 6)
    edit.state = kReadGotoAxis;
  else
    *status = kClsfIncorrectFieldCount;
}

void ed186() {
  int status = 0;
  ed186a(&status);
  if (status != 0) Fault(status);
}

void ed189(int* answer) {
  // Reads to the end to judge the whole list: "5,7" answers 1, "5,NOMORE" answers 0, and "5,"
  // answers -1 because a field is missing after the comma.
  for (bool first = true;; first = false) {
    ed130();
    if (edit.delimiter == kDelimEnd) {
      // A last field that is no field is a fault as it is before a comma; only an empty
      // statement has none.
      const bool faulty = edit.field_kind == kFieldInvalid && (edit.token[0] != ' ' || !first);
      *answer = faulty                                                             ? -1
                : edit.field_kind == kFieldMinor && edit.field_code == kWordNomore ? 0
                                                                                   : 1;
      return;
    }
    if (edit.delimiter != kDelimComma || edit.field_kind == kFieldInvalid) {
      *answer = -1;
      return;
    }
  }
}

void ed1870() {
  // A fatal fault may abandon the statement; the mode is put back on that way out too.
  const Zanth::ScopedValue cycle(acom[Zanth::Acom::kProcessorMode], kCycleProcessing);
  static constexpr std::pair<int, int> kKinds[] = {{72, 1}, {71, 2},  {151, 14}, {163, 4},
                                                   {82, 9}, {168, 8}, {190, 15}, {158, 16}};
  ptpdis.kind = 0;
  ptpdis.count = 0;
  bool first = true;
  for (;;) {
    ed130();
    if (edit.field_kind == kFieldMinor) {
      if (first) {
        // The first word sets the kind, and 3 stands for a word that is not in kKinds.
        ptpdis.kind = 3;
        for (const auto& [word, kind] : kKinds) {
          if (word == edit.field_code) ptpdis.kind = kind;
        }
        first = false;
      } else if (ptpdis.count < static_cast<int>(std::size(ptpdis.parameters))) {
        // A later word opens a parameter, and the numbers after it belong to that parameter until
        // the next word. A number before the first parameter is an invalid field.
        ptpdis.parameters[ptpdis.count++] = {edit.field_code, 0, {0, 0, 0}};
      } else {
        Fault(kClsfTablesFull);
        break;
      }
    } else if (edit.field_kind == kFieldNumber && ptpdis.count > 0) {
      auto& parameter = ptpdis.parameters[ptpdis.count - 1];
      if (parameter.n < 3)
        parameter.values[parameter.n++] = edit.field_value;
      else
        Fault(kClsfIncorrectFieldCount);
    } else {
      Fault(kClsfInvalidField);
      break;
    }
    if (edit.delimiter == kDelimEnd) break;
    if (edit.delimiter != kDelimComma) {
      Fault(kClsfInvalidPunctuation);
      break;
    }
  }
}

void m151(const int* /*ignored*/, int* kind) {
  // Set before the first line is read, since GeneratingCl depends on it.
  edit.reader_mode = kReaderGenerating;
  clsdat.mode = kClsfGenerating;
  ed102();
  ed103();
  *kind = 0;
  if (edit.line_state == kLineRead) {
    std::string head(edit.text, std::min(edit.text_length, 5));
    for (char& c : head) c = STR_ascii_toupper(c);
    *kind = head == "$$BCL" ? 1 : head == "$$ISO" ? 2 : 0;
  }
  Reader& reader = State();
  if (reader.slot_open) {
    const int slot = 1;
    int status = 0;
    // Clearing slot_open afterwards keeps a second call from handing the same slot to ed03 again.
    ed03(&slot, &reader.header, reader.reals, &status);
    reader.slot_open = false;
  }
}
