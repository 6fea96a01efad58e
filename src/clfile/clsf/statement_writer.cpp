/*
 * Turns motion and tool records into statement text and hands the lines on. ed343 maps a motion
 * through the shared output matrix `trnsf` and calls ed29, which has CLSF_format_statement fill a
 * line and passes it to ed28. A Statement tracks the column and the worst number status while the
 * line is built. Where numbers run past the limit in circles and tool data, the writer goes back
 * to a saved column and tries again with fewer decimals.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "clsf/cl_values.h"
#include "clsf/fault.h"
#include "korv/legacy_text.h"
#include "qelmath/frames.h"
#include "qelmath/tolerance.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/decimal_place.h"
#include "qelutils/clfile/shared_blocks.h"

namespace {

using Zanth::Clsf::Fault;
using Zanth::Clsf::kDegreesPerRadian;

constexpr int kNumberWidth = 10;
// Put and Numbers stop here. PutWhole goes by kEditLineChars instead, so names and free text are
// not held to this limit.
constexpr int kLineLimit = 120;
constexpr int kAxisDecimals = 7;

// A statement line being filled from its first column.
class Statement {
 public:
  // The line is blanked at once, but its final length is stored by the destructor, so it must not
  // be read while the Statement is alive.
  explicit Statement(EDIT_line_s* line) : m_line(line) {
    std::memset(m_line->chars, ' ', kEditLineChars);
    m_line->length = 0;
  }
  ~Statement() { m_line->length = m_position; }

  // Text that would pass the limit is not written, and answers false.
  bool Put(std::string_view text) {
    // All or nothing: at column 118 "Y," just fits, at 119 none of it is written. The status then
    // stays past the limit until Rewind, and Numbers writes nothing meanwhile.
    if (static_cast<int>(text.size()) > kLineLimit - m_position) {
      m_status = kNumberPastLimit;
      return false;
    }
    std::memcpy(m_line->chars + m_position, text.data(), text.size());
    m_position += static_cast<int>(text.size());
    return true;
  }
  // Puts a whole text, as much of it as the line holds.
  void PutWhole(std::string_view text) {
    // Text that does not fit is cut without touching the status.
    const auto n = std::min<std::size_t>(text.size(), kEditLineChars - m_position);
    std::memcpy(m_line->chars + m_position, text.data(), n);
    m_position += static_cast<int>(n);
  }
  // The values separated by commas, after a comma unless the line ends in a slash or comma.
  void Numbers(const double* values, int n, int decimals) {
    if (n <= 0 || m_status == kNumberPastLimit) return;
    // An empty line counts as ending in a slash. The check lets several calls with different
    // decimals build one list, such as a point followed by its axis, with commas only between
    // values.
    const char last = m_position > 0 ? m_line->chars[m_position - 1] : '/';
    if (last != '/' && last != ',' && !Put(",")) return;
    const int width = kNumberWidth, limit = kLineLimit;
    int status = 0;
    xlsfs(values, &n, &decimals, &width, &limit, &m_position, m_line->chars, &status);
    // The worst status of several calls is kept, which needs the status constants to rise from
    // fitting to past the limit.
    m_status = std::max(m_status, status);
  }
  void Numbers(const std::vector<double>& values, int decimals) {
    Numbers(values.data(), static_cast<int>(values.size()), decimals);
  }
  // Goes back to a column, blanking what follows, for writing again.
  void Rewind(int position) {
    // Resetting the status matters as much as blanking: Numbers refuses to write while it is past
    // the limit.
    std::memset(m_line->chars + position, ' ', kEditLineChars - position);
    m_position = position;
    m_status = kNumberFits;
  }

  int Position() const { return m_position; }
  int Status() const { return m_status; }

 private:
  EDIT_line_s* m_line;
  int m_position = 0;
  int m_status = kNumberFits;
};

// A negative length gives an empty view and one that is too large is cut to the field, so the
// count in a record cannot lead past its characters. The view refers to the record and copies
// nothing.
std::string_view Counted(std::int32_t length, const char* chars, int most) {
  return {chars, static_cast<std::size_t>(std::clamp(length, 0, most))};
}

// Writes the numbers again with one decimal fewer while they pass the limit; the statement that
// still does not fit at no decimals is an error.
template <class Write>
void FitByDecimals(Statement& statement, int decimals, Write write) {
  // `write` must add everything from this column on, as each retry starts here again. From 3
  // decimals it runs at most four times, with 3, 2, 1 and 0.
  const int start = statement.Position();
  write(decimals);
  while (statement.Status() == kNumberPastLimit && decimals > 0) {
    statement.Rewind(start);
    write(--decimals);
  }
  if (statement.Status() == kNumberPastLimit) Fault(kClsfInvalidNumber);
}

bool IsSet(double value) { return value != kClsfUnset; }

// The parameters of a tool as "TLDATA/" writes them, P1 to P12 in `p[1]` to `p[12]`.
std::vector<double> ToolValues(int kind, int subtype, const double* p) {
  // The inverse of the conversion in the replay: angles go back to degrees, and values are listed
  // in statement order, which is not always P order.
  const auto deg = [&](int i) { return p[i] * kDegreesPerRadian; };
  switch (kind) {
    case kToolDrill:
      return {p[1], p[2], p[3], deg(5), p[6]};
    case kToolTurn:
      // P2 is held as half the written number, hence the doubling.
      if (subtype == 1) return {p[1], 2 * p[2], p[6], deg(10)};
      if (subtype == 2) return {p[1], p[2], deg(3), deg(4), p[6], p[7], deg(10)};
      return {p[1], p[2], deg(3), deg(4), p[6], deg(10)};
    case kToolGroove:
      // Ring tools list P4, P5, P3, matching the order in which the replay assigns them.
      if (subtype == 1) return {p[1], p[2], p[4], deg(5), deg(3), deg(10), p[6], p[7]};
      return {p[1], p[2], p[3], p[4], deg(5), deg(10), p[6], p[7]};
    case kToolThread:
      if (subtype == 1 || subtype == 2)
        return {p[1], p[2], deg(3), deg(4), p[5], p[6], p[7], p[10]};
      // P5 is left out because the replay derives it from P3 and P4.
      return {p[1], p[2], deg(3), deg(4), p[6], p[7], p[10]};
    case kToolWedm:
      return {p[1], p[2], p[3]};
    case kToolBarrel:
      return {p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]};
    case kToolTCutter:
      return {p[1], p[2], p[3], p[4], p[5], p[6]};
    default: {
      // Gives 5, 7 or 10 numbers, the counts that ed110a accepts for a mill. P10 is tested first
      // because its group also needs P6 and P7 in front; P8 and P9 are not written.
      std::vector<double> values = {p[1], p[2], p[3], deg(4), deg(5)};
      if (IsSet(p[10])) {
        values.insert(values.end(), {p[6], p[7], p[10], p[11], p[12]});
      } else if (IsSet(p[6])) {
        values.insert(values.end(), {p[6], p[7]});
      }
      return values;
    }
  }
}

bool IsLatheKind(int kind) {
  return kind == kToolTurn || kind == kToolGroove || kind == kToolThread;
}

// A plain turning, grooving or threading tool is subtype 0, or has none.
bool HasValues(int kind, int subtype) {
  // Kinds other than the lathe ones have values whatever their subtype. A lathe kind with an
  // unknown variant gets its words but no numbers.
  if (!IsLatheKind(kind)) return true;
  const int variants = kind == kToolGroove ? 1 : 2;
  return subtype == 0 || subtype == kClsfUnsetInteger || (subtype >= 1 && subtype <= variants);
}

void ToolData(Statement& statement, const int* tool, const double* parameters) {
  // For the known kinds the words follow the order in which ed110a tests them: kind, variant,
  // machine, side, location, corner, Y. Changing the order here would make the line unreadable
  // there.
  const int kind = tool[kToolKind], subtype = tool[kToolSubtype], machine = tool[kToolMachine];
  const bool known = kind >= kToolMill && kind <= kToolTCutter;
  statement.Put("TLDATA/");
  static constexpr std::string_view kKindWords[] = {"MILL,",   "DRILL,", "TURN,",   "GROOVE,",
                                                    "THREAD,", "WEDM,",  "BARREL,", "TCUTTER,"};
  statement.Put(known ? kKindWords[kind - 1] : "MILL,");
  if (kind == kToolTurn && subtype == 1) statement.Put("BUTTON,");
  if (kind == kToolTurn && subtype == 2) statement.Put("BORBAR,");
  if (kind == kToolGroove && subtype == 1) statement.Put("RING,");
  if (kind == kToolThread && subtype == 1) statement.Put("BUTTRESS,");
  if (kind == kToolThread && subtype == 2) statement.Put("ACME,");

  // A mill names its machine only when it is a lathe; ed110a takes MILL as the default.
  if (kind == kToolMill && tool[kToolUse] == 2 && machine == 2) statement.Put("LATHE,");
  if (kind == kToolDrill || !known) statement.Put(machine == 2 ? "LATHE," : "MILL,");
  if (IsLatheKind(kind) || !known) {
    // An unset side is written as LEFT, and an unset corner below as TL, while a location outside
    // 1 to 3 adds no word.
    statement.Put(tool[kToolSide] == 2 ? "RIGHT," : "LEFT,");
    const int location = tool[kToolLocation];
    if (location == 1) statement.Put("INSIDE,");
    if (location == 2) statement.Put("OUTSIDE,");
    if (location == 3) statement.Put("FACE,");
  }
  if (kind == kToolGroove || !known) {
    const int corner = tool[kToolCorner];
    statement.Put(corner == 2 ? "TC," : corner == 3 ? "TR," : "TL,");
  }
  const bool y_allowed =
      IsLatheKind(kind) || !known || ((kind == kToolMill || kind == kToolDrill) && machine != 1);
  if (y_allowed && tool[kToolYFlag] == 1) statement.Put("Y,");

  if (!HasValues(kind, subtype)) return;
  double p[13];
  // The parameters start at index 0 and are shifted by one, so that p[1] is P1.
  std::memcpy(p + 1, parameters, 12 * sizeof(double));
  const std::vector<double> values = ToolValues(known ? kind : kToolMill, subtype, p);
  FitByDecimals(statement, CP_ask_clsf_decimal_place(),
                [&](int decimals) { statement.Numbers(values, decimals); });
}

void Frame(Statement& statement, const double* values) {
  statement.Put("MSYS/");
  const int start = statement.Position();
  int decimals = kAxisDecimals;
  statement.Numbers(values, 9, decimals);
  // The retry here is on shortened numbers, not on the line limit. All nine values are written
  // again with one decimal fewer, down to 1, so that they share one precision.
  while (statement.Status() == kNumberShortened && decimals > 1) {
    statement.Rewind(start);
    statement.Numbers(values, 9, --decimals);
  }
}

void Circle(Statement& statement, const double* values) {
  statement.Put("CIRCLE/");
  const int dp = CP_ask_clsf_decimal_place();
  // Eleven values can pass the limit: all of them lose a decimal until they fit.
  FitByDecimals(statement, std::max(dp, kAxisDecimals), [&](int fewer_from) {
    const int cut = std::max(dp, kAxisDecimals) - fewer_from;
    statement.Numbers(values, 3, std::max(dp - cut, 0));
    statement.Numbers(values + 3, 3, std::max(kAxisDecimals - cut, 0));
    statement.Numbers(values + 6, 5, std::max(dp - cut, 0));
  });
}

}  // namespace

void CLSF_format_statement(const int* type, const int* record, const double* values,
                           EDIT_line_s* line) {
  // A type outside the known range is written as a GOTO, so `values` must then hold at least three
  // numbers.
  const int kind = *type >= kClsfGoto && *type <= kClsfToolData ? *type : kClsfGoto;
  const int dp = CP_ask_clsf_decimal_place();
  Statement statement(line);
  switch (kind) {
    case kClsfGoto:
      statement.Put("GOTO/");
      statement.Numbers(values, 3, dp);
      break;
    case kClsfGotoWithAxis:
      statement.Put("GOTO/");
      statement.Numbers(values, 3, dp);
      // The axis has its own fixed precision, independent of the decimals asked for coordinates.
      statement.Numbers(values + 3, 3, kAxisDecimals);
      break;
    case kClsfGodlta:
    case kClsfGodltaSix:
      statement.Put("GODLTA/");
      statement.Numbers(values, kind == kClsfGodlta ? 3 : 6, dp);
      break;
    case kClsfCircle:
      Circle(statement, values);
      break;
    case kClsfToolPath: {
      // What `record` points to depends on the type: a tool-path record here, a text line for
      // kClsfText, the tool integers for kClsfToolData. The other types do not read it, and it may
      // be null for them.
      const auto* names = reinterpret_cast<const CLSF_tool_path_s*>(record);
      statement.PutWhole("TOOL PATH/");
      statement.PutWhole(Counted(names->name_length, names->name, kClsfToolPathNameChars));
      const std::string_view tool =
          Counted(names->tool_length, names->tool, kClsfToolPathNameChars);
      if (!tool.empty()) {
        statement.PutWhole(",TOOL,");
        statement.PutWhole(tool);
      }
      break;
    }
    case kClsfEndOfPath:
      statement.Put("END-OF-PATH");
      break;
    case kClsfText: {
      const auto* text = reinterpret_cast<const EDIT_line_s*>(record);
      statement.PutWhole(Counted(text->length, text->chars, kEditLineChars));
      break;
    }
    case kClsfFrame:
      Frame(statement, values);
      break;
    case kClsfFeedRate:
      // No feed rate is a rapid motion, a statement of its own that the line kinds, the field
      // reader and the walks over a tool path know as such.
      if (eqz(values[0])) {
        statement.Put("RAPID");
      } else {
        statement.Put("FEDRAT/");
        statement.Numbers(values, 1, dp);
      }
      break;
    case kClsfToolData:
      ToolData(statement, record, values);
      break;
  }
}

void ed29(const int* slot, EDIT_header_s* header, double* reals, const int* type, const int* record,
          const double* values) {
  // CLSF_format_statement blanks and fills the line and has set its length by the time it returns,
  // so ed28 gets a finished line.
  EDIT_line_s line;
  CLSF_format_statement(type, record, values, &line);
  const double automatic = 0;
  ed28(slot, header, reals, &line, &automatic);
}

namespace {

// The point given in the frame of origin `origin` and rotation `rotation`, mapped by the output
// matrix and given in that frame again.
void MapPoint(const double* point, const double* origin, const double* rotation, double* out) {
  // The origin is added after the rotation and taken off before turning back; the matrix acts on
  // the point in between. Without rotation, origin (10,0,0) and a matrix that mirrors x take
  // (1,0,0) to 11, then -11, then -21.
  double p[3];
  h100(point, rotation, p);
  for (int i = 0; i < 3; ++i) p[i] += origin[i];
  h956(p, trnsf.matrix, p);
  for (int i = 0; i < 3; ++i) p[i] -= origin[i];
  h105(p, rotation, out);
}

// A direction has no position, so the origin plays no part and the matrix is applied through h100,
// as for axes elsewhere.
void MapVector(const double* vector, const double* rotation, double* out) {
  double v[3];
  h100(vector, rotation, v);
  h100(v, trnsf.matrix, v);
  h105(v, rotation, out);
}

}  // namespace

void ed343(const int* slot, EDIT_header_s* header, double* reals, const int* motion,
           const double* values, const double* frame) {
  const double* origin = frame;
  const double* rotation = frame + 3;
  // The size alone is used for dividing; a negative scale is dealt with separately below.
  const double size = std::fabs(trnsf.scale);
  double mapped[11];
  int type = 0, count = 0;
  switch (*motion) {
    case kMotionCircle:
    case kMotionCircleScaled:
      type = kClsfCircle, count = 11;
      break;
    case kMotionGotoWithAxis:
      type = kClsfGotoWithAxis, count = 6;
      break;
    case kMotionGoto:
      type = kClsfGoto, count = 3;
      break;
    case kMotionGodlta:
      type = kClsfGodlta, count = 3;
      break;
    default:
      return;
  }
  // Everything is copied first, then the first three and, where present, the next three are
  // replaced. The last five values of a circle thus pass on unmapped.
  std::copy(values, values + count, mapped);
  MapPoint(values, origin, rotation, mapped);
  if (count > 3) MapVector(values + 3, rotation, mapped + 3);
  const bool divided = *motion == kMotionGotoWithAxis || *motion == kMotionCircleScaled;
  // The mapped axis is divided by the scale's size: with scale 2, (0,0,2) becomes (0,0,1). A scale
  // of zero skips the division.
  if (divided && size != 0) {
    for (int i = 3; i < 6; ++i) mapped[i] /= size;
  }
  // With a negative scale the axis is reversed, and so is the value behind it, mapped[6].
  if (*motion == kMotionCircleScaled && trnsf.scale < 0) {
    for (int i = 3; i < 7; ++i) mapped[i] = -mapped[i];
  }
  // The record can be null because none of the four types chosen above reads it.
  ed29(slot, header, reals, &type, nullptr, mapped);
}
