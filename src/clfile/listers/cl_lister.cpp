/*
 * Lists a CL file record by record on the listing device. Run reads a header of length, number and
 * type, then the data, and hands the record to a lister chosen by type; the stored length, not
 * what was listed, gives the place of the next header. The listers read fields at fixed byte
 * offsets and answer whether the run goes on, stopping it when a line cannot be written. One mode
 * is carried between records: a MULTAX record decides how later motion records are laid out.
 */
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "clsf/cl_values.h"
#include "korv/environment.h"
#include "korv/file_channels.h"
#include "korv/file_types.h"
#include "listers/line.h"
#include "listers/listed_file.h"
#include "qelutils/clfile/listers.h"
#include "qelutils/core/qelerr.h"
#include "qelutils/vaziver/listing_device.h"
#include "text_lines.h"

namespace {

using Zanth::Clsf::kWordInsert;
using Zanth::Clsf::kWordMach;
using Zanth::Clsf::kWordPartno;
using Zanth::Clsf::kWordPprint;
using Zanth::Listers::Line;

// The length in a header counts these bytes too, so a record of length 32 has 20 bytes of data.
constexpr int kHeaderBytes = 12;
// No CL record comes near this; a length beyond it is taken for a damaged file.
constexpr int kMaxRecordBytes = 1 << 20;
constexpr int kLastWordNumber = 9999;

enum RecordClass : int {
  kSource = 1000,
  kPostProcessor = 2000,
  kCircle = 3000,
  kMotion = 5000,
  kModes = 9000,
  kEnd = 14000,
};

enum MotionSubclass : int { kFrom = 3, kGoto = 5, kGotoToo = 6 };
constexpr int kMultaxSubclass = 2;

constexpr int kCombin = 1079;
constexpr int kMaxWordNumber = 1199;

// Stopping means that a line could not be written; odd data in a record do not stop the run.
enum Outcome : int { kGoOn = 1, kStop = 2 };

constexpr int kNumberOffset = 17;
constexpr int kTitleWordOffset = 42;
constexpr int kPostLineChars = 60;
constexpr int kPostLineStart = 2;
constexpr int kRealLimit = 59;
constexpr int kRealChars = 15;
constexpr int kDecimals = 9;
constexpr int kValueStart = 12;

// The data of one record. A field beyond its end reads as zeros.
struct Record {
  int length = 0;
  int number = 0;
  int type = 0;
  std::vector<unsigned char> data;

  template <class T>
  T At(int offset) const {
    T value{};
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      const std::size_t at = static_cast<std::size_t>(offset) + i;
      // Each byte is checked by itself, so a field that straddles the end keeps the bytes it has
      // and gets zeros for the rest. Copying bytes also allows doubles at offsets such as 44,
      // which are not multiples of 8.
      if (offset >= 0 && at < data.size()) bytes[i] = data[at];
    }
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  int Int(int offset) const { return At<std::int32_t>(offset); }
  double Real(int offset) const { return At<double>(offset); }
  std::string Chars(int offset, int n) const {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>(At<unsigned char>(offset + i));
    return text;
  }
  int Size() const { return static_cast<int>(data.size()); }
};

enum class Read { kRecord, kNoHeader, kBroken };

class ClLister {
 public:
  explicit ClLister(int unit) : m_unit(unit) {}
  // The destructor closes the vocabulary, so a copy would close the same unit a second time.
  ClLister(const ClLister&) = delete;
  ClLister& operator=(const ClLister&) = delete;
  ~ClLister() {
    int status = 0;
    if (m_vocabulary > 0) fm1400(&m_vocabulary, CFI_CLOSE_KEEP, &status);
  }

  void Run();
  int LastStatus() const { return m_status; }

 private:
  Read ReadRecord(Record& record);
  Outcome List(const Record& record);
  Outcome Source(const Record& record);
  Outcome PostProcessor(const Record& record);
  Outcome Circle(const Record& record);
  Outcome Motion(const Record& record);
  Outcome Modes(const Record& record);
  Outcome Raw(const Record& record, int from);
  bool NameLine(const Record& record, int name, int flag, int subscript);
  bool ValueLine(const char* title, const double* values, int n, int limit, int length);
  void OpenVocabulary();
  std::optional<std::string> Word(int number);

  int m_unit;
  int m_status = 0;
  int m_vocabulary = 0;  ///< 0 before the first post-processor record, negative without a file.
  // Set by the MULTAX record and read by Motion; it holds until the next such record.
  bool m_five_axis = false;
};

// Puts the record number, five wide, at column 17, over any NNNNN standing there in the title.
Line Title(std::string_view text, int width, int number) {
  Line title(text, width);
  title.Integer(number, 5, kNumberOffset);
  return title;
}

Read ClLister::ReadRecord(Record& record) {
  std::int32_t header[3] = {};
  const int three = 3;
  fm1101(&m_unit, &three, header, &m_status);
  if (m_status < 0) return Read::kNoHeader;
  record = {header[0], header[1], header[2], {}};
  // The end record is accepted whatever its length says, and its data are not read.
  if (record.type == kEnd) return Read::kRecord;
  if (record.length < kHeaderBytes || record.length > kMaxRecordBytes) {
    // The read itself succeeded, so the error has to be set here for clf00 to report the damaged
    // file.
    m_status = CFI_fold_code(CFI_ERROR_READ);
    return Read::kBroken;
  }
  record.data.resize(record.length - kHeaderBytes);
  const int bytes = record.Size();
  fm1100(&m_unit, &bytes, record.data.data(), &m_status);
  return m_status < 0 ? Read::kBroken : Read::kRecord;
}

void ClLister::Run() {
  for (;;) {
    std::int64_t start = 0;
    int status = 0;
    fm1310(&m_unit, &start, &status);
    Record record;
    const Read read = ReadRecord(record);
    // An unreadable header lists as the end record, with number 0.
    if (read == Read::kNoHeader) record = {kHeaderBytes, 0, kEnd, {}};
    // A broken record gets the blank separator line but no title; its error reaches the user
    // through LastStatus.
    if (!Line(" ", 1).Write(1) || read == Read::kBroken) return;
    if (record.type == kEnd) {
      Title("RECORD NUMBER --           RECORD TYPE -- FINI  ", 48, record.number).Write(46);
      return;
    }
    if (List(record) == kStop) return;
    // What the record's lister left unread belongs to the record, not to the next header.
    const std::int64_t next = start + record.length;
    fm1311(&m_unit, &next, &status);
  }
}

Outcome ClLister::List(const Record& record) {
  switch (record.type) {
    case kSource:
      return Source(record);
    case kPostProcessor:
      OpenVocabulary();
      return PostProcessor(record);
    case kCircle:
      return Circle(record);
    case kMotion:
      return Motion(record);
    case kModes:
      return Modes(record);
    default: {
      // A record of unlisted type shows its number and type, then all its data as 16-bit integers.
      Line title = Title("RECORD NUMBER -- NNNNN     RECORD TYPE -- NNNNN ", 48, record.number);
      if (!title.Integer(record.type, 5, kTitleWordOffset).Write(47)) return kStop;
      return Raw(record, 0);
    }
  }
}

Outcome ClLister::Source(const Record& record) {
  const Line title =
      Title("RECORD NUMBER --           RECORD TYPE -- SOURCE        ", 56, record.number);
  Line line_number("LINE NUMBER --      ", 20);
  line_number.Integer(record.Int(0), 5, 15);
  // Joins both parts into one line of 53 + 20 = 73 columns.
  if (!Line(title.Prefix(53) + line_number.Prefix(20), 73).Write(73)) return kStop;
  // A zero here means the record has no label, so the label line is left out.
  if (record.Int(4) == 0) return kGoOn;
  Line label("RECORD LABEL --         ", 24);
  return label.Text(record.Chars(20, 8), 16).Write(24) ? kGoOn : kStop;
}

// The file that RIZED_APT_VOC names, opened once a run at the first post-processor record, so
// that a missing vocabulary is reported even when no record of the run asks for a word.
void ClLister::OpenVocabulary() {
  // Zero means not tried yet. After a failure the unit becomes -1, even if the open answered 0, so
  // the error is reported once and not again at each post-processor record.
  if (m_vocabulary != 0) return;
  const char* value = ENV_translate_variable("RIZED_APT_VOC");
  const FSPEC name(
      std::string_view(value ? value : "").substr(0, Zanth::TextLines::kFileSpecChars));
  fm1010(&name, CFI_ACCESS_READ, CFI_TYPE_VOCABULARY, &m_vocabulary);
  if (m_vocabulary <= 0) {
    qelerr(nullptr, &m_vocabulary);
    m_vocabulary = -1;
  }
}

// The word of a vocabulary number; none without a vocabulary.
std::optional<std::string> ClLister::Word(int number) {
  if (m_vocabulary <= 0) return std::nullopt;
  int status = 0;
  // The search starts from the top each time, as numbers may be asked for in any order.
  fm1320(&m_vocabulary, &status);
  for (;;) {
    std::string line;
    status = Zanth::TextLines::Read(m_vocabulary, line);
    if (status < 0) {
      // The file ended without the word and without the closing number 9999, which is reported as
      // an error. Reaching 9999 just means the word is unknown.
      qelerr(nullptr, &status);
      return std::nullopt;
    }
    int found = 0;
    if (!Zanth::Listers::ReadWordNumber(line, &found)) continue;
    // Short words are padded to six characters, so the columns stay even.
    if (found == number) return (line + "      ").substr(0, 6);
    if (found == kLastWordNumber) return std::nullopt;
  }
}

// Text words, COMBIN and all other words have different data layouts, so the major word decides
// how the rest is read. Lines are filled up to a column limit and continued on new ones.
Outcome ClLister::PostProcessor(const Record& record) {
  const Line title =
      Title("RECORD NUMBER -- NNNNN     RECORD TYPE -- POSTPROCESSOR ", 56, record.number);
  if (!title.Write(55)) return kStop;
  const int major = record.Int(0);
  Line line("", kPostLineChars);
  int position = kPostLineStart;
  // Makes room for the next item. If it would pass the limit, the current line is written and a
  // fresh one begun; false means that this write failed. At position 57 a group of 6 would end at
  // 63, beyond 60, so it goes on a new line.
  const auto wrap = [&](int needed, int limit) {
    if (position + needed <= limit) return true;
    const bool written = line.Write(position);
    line = Line("", kPostLineChars);
    position = kPostLineStart;
    return written;
  };
  const auto finish = [&] {
    return position <= kPostLineStart || line.Write(position) ? kGoOn : kStop;
  };

  const char* text_word = major == kWordPprint   ? "PPRINT"
                          : major == kWordPartno ? "PARTNO"
                          : major == kWordInsert ? "INSERT"
                          : major == kWordMach   ? "MACH"
                                                 : nullptr;
  if (text_word) {
    line.Text(text_word, kPostLineStart);
    position = 9;
    // Items are 8 bytes apart, but the first 6 characters of each are listed. The first line takes
    // eight such groups, from column 9 to 57.
    for (int item = 4; item < record.Size(); item += 8) {
      if (!wrap(6, kPostLineChars)) return kStop;
      line.Text(record.Chars(item, 6), position);
      position += 6;
    }
    return finish();
  }
  if (major == kCombin) {
    line.Text("COMBIN", kPostLineStart).Integer(record.Int(4), 5, 9);
    return line.Write(14) ? kGoOn : kStop;
  }
  // An unknown word is listed by its number instead, so a missing vocabulary costs the names but
  // not the listing.
  const auto place_word = [&](int number) {
    if (const std::optional<std::string> word = Word(number)) {
      line.Text(*word, position);
      position += 7;
    } else {
      line.Integer(number, 5, position);
      position += 6;
    }
  };
  place_word(major);
  for (int item = 4; item < record.Size(); item += 8) {
    const int first = record.Int(item);
    const int second = record.Int(item + 4);
    // Eight bytes hold either a word number or a real. Halves of 0 and 71 mean word 71; as a
    // double such a pattern would be a vanishingly small subnormal, so ordinary reals do not
    // match. Two zero halves fail the test and list as the real 0.
    if (first == 0 && second >= 1 && second <= kMaxWordNumber) {
      if (!wrap(6, kPostLineChars)) return kStop;
      place_word(second);
    } else {
      // The real must fit below the limit of the line, not only below its end.
      if (!wrap(kRealChars, kRealLimit)) return kStop;
      const double value = record.Real(item);
      line.Reals(&value, 1, kDecimals, kRealChars, kRealLimit, &position);
      position += 1;
    }
  }
  return finish();
}

// The arguments are byte offsets in the record. A zero flag means no name, which counts as
// success, and a negative subscript offset means that the record has no such field.
bool ClLister::NameLine(const Record& record, int name, int flag, int subscript) {
  if (record.Int(flag) == 0) return true;
  Line line("  NAME --              SUBSCRIPT --         ", 44);
  line.Text(record.Chars(name, 8), 12);
  const int value = subscript < 0 ? 0 : record.Int(subscript);
  // Column 20 is the end of the name (12 + 8), so the subscript heading is cut off when there is
  // no subscript.
  if (value == 0) return line.Write(20);
  return line.Integer(value, 5, 37).Write(42);
}

bool ClLister::ValueLine(const char* title, const double* values, int n, int limit, int length) {
  Line line(title, length);
  int position = kValueStart;
  line.Reals(values, n, kDecimals, kRealChars, limit, &position);
  return line.Write(length);
}

Outcome ClLister::Circle(const Record& record) {
  if (!Title("RECORD NUMBER --           RECORD TYPE -- CIRCLE", 48, record.number).Write(48)) {
    return kStop;
  }
  // The offsets here and below are fixed; in a record that is too short, missing values list as
  // zeros.
  if (!NameLine(record, 12, 24, 40)) return kStop;
  const double center[3] = {record.Real(44), record.Real(52), record.Real(60)};
  const double axis[3] = {record.Real(68), record.Real(76), record.Real(84)};
  const double radius = record.Real(92);
  const bool written = ValueLine("  CENTER --", center, 3, 60, 60) &&
                       ValueLine("  AXIS   --", axis, 3, 60, 60) &&
                       ValueLine("  RADIUS --", &radius, 1, 28, 28);
  return written ? kGoOn : kStop;
}

Outcome ClLister::Motion(const Record& record) {
  const int subclass = record.Int(0);
  Line title = Title("RECORD NUMBER --           RECORD TYPE --               ", 56, record.number);
  if (subclass != kFrom && subclass != kGoto && subclass != kGotoToo) {
    Line word("5000 -      ", 12);
    word.Integer(subclass, 2, 8);
    if (!title.Text(word.Prefix(11), kTitleWordOffset).Write(53)) return kStop;
    // The first four bytes are the subclass, already shown in the title, so the raw data start
    // after them.
    return Raw(record, 4);
  }
  const char* word = subclass == kFrom ? (m_five_axis ? "5-AXIS FROM " : "3-AXIS FROM ")
                                       : (m_five_axis ? "5-AXIS GOTO " : "3-AXIS GOTO ");
  if (!title.Text(std::string_view(word, 11), kTitleWordOffset).Write(53)) return kStop;
  if (!NameLine(record, 4, 16, -1)) return kStop;
  // A five-axis point carries an axis behind its three coordinates. With 68 bytes of data, the 48
  // after offset 20 are two points in 3-axis mode but one point and its axis in 5-axis mode. A
  // wrong mode would thus misread the rest of the record.
  const int point_bytes = m_five_axis ? 48 : 24;
  for (int at = 20; at < record.Size(); at += point_bytes) {
    const double point[3] = {record.Real(at), record.Real(at + 8), record.Real(at + 16)};
    if (!ValueLine("  POINT --", point, 3, kRealLimit, 60)) return kStop;
    if (!m_five_axis) continue;
    const double axis[3] = {record.Real(at + 24), record.Real(at + 32), record.Real(at + 40)};
    if (!ValueLine("  AXIS  --", axis, 3, kRealLimit, 60)) return kStop;
  }
  return kGoOn;
}

Outcome ClLister::Modes(const Record& record) {
  Line title = Title("RECORD NUMBER --           RECORD TYPE --           ", 52, record.number);
  const int subclass = record.Int(4);
  if (subclass == kMultaxSubclass) {
    // Any value other than 1 turns the mode off. Motion records before this one have already been
    // listed with the old setting.
    m_five_axis = record.Int(20) == 1;
    const char* word = m_five_axis ? "MULTAX/ON   " : "MULTAX/OFF  ";
    return title.Text(std::string_view(word, 10), kTitleWordOffset).Write(52) ? kGoOn : kStop;
  }
  Line word("9000 -      ", 12);
  word.Integer(subclass, 2, 8);
  if (!title.Text(word.Prefix(10), kTitleWordOffset).Write(52)) return kStop;
  Line data("  DATA --", 40);
  // The four integers start at byte 8, behind the subclass, and take columns 11, 18, 25 and 32.
  for (int i = 0; i < 4; ++i) data.Integer(record.Int(8 + 4 * i), 6, 11 + 7 * i);
  // The last field ends at column 38.
  return data.Write(38) ? kGoOn : kStop;
}

// The data from `from` on as signed 16-bit items, six to a line.
Outcome ClLister::Raw(const Record& record, int from) {
  constexpr int kPerLine = 6;
  int in_line = 0;
  Line line("  DATA --", 52);
  for (int at = from; at < record.Size(); at += 2) {
    // With an odd number of bytes the last item is one byte of data and one zero byte.
    line.Integer(record.At<std::int16_t>(at), 6, 10 + 7 * in_line);
    if (++in_line < kPerLine) continue;
    if (!line.Write(51)) return kStop;
    line = Line("  DATA --", 52);
    in_line = 0;
  }
  // A partly filled line is written up to its last item: four items give 10 + 7 * 4 = 38. After a
  // full line in_line is 0, so no empty DATA line follows.
  if (in_line > 0 && !line.Write(10 + 7 * in_line)) return kStop;
  return kGoOn;
}

}  // namespace

// Answers 1 when the listing device is not open, and 0 otherwise, including when the file cannot
// be opened or turns out damaged.
int clf00(FSPEC* file) {
  int unit = 0;
  if (!Zanth::Listers::OpenListed(*file, CFI_TYPE_CL, &unit)) return 0;
  int status = 0;
  g510(&status);
  if (status != LISTDEV_OPEN) {
    fm1400(&unit, CFI_CLOSE_KEEP, &status);
    return 1;
  }
  int last = 0;
  {
    // The inner scope ends the lister, and so closes its vocabulary, before the listed file is
    // closed. Its status has to be taken before that.
    ClLister lister(unit);
    lister.Run();
    last = lister.LastStatus();
  }
  fm1400(&unit, CFI_CLOSE_KEEP, &status);
  // An error from reading takes precedence; the result of closing is passed on when the reading
  // went well.
  if (last >= 0) last = status;
  qelerr(nullptr, &last);
  g511();
  return 0;
}
