// The numbered forms of the listing formatters.
#include <algorithm>

#include "korv/unicode.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/vaziver/listing_output.h"
#include "windows/counted_text.h"

using namespace Zanth;
using namespace Zanth::Vaziver::Listing;

namespace {

constexpr int kMaxLabelBytes = 399;
constexpr int kMaxValueBytes = 80;

UString CutText(const char* chars, int length, int maxBytes) {
  // Looking one character past the limit tells whether the limit falls inside one.
  const int read = std::min(length, maxBytes + static_cast<int>(Unicode::kMaxCharBytes));
  return UString(Unicode::Head(BoundedText(chars, read), maxBytes));
}

UString Label(const int* counted) {
  return CutText(CountedChars(counted), *counted, kMaxLabelBytes);
}

}  // namespace

void g530(int* label, int* value) { base_ListWin_OutputInteger(Label(label).c_str(), *value); }

void g531(int* label, double* value) {
  base_ListWin_OutputReal(0, Label(label).c_str(), *value,
                          Part::Unit::MeasureRef(QF_MEASURE_UNITLESS));
}

void g533(unsigned part, int* label, double* first, double* second) {
  base_ListWin_OutputPoint(part, Label(label).c_str(), first, second);
}

void g532(int* label, const char* value, int* length) {
  base_ListWin_OutputString(Label(label).c_str(), CutText(value, *length, kMaxValueBytes).c_str());
}

void g534(int* kind) { base_ListWin_OutputSep(*kind); }

void g536(int* label) { base_ListWin_OutputLine(Label(label)); }
