/*
 * Lists a BCL file as text lines on the listing device. The file is a stream of 32-bit words in
 * which a header word carries a record code and number, and the words after it are data. The run
 * loop picks a lister by code; records of variable length end where the next header is seen, while
 * point and arc records have a length known beforehand. Words are named through a vocabulary text
 * file. The scale in globap.bcl_scale is shared state: a units record changes it for the records
 * that follow.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "clsf/cl_values.h"
#include "korv/clock.h"
#include "korv/environment.h"
#include "korv/file_channels.h"
#include "korv/file_types.h"
#include "korv/legacy_text.h"
#include "listers/line.h"
#include "listers/listed_file.h"
#include "qelutils/clfile/decimal_place.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/listers.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/core/qelerr.h"
#include "qelutils/vaziver/listing_device.h"
#include "text_lines.h"

namespace {

using Zanth::Clsf::kWordDisply;
using Zanth::Clsf::kWordInsert;
using Zanth::Clsf::kWordPartno;
using Zanth::Clsf::kWordPprint;
using Zanth::Listers::Line;
using Word = std::uint32_t;

constexpr int kNoVocabularyVariable = -1035000;
constexpr int kLastWordNumber = 9999;
constexpr int kTextBufferChars = 60;
constexpr int kWordLineChars = 396;

// For the two goto ranges the code also holds the number of points, as its distance from the first
// code of the range: 4098 means two points without an axis.
enum RecordCode : int {
  kEndOfFile = 0,
  kEndWord = 1,
  kLastWordCode = 4095,
  kGotoFirst = 4096,
  kGotoLast = 4351,
  kArc = 4352,
  kAxisGotoFirst = 4608,
  kAxisGotoLast = 4863,
  kUnitsRecord = 5129,
};

enum MinorWord : int { kUnscaledNext = 25, kScaleNext = 49, kMillimetres = 301, kInches = 303 };
constexpr int kMinorWordMark = 32767;

// A header has its top two bits set to 10. Small negative data such as -5 (0xFFFFFFFB) have both
// bits set, so they are not mistaken for headers.
bool IsHeader(Word word) { return (word >> 31) == 1 && ((word >> 30) & 1) == 0; }
// The upper half marks the word and the lower half holds its vocabulary number: 0x7FFF0019 is
// minor word 25.
bool IsMinorWord(Word word) { return (word >> 16) == kMinorWordMark; }
bool IsTextWord(int code) {
  return code == kWordDisply || code == kWordPprint || code == kWordPartno || code == kWordInsert;
}

// The four bytes of a word, the most significant first.
std::string Bytes(Word word) {
  return {static_cast<char>(word >> 24), static_cast<char>(word >> 16),
          static_cast<char>(word >> 8), static_cast<char>(word)};
}

class BclLister {
 public:
  BclLister(int unit, int vocabulary) : m_unit(unit), m_vocabulary(vocabulary) {}

  void Run();
  int LastStatus() const { return m_status; }

 private:
  std::optional<Word> ReadWord();
  /// The next data word of a record; none at the next header, which is left to be read again.
  std::optional<Word> ReadData();
  void SkipToHeader();
  std::optional<std::string> Lookup(int number);
  int WordRecord(int code, int number);
  int Points(int code, int number, bool with_axis);
  int ArcRecord(int number);
  int Unknown(Word header);

  int m_unit;
  int m_vocabulary;
  int m_status = 0;
  // Tells the two reasons for an empty ReadData apart: true when a header ended the record, false
  // when the read failed.
  bool m_at_header = false;
};

std::optional<Word> BclLister::ReadWord() {
  Word word = 0;
  const int one = 1;
  fm1104u(&m_unit, &one, &word, &m_status);
  if (m_status < 0) return std::nullopt;
  return word;
}

std::optional<Word> BclLister::ReadData() {
  std::int64_t position = 0;
  int status = 0;
  // The position is noted before the read so that a header can be put back for Run to read. A
  // separate status keeps m_status for the result of the read itself.
  fm1310(&m_unit, &position, &status);
  const std::optional<Word> word = ReadWord();
  m_at_header = word && IsHeader(*word);
  if (!m_at_header) return word;
  fm1311(&m_unit, &position, &status);
  return std::nullopt;
}

// A record that cannot be listed is passed over whole, so that its data are not taken for headers.
void BclLister::SkipToHeader() {
  while (ReadData()) {
  }
}

std::optional<std::string> BclLister::Lookup(int number) {
  int status = 0;
  // Each lookup searches from the top of the vocabulary, because the previous one left the file
  // wherever it stopped.
  fm1320(&m_vocabulary, &status);
  std::optional<std::string> found;
  for (;;) {
    std::string line;
    status = Zanth::TextLines::Read(m_vocabulary, line);
    if (status < 0) break;
    // The word stands in the first 6 characters and its number in the next 5. Padding to 11 keeps
    // the number field inside short lines.
    line.resize(std::max<std::size_t>(line.size(), 11), ' ');
    const int width = 5;
    int field_status = 0, value = 0;
    decode_integer_field(&width, line.data() + 6, &field_status, &value);
    // Lines whose number is signed or not numeric are passed over.
    if (field_status != kFieldRead) continue;
    if (value == number) {
      found = line.substr(0, 6);
      break;
    }
    // Number 9999 closes the vocabulary. It is tested after the match, so 9999 itself can still be
    // found.
    if (value == kLastWordNumber) break;
  }
  qelerr(nullptr, &status);
  return found;
}

// Builds one line for the whole record: the number at column 1, the word at 8 and the data from 15
// on. If the major word or a minor word is missing from the vocabulary, the rest of the record is
// skipped and no line is written.
int BclLister::WordRecord(int code, int number) {
  Line line("", kWordLineChars);
  line.Integer(number, 5, 1);
  std::optional<std::string> word = Lookup(code);
  if (!word) {
    SkipToHeader();
    return 1;
  }
  if (code == kEndWord) word = "End   ";
  line.Text(*word, 8);
  int position = 15;
  const int decimals = CP_ask_clsf_decimal_place();
  // Grows the line before placing the text, since the amount of data is not known until the next
  // header turns up.
  const auto place = [&](std::string_view text) {
    line.Grow(position + static_cast<int>(text.size()));
    line.Text(text, position);
    position += static_cast<int>(text.size());
  };

  if (IsTextWord(code)) {
    std::string gathered;
    while (const std::optional<Word> data = ReadData()) {
      // A full buffer holds 15 words of four characters. It is appended to the same line, so long
      // text is not broken up.
      if (gathered.size() == kTextBufferChars) {
        place(gathered);
        gathered.clear();
      }
      gathered += Bytes(*data);
    }
    place(gathered);
  } else {
    // Which scale the next value takes: that in force, 1, or it becomes the scale itself.
    enum class Next { kScaled, kUnscaled, kScale } next = Next::kScaled;
    while (const std::optional<Word> data = ReadData()) {
      if (IsMinorWord(*data)) {
        const int minor = static_cast<int>(*data & 0xFFFF);
        position += 1;
        const std::optional<std::string> minor_word = Lookup(minor);
        if (!minor_word) {
          SkipToHeader();
          return 1;
        }
        place(*minor_word);
        position += 1;
        // The new scale outlives this record and applies to later points and arcs. The data word
        // 25400 lists as 25.4 after kMillimetres and as 2.54 after kInches.
        if (code == kUnitsRecord && minor == kMillimetres) globap.bcl_scale = 1000;
        if (code == kUnitsRecord && minor == kInches) globap.bcl_scale = 10000;
        if (code == kUnitsRecord && minor == kScaleNext) next = Next::kScale;
        // This choice holds until the next value, even if other minor words come between, because
        // they continue past the reset below.
        if (minor == kUnscaledNext) next = Next::kUnscaled;
        continue;
      }
      const auto signed_word = static_cast<std::int32_t>(*data);
      // A value that sets the scale is itself listed with scale 1, so the line shows the raw
      // number.
      if (next == Next::kScale) globap.bcl_scale = signed_word;
      const int scale = next == Next::kScaled ? globap.bcl_scale : 1;
      next = Next::kScaled;
      const int ignored = 0, kind = kBclOneValue;
      double value = 0;
      decode_bcl_values(&ignored, &kind, &scale, &signed_word, &value);
      const int width = decimals + 5;
      line.Grow(position + width);
      int length = 0, kept = 0, status = 0;
      std::string text(width, ' ');
      const int start = 0;
      xlrsr(&value, &decimals, &width, &start, text.data(), &length, &kept, &status);
      place(text);
      position += 1;
    }
  }
  if (m_status < 0 && !m_at_header) return 1;  // the file failed inside the record
  return line.Write(position) ? 0 : 1;
}

int BclLister::Points(int code, int number, bool with_axis) {
  // The count in the code ends the record, not a header test, so a coordinate whose top bits look
  // like a header is still read as data. Code 4096 gives no points and no lines.
  const int points = code - (with_axis ? kAxisGotoFirst : kGotoFirst);
  const int decimals =
      with_axis ? std::min(CP_ask_clsf_decimal_place(), 4) : CP_ask_clsf_decimal_place();
  const int words = with_axis ? 6 : 3;
  for (int point = 0; point < points; ++point) {
    std::int32_t data[6] = {};
    const int count = words;
    fm1104u(&m_unit, &count, reinterpret_cast<Word*>(data), &m_status);
    if (m_status < 0) return 1;
    double values[6] = {};
    const int ignored = 0, kind = with_axis ? kBclLengthsWithAxis : kBclLengths;
    decode_bcl_values(&ignored, &kind, &globap.bcl_scale, data, values);
    // An axis of all zeros is left out, and the point lists as three lengths.
    const int n = with_axis && (values[3] != 0 || values[4] != 0 || values[5] != 0) ? 6 : 3;
    // With 4 decimals, six values give (4 + 5) * 6 + 14 = 68 columns; without an axis the limit is
    // 3 * (4 + 4) + 17 = 41.
    const int limit = with_axis ? (decimals + 5) * n + 14 : 3 * (decimals + 4) + 17;
    Line line("        Goto", std::max(limit, 15));
    line.Integer(number, 5, 1);
    int position = 15;
    line.Reals(values, n, decimals, decimals + 4, limit, &position);
    if (!line.Write(position)) return 1;
  }
  return 0;
}

// Reads nine words in one go: three scaled lengths, three fixed-point axis parts and three more
// scaled lengths. They become three lines, of which the first carries the record number.
int BclLister::ArcRecord(int number) {
  std::int32_t data[9] = {};
  const int nine = 9;
  fm1104u(&m_unit, &nine, reinterpret_cast<Word*>(data), &m_status);
  if (m_status < 0) return 1;
  double values[9] = {};
  const int ignored = 0, axis = kBclLengthsWithAxis, lengths = kBclLengths;
  decode_bcl_values(&ignored, &axis, &globap.bcl_scale, data, values);
  decode_bcl_values(&ignored, &lengths, &globap.bcl_scale, data + 6, values + 6);
  const int decimals = CP_ask_clsf_decimal_place();
  const int limit = 3 * (decimals + 4) + 17;
  const char* titles[3] = {"        Arc", "", "        Goto"};
  for (int i = 0; i < 3; ++i) {
    Line line(titles[i], limit);
    if (i == 0) line.Integer(number, 5, 1);
    int position = 15;
    line.Reals(values + 3 * i, 3, decimals, decimals + 4, limit, &position);
    if (!line.Write(position)) return 1;
  }
  return 0;
}

// Lists a record of unknown code as its raw bytes, starting with the header word without its top
// bit.
int BclLister::Unknown(Word header) {
  std::string raw = Bytes(header & 0x7FFFFFFFu);
  while (const std::optional<Word> data = ReadData()) raw += Bytes(*data);
  if (m_status < 0 && !m_at_header) return 1;
  return Line(raw, static_cast<int>(raw.size())).Write(static_cast<int>(raw.size())) ? 0 : 1;
}

void BclLister::Run() {
  // Whatever word comes next is taken as a header, so each lister has to consume its record
  // completely. For 0x90010007, clearing the top bit leaves code 0x1001 (4097, one point) and
  // record number 7. The listers' results are not used here, so a record that cannot be listed
  // does not end the run.
  while (const std::optional<Word> word = ReadWord()) {
    const Word header = *word & 0x7FFFFFFFu;
    const int code = static_cast<int>(header >> 16);
    const int number = static_cast<int>(header & 0xFFFF);
    if (code == kEndOfFile) {
      Line("        End-OF-FILE ", 20).Integer(number, 5, 1).Write(20);
      return;
    }
    if ((code >= kEndWord && code <= kLastWordCode) || code == kUnitsRecord) {
      WordRecord(code, number);
    } else if (code >= kGotoFirst && code <= kGotoLast) {
      Points(code, number, false);
    } else if (code == kArc) {
      ArcRecord(number);
    } else if (code >= kAxisGotoFirst && code <= kAxisGotoLast) {
      Points(code, number, true);
    } else {
      Unknown(*word);
    }
  }
}

void Close(int* unit, bool report) {
  int status = 0;
  fm1400(unit, CFI_CLOSE_KEEP, &status);
  if (report) qelerr(nullptr, &status);
}

}  // namespace

// Answers 1 when the listing device is not open, and 0 otherwise, even if a file could not be
// opened. Problems with the vocabulary are reported through qelerr.
int bcl00(FSPEC* file) {
  int unit = 0;
  if (!Zanth::Listers::OpenListed(*file, CFI_TYPE_BCL, &unit)) return 0;
  const char* vocabulary_name = ENV_translate_variable("RIZED_BCL_VOC");
  if (vocabulary_name == nullptr) {
    int missing = kNoVocabularyVariable;
    qelerr(nullptr, &missing);
    Close(&unit, false);
    return 0;
  }
  int vocabulary = 0;
  // The vocabulary is opened before the device, so a failure here leaves no listing begun.
  int code = CFI_fold_code(CFI_open_file(vocabulary_name, CFI_ACCESS_READ, CFI_TYPE_SPECIFICATION,
                                         CFI_FORMAT_TEXT, &vocabulary));
  if (code < 0) {
    qelerr(nullptr, &code);
    Close(&unit, false);
    return 0;
  }
  int status = 0;
  g510(&status);
  if (status != LISTDEV_OPEN) {
    Close(&unit, false);
    Close(&vocabulary, false);
    return 1;
  }
  const std::string shown(file->View());
  Line("BCL File ...  " + shown, std::max<int>(48, 14 + static_cast<int>(shown.size())))
      .Write(14 + static_cast<int>(shown.size()));
  Line(" ", 1).Write(1);
  int clock[2] = {};
  char date[10];
  clkrd(clock);
  clkds(clock, date);
  // The length is given explicitly because the ten characters of date leave no room for a
  // terminator.
  Line("Date     ...  " + std::string(date, 10), 24).Write(24);
  Line(" ", 1).Write(1);
  Line("Rec.No. Data  ", 14).Write(14);
  BclLister(unit, vocabulary).Run();
  Close(&unit, true);
  Close(&vocabulary, false);
  g511();
  return 0;
}
