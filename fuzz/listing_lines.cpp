// The line writer and the formatters take any text, counted string, text file and real. They stay
// within their arguments, and split no character. The input is one setting and a text.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz.h"
#include "korv/unicode.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/units/module.h"
#include "qelutils/vaziver/info_window.h"
#include "qelutils/vaziver/listing_device.h"
#include "qelutils/vaziver/listing_output.h"
#include "support/files.h"

namespace {

using namespace Zanth;
using namespace Zanth::Vaziver;

// Opens the listing on a temporary file that replaces an earlier one, then requires that the
// listing window reports an open device.
void OpenDevice() {
  FSPEC name(test::TempPath("fuzz.lis"));
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &name.length, &kind, &status);
  fuzz::Require(BASE_LISTWIN_open_device_no_header() == LISTDEV_OPEN);
}

// Clears the window after reading it, so that each check sees only what was listed since the one
// before.
UString TakeListed() {
  const UString text = InfoWindow::GetDocumentContext()->ToString(kPlainText);
  InfoWindow::Clear();
  return text;
}

/// A counted string with no byte to spare beyond its last word.
std::vector<int> Counted(std::string_view text, bool negative) {
  // One word for the length, then the text rounded up to whole words: 5 bytes take 1 + 2 words.
  // The filler is not zero, so no NUL follows the text.
  std::vector<int> words(1 + (text.size() + sizeof(int) - 1) / sizeof(int), 0x21212121);
  // The complement keeps even an empty text negative: 0 becomes -1, and 5 becomes -6.
  words[0] = negative ? ~static_cast<int>(text.size()) : static_cast<int>(text.size());
  text.copy(reinterpret_cast<char*>(words.data() + 1), text.size());
  return words;
}

void ListTexts(const UString& text, std::vector<int>& counted) {
  const int* chars = counted.data() + 1;
  int status = 0;
  base_ListWin_AddLine(text.c_str());
  base_ListWin_OutputString(text.c_str(), text);
  base_ListWin_OutputPrintf("%s", text);
  // The mask covers only the words after the length, 32 bits each and at most 256 bits; 5 bytes of
  // text make 64 bits, an empty text none.
  base_ListWin_BitMask(text.c_str(), reinterpret_cast<const unsigned*>(chars),
                       32 * std::min<std::size_t>(counted.size() - 1, 8));
  base_ListWin_OutputFile(test::WriteTempFile("fuzz.txt", text));
  g512(chars, counted.data(), &status);
  g530(counted.data(), counted.data());
  g532(counted.data(), reinterpret_cast<const char*>(chars), counted.data());
  g536(counted.data());
}

/// The text's bytes read as nine reals, which may be infinite or not numbers at all.
void ListReals(const UString& text) {
  static const bool started = (Part::Unit::InitModule(), true);
  fuzz::Require(started);
  double reals[9] = {};
  // At most 72 bytes are copied, and a shorter text leaves the remaining reals at zero.
  std::memcpy(reals, text.c_str(), std::min(sizeof reals, text.str().size()));
  int counted[2] = {1, 'a'};
  // The second name holds printf directives, which would be acted on if a name were ever used as a
  // format.
  const char* names[] = {text.c_str(), "%s%n", ""};
  // A writable copy, since `data()` must give a plain char pointer; it ends at the first NUL of
  // the text.
  std::string label = text.c_str();
  // The remainder keeps the sign, so the last argument runs from -19 to 19: a byte of -56 gives
  // -16.
  base_ListWin_OutputReal(0, text.c_str(), reals[0], Part::Unit::MeasureRef(QF_MEASURE_UNITLESS),
                          static_cast<signed char>(text[0]) % 20);
  g531(counted, reals);
  base_ListWin_OutputPoint(0, text.c_str(), reals, reals + 3, static_cast<signed char>(text[0]));
  base_ListWin_OutputPoint_general(0, label.data(), names, reals + 3, reals + 6);
  base_ListWin_OutputCoordinates(label.data(), names, reals + 6);
  base_ListWin_OutputCoordinates_NewLine(label.data(), names, reals);
  base_ListWin_OutputMatrix(text.c_str(), reals);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The device stays open between runs and is opened again only if it is found closed.
  if (BASE_LISTWIN_is_listdev_closed()) OpenDevice();
  fuzz::Input input(data, size);
  const bool negativeLength = input.Byte() == '-';
  const UString text(input.Rest());
  std::vector<int> counted = Counted(text, negativeLength);

  base_ListWin_AddLine(text);
  // Line breaks are taken out of both sides, because the listing may hold breaks that the text
  // does not.
  fuzz::Require(TakeListed().replace_all("\n", "") == text.replace_all("\n", ""),
                "splitting a line loses nothing");

  ListTexts(text, counted);
  // TakeListed comes first so that it runs, and clears the window, even for an invalid text. With
  // the operands swapped, that listing would be left for the next check.
  fuzz::Require(Unicode::IsValid(TakeListed()) || !Unicode::IsValid(text), "no character is split");

  ListReals(text);
  fuzz::Require(Unicode::IsValid(TakeListed()) || !Unicode::IsValid(text), "no character is split");
  return 0;
}
