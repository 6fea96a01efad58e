// Formatted lines for the listing device (qelutils/vaziver/listing_device.h), which must be open:
// lines for a closed device are dropped without a word.
//
//   base_ListWin_OutputString("Tool", "D8");
//   base_ListWin_OutputSep(LISTDEV_SEP_DASHES);
//
// A label fills 20 columns and is followed by a blank; a longer one pushes the value right, and is
// cut at 133 characters. A message reference at its start ("##" and digits) is dropped. A null text
// is an empty one. Lines are cut and split as by base_ListWin_AddLine.
//
// Everything here belongs to the UI thread.
#pragma once

#include <cstddef>

#include "korv/format.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"

/// The forms without "NoJa" also record their line in a test's journal: see
/// base_ListWin_SetJaXmlWrite.
QELUTILS_API void base_ListWin_OutputLine(const char* text);
QELUTILS_API void base_ListWin_OutputLine(const Zanth::UString& text);
QELUTILS_API void base_ListWin_OutputLineNoJa(const char* text);

/// The most bytes that a formatted line keeps.
inline constexpr std::size_t LISTDEV_MAX_FORMATTED_BYTES = 3072;

/// Formats as printf does, but with the decimal point of every locale a dot, and keeps at most
/// LISTDEV_MAX_FORMATTED_BYTES of the line, cut between characters.
QELUTILS_API void base_ListWin_OutputPrintf(const char* format, ...);
/// The same for arguments that korv/format.h knows by their type, texts of every kind among them.
template <class... Args>
void base_ListWin_OutputPrintf(const char* format, const Args&... args) {
  base_ListWin_OutputLine(
      Zanth::UStringFormatter(format, args...).truncate(LISTDEV_MAX_FORMATTED_BYTES));
}

QELUTILS_API void base_ListWin_OutputString(const char* label, const char* value);
QELUTILS_API void base_ListWin_OutputString(const char* label, const Zanth::UString& value);
QELUTILS_API void base_ListWin_OutputStringNoJa(const char* label, const char* value);
QELUTILS_API void base_ListWin_OutputInteger(const char* label, int value);
/// "true" or "false".
QELUTILS_API void base_ListWin_OutputBool(const char* label, bool value);

/// "=  " and the value. When `part` is not 0 and `measure` is valid and not the dimensionless one,
/// the value is shown in the part's information unit of the measure, followed by the unit's symbol
/// unless an automatic test runs. `decimals` of -1 leaves the decimals to the number format.
QELUTILS_API void base_ListWin_OutputReal(unsigned part, const char* label, double value,
                                          const Zanth::Part::Unit::MeasureRef& measure,
                                          int decimals = -1);

// Points, coordinates and matrices of a part are shown in the part's information unit of length.
// Their values are copied before they are converted: a caller's array is never written. The
// columns line up on the decimal point.

/// A title line, the label with the unit's symbol in brackets (the label alone without a part or
/// while an automatic test runs; no title for a null label then), and one line per axis: the first
/// point in the XC, YC, ZC column and the second in the X, Y, Z one.
QELUTILS_API void base_ListWin_OutputPoint(unsigned part, const char* label, double* first,
                                           double* second, int decimals = -1);
/// Three lines whose first column is named by `names`, with the unit symbol behind each value.
QELUTILS_API void base_ListWin_OutputPoint_general(unsigned part, char* label,
                                                   const char* const* names, double* first,
                                                   double* second, int decimals = -1);
/// Three lines "name  = value symbol", the first behind the label.
QELUTILS_API void base_ListWin_OutputCoordinates(unsigned part, char* label,
                                                 const char* const* names, double* values);
QELUTILS_API void base_ListWin_OutputCoordinates(char* label, const char* const* names,
                                                 double* values);
/// The label on its own line, then three lines "name = value symbol".
QELUTILS_API void base_ListWin_OutputCoordinates_NewLine(unsigned part, char* label,
                                                         const char* const* names, double* values);
QELUTILS_API void base_ListWin_OutputCoordinates_NewLine(char* label, const char* const* names,
                                                         double* values);
/// The label, then per row of the 3x3 matrix a blank line and base_ListWin_OutputPoint of the row
/// mapped into the work frame (XC) and of the row as given (X).
QELUTILS_API void base_ListWin_OutputMatrix(unsigned part, const char* label, double* matrix);
QELUTILS_API void base_ListWin_OutputMatrix(const char* label, double* matrix);

/// The spaced kinds have a blank line above and below. Any other number is
/// LISTDEV_SEP_SPACED_STARS.
enum LISTDEV_separator_e : int {
  LISTDEV_SEP_EQUALS = -3,
  LISTDEV_SEP_STARS = -2,
  LISTDEV_SEP_DASHES = -1,
  LISTDEV_SEP_BLANK = 0,
  LISTDEV_SEP_SPACED_DASHES = 1,
  LISTDEV_SEP_SPACED_STARS = 2,
  LISTDEV_SEP_SPACED_EQUALS = 3,
};
QELUTILS_API void base_ListWin_OutputSep(int kind);

/// The numbers of those of the first `count` bits that are set, on as many lines as they need.
QELUTILS_API void base_ListWin_BitMask(const char* label, const unsigned* bits, unsigned count);

/// Every line of a text file. Raises the file layer's code, with nothing listed, when the file
/// cannot be opened or read.
QELUTILS_API void base_ListWin_OutputFile(const Zanth::UString& path);

/// While this is on and a test is printing (kog/test_print.h), listed values also go to the test's
/// journal, and the check for untranslated texts is off.
QELUTILS_API void base_ListWin_SetJaXmlWrite(bool on);
/// Whether both hold.
QELUTILS_API bool base_ListWin_DoJaXmlWrite();

// The numbered forms. A label is a counted string, of which 399 bytes are kept.

/// base_ListWin_OutputInteger.
QELUTILS_API void g530(int* label, int* value);
/// base_ListWin_OutputReal of a dimensionless value without a part.
QELUTILS_API void g531(int* label, double* value);
/// base_ListWin_OutputPoint.
QELUTILS_API void g533(unsigned part, int* label, double* first, double* second);
/// base_ListWin_OutputString of `*length` bytes of `value`, at most 80.
QELUTILS_API void g532(int* label, const char* value, int* length);
/// base_ListWin_OutputSep.
QELUTILS_API void g534(int* kind);
/// base_ListWin_OutputLine.
QELUTILS_API void g536(int* label);
