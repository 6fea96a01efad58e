// Listing reals, points, coordinates and matrices in a part's units.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "kog/session.h"
#include "kog/test_print.h"
#include "korv/l10n.h"
#include "korv/part_units.h"
#include "korv/unicode.h"
#include "qelmath/work_frame.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/info_types.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/type_ref.h"
#include "qelutils/vaziver/listing_output.h"
#include "tavdef/number_format.h"
#include "windows/label_line.h"

using namespace Zanth;
using namespace Zanth::Vaziver::Listing;
using Zanth::Part::Unit::MeasureRef;
using Zanth::Part::Unit::TypeRef;

namespace {

bool AutotestRuns() {
  return KOG::Autotest::IsEnabled() || KOG_is_running_autotest() || ATEST_is_autotest_play();
}

constexpr std::size_t kMaxTitleBytes = 399;

PART_units UnitsOf(unsigned part) {
  return part == 0 ? PART_UNITS_OTHER
                   : Part::IParameterAccess::GetPartParameterAccess()->GetPartUnits(part);
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

using Point = std::array<double, 3>;

/// A point of a part in the part's information unit of length, with that unit's symbol; without a
/// part the point as given and no symbol.
struct ShownPoints {
  ShownPoints(unsigned part, const double* first, const double* second) : units(UnitsOf(part)) {
    std::copy_n(first, 3, points[0].begin());
    if (second != nullptr) std::copy_n(second, 3, points[1].begin());
    if (part == 0) return;
    const TypeRef type = Part::Unit::GetInfoType(part, MeasureRef(QF_MEASURE_LENGTH));
    symbol = Part::Unit::GetLocalizedSymbolChars(type);
    for (Point& point : points) {
      for (double& value : point) value = Part::Unit::ConvertFromBaseType(part, type, value);
    }
  }

  PART_units units;
  std::array<Point, 2> points{};
  std::string symbol;
};

// The characters that a column gives the integer part of its values: the narrow and the medium
// width, else FORMAT_INTEGER_COLUMNS; and what the column holds beyond them.
constexpr int kNarrowIntegers = 4;
constexpr int kMediumIntegers = 8;
constexpr int kBeyondIntegers = 16;

/// How three reals stand in a column: the characters before the point and the decimals.
struct Column {
  Column(PART_units units, const Point& values, int decimals) : units(units) {
    int width = 0;
    FORMAT_ask_max(units, 3, values.data(), &width, &this->decimals);
    if (decimals >= 0) this->decimals = std::min(this->decimals, decimals);
    integers = width <= kNarrowIntegers   ? kNarrowIntegers
               : width <= kMediumIntegers ? kMediumIntegers
                                          : FORMAT_INTEGER_COLUMNS;
  }

  int Width() const { return integers + kBeyondIntegers; }

  /// The value aligned on its point. A value wider than the column starts at its first character,
  /// so that it keeps its sign and leading digits.
  std::string Field(double value) const {
    char buffer[FORMAT_BUFFER_SIZE];
    int first = 0, point = 0;
    FORMAT_real_for_listing(units, value, buffer, &first, &point);
    const int size = static_cast<int>(std::strlen(buffer));
    const int start = std::max(0, std::min(point - integers, first));
    const int end = std::min(size, point + decimals + 1);
    return std::string(buffer + start, buffer + std::max(start, end));
  }

  PART_units units;
  int integers = kNarrowIntegers;
  int decimals = 0;
};

// The line of each axis of two points: the width and the field of each point.
constexpr const char* kPointLines[] = {"XC = %-*s    X = %-*s", "YC = %-*s    Y = %-*s",
                                       "ZC = %-*s    Z = %-*s"};
// The same behind the caller's name of the axis, each field followed by its symbol.
constexpr const char* kGeneralPointLines[] = {
    " = %-*s %s   X = %-*s %s", " = %-*s %s   Y = %-*s %s", " = %-*s %s   Z = %-*s %s"};

void RecordPoint(const char* label, const Point& point) {
  KOG_test_print_param_double_array(point.data(), 3, OrEmpty(label), kJournalPrintType, "0.000001",
                                    1);
}

}  // namespace

void base_ListWin_OutputReal(unsigned part, const char* label, double value,
                             const MeasureRef& measure, int decimals) {
  TypeRef type;
  double shown = value;
  if (part != 0 && measure.IsValid() && measure != MeasureRef(QF_MEASURE_UNITLESS)) {
    type = Part::Unit::GetInfoType(part, measure);
    shown = Part::Unit::ConvertFromBaseType(part, type, value);
  }
  char number[FORMAT_BUFFER_SIZE];
  FORMAT_real_for_printf_dp(UnitsOf(part), shown, decimals, number);
  if (type.IsValid() && !AutotestRuns()) {
    WriteLabelLine(Journal::Skip, label,
                   Format("=  %s %s", number, Part::Unit::GetLocalizedSymbolChars(type)));
  } else {
    WriteLabelLine(Journal::Skip, label, Format("=  %s", number));
  }
  // The journal keeps the value as given, so that it does not depend on the part's settings.
  if (base_ListWin_DoJaXmlWrite()) {
    KOG_test_print_param_double(value, label, kJournalPrintType, "0.000001", 1);
  }
}

void base_ListWin_OutputPoint(unsigned part, const char* label, double* first, double* second,
                              int decimals) {
  const ShownPoints shown(part, first, second);
  if (part != 0 && !AutotestRuns()) {
    const std::string title =
        std::string(label != nullptr ? nat110(label, true) : "") + " (" + shown.symbol + ")";
    base_ListWin_OutputLine(std::string(Unicode::Head(title, kMaxTitleBytes)).c_str());
  } else if (label != nullptr) {
    base_ListWin_OutputLine(std::string(Unicode::Head(label, kMaxTitleBytes)).c_str());
  }
  const Column firstColumn(shown.units, shown.points[0], decimals);
  const Column secondColumn(shown.units, shown.points[1], decimals);
  const int width = firstColumn.Width();
  for (int axis = 0; axis < 3; ++axis) {
    WriteLabelLine(Journal::Skip, " ",
                   Format(kPointLines[axis], width, firstColumn.Field(shown.points[0][axis]), width,
                          secondColumn.Field(shown.points[1][axis])));
  }
  if (base_ListWin_DoJaXmlWrite()) {
    RecordPoint(label, shown.points[0]);
    RecordPoint(label, shown.points[1]);
  }
}

void base_ListWin_OutputPoint_general(unsigned part, char* label, const char* const* names,
                                      double* first, double* second, int decimals) {
  const ShownPoints shown(part, first, second);
  const Column firstColumn(shown.units, shown.points[0], decimals);
  const Column secondColumn(shown.units, shown.points[1], decimals);
  const int width = firstColumn.Width();
  for (int axis = 0; axis < 3; ++axis) {
    // The names are printed as they stand: they are no part of a format.
    WriteLabelLine(
        Journal::Skip, axis == 0 ? label : " ",
        OrEmpty(names[axis]) + Format(kGeneralPointLines[axis], width,
                                      firstColumn.Field(shown.points[0][axis]), shown.symbol, width,
                                      secondColumn.Field(shown.points[1][axis]), shown.symbol));
  }
}

void base_ListWin_OutputCoordinates(unsigned part, char* label, const char* const* names,
                                    double* values) {
  const ShownPoints shown(part, values, nullptr);
  const Column column(shown.units, shown.points[0], -1);
  for (int axis = 0; axis < 3; ++axis) {
    WriteLabelLine(Journal::Skip, axis == 0 ? label : " ",
                   OrEmpty(names[axis]) +
                       Format("  = %-*s", column.Width(), column.Field(shown.points[0][axis])) +
                       " " + shown.symbol);
  }
}

void base_ListWin_OutputCoordinates(char* label, const char* const* names, double* values) {
  base_ListWin_OutputCoordinates(0, label, names, values);
}

void base_ListWin_OutputCoordinates_NewLine(unsigned part, char* label, const char* const* names,
                                            double* values) {
  const ShownPoints shown(part, values, nullptr);
  const Column column(shown.units, shown.points[0], -1);
  base_ListWin_OutputLine(label);
  for (int axis = 0; axis < 3; ++axis) {
    base_ListWin_OutputLine((std::string(OrEmpty(names[axis])) + " = " +
                             column.Field(shown.points[0][axis]) + " " + shown.symbol)
                                .c_str());
  }
}

void base_ListWin_OutputCoordinates_NewLine(char* label, const char* const* names, double* values) {
  base_ListWin_OutputCoordinates_NewLine(0, label, names, values);
}

void base_ListWin_OutputMatrix(unsigned part, const char* label, double* matrix) {
  constexpr const char* kTitles[] = {"X-axis Vector", "Y-axis Vector", "Z-axis Vector"};
  base_ListWin_OutputLine(label);
  for (int row = 0; row < 3; ++row) {
    base_ListWin_OutputSep(LISTDEV_SEP_BLANK);
    // The C columns show the row in the work frame.
    double mapped[3];
    map11(matrix + 3 * row, mapped);
    base_ListWin_OutputPoint(part, kTitles[row], mapped, matrix + 3 * row);
  }
}

void base_ListWin_OutputMatrix(const char* label, double* matrix) {
  base_ListWin_OutputMatrix(0, label, matrix);
}
