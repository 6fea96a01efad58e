// Listing texts, integers, separators, bit masks and files, and the switch for journal output.
#include <cstdarg>
#include <string>
#include <vector>

#include "kog/test_print.h"
#include "korv/bit_mask.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "korv/scope_exit.h"
#include "korv/text.h"
#include "korv/ui_state.h"
#include "qelutils/vaziver/listing_device.h"
#include "qelutils/vaziver/listing_output.h"
#include "windows/label_line.h"

using namespace Zanth;
using namespace Zanth::Vaziver::Listing;

namespace {

constexpr const char* kBlankLine = " ";

bool g_journalOutput = false;
bool g_savedNlmChecking = false;

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

const char* ForListing(const char* text) { return nat110(OrEmpty(text), true); }

// Records `text` as it stands: callers pass what the journal is to hold.
void RecordText(const char* text, const char* tag) {
  if (!base_ListWin_DoJaXmlWrite()) return;
  const TextPtr record(TEXT_init_string(OrEmpty(text)));
  KOG_test_print_param_text(record.get(), tag, kJournalPrintType);
}

char RuleCharacter(int kind) {
  if (kind == LISTDEV_SEP_DASHES || kind == LISTDEV_SEP_SPACED_DASHES) return '-';
  if (kind == LISTDEV_SEP_EQUALS || kind == LISTDEV_SEP_SPACED_EQUALS) return '=';
  return '*';
}

/// Removes what fits one line from a list of numbers, ending behind a comma, and answers it.
std::string_view TakeLineOfNumbers(std::string_view& numbers) {
  constexpr std::size_t kWidth = 59;
  const std::size_t size =
      numbers.size() <= kWidth ? numbers.size() : numbers.rfind(',', kWidth - 1) + 1;
  const std::string_view line = numbers.substr(0, size);
  numbers.remove_prefix(size);
  return line;
}

std::vector<UString> ReadLines(const UString& path) {
  int channel = 0;
  int code = CFI_open_file(path.c_str(), CFI_ACCESS_READ, CFI_TYPE_ANY, CFI_FORMAT_TEXT, &channel);
  if (code != 0) ERROR_raise(KORV_HERE, code, "Unable to open file %s", path);
  ScopeExit abandon([&] { CFI_close_file(&channel, CFI_CLOSE_ABANDON); });

  std::vector<UString> lines;
  for (UString line; (code = CFI_read_line(channel, line)) == 0;) lines.push_back(line);
  if (code != CFI_ERROR_END_OF_FILE) ERROR_raise(KORV_HERE, code);
  abandon.Dismiss();
  CFI_close_file(&channel, CFI_CLOSE_KEEP);
  return lines;
}

}  // namespace

void Vaziver::Listing::WriteLabelLine(Journal journal, const char* label, std::string_view value) {
  constexpr std::size_t kMaxLabelChars = 133;
  char shownLabel[400];
  STR_copy_nchars(label, sizeof shownLabel, kMaxLabelChars, shownLabel);
  char line[LISTDEV_MAX_FORMATTED_BYTES + 1];
  STR_snprintf(line, sizeof line, "%-20U %s", ForListing(shownLabel), value);
  base_ListWin_AddLine(line);
  if (journal == Journal::Record) RecordText(ForListing(line), "INFO");
}

void base_ListWin_OutputLineNoJa(const char* text) { base_ListWin_AddLine(ForListing(text)); }

// The journal holds the line as it was passed, before the listing's conversion.
void base_ListWin_OutputLine(const char* text) {
  base_ListWin_OutputLineNoJa(text);
  if (STR_compare(text, kBlankLine) != 0) RecordText(text, "LISTING");
}

void base_ListWin_OutputLine(const UString& text) { base_ListWin_OutputLine(text.c_str()); }

void base_ListWin_OutputPrintf(const char* format, ...) {
  VaArguments arguments;
  va_start(arguments.list, format);
  const std::string line = FormatVaList(format, arguments);
  va_end(arguments.list);
  base_ListWin_OutputLine(UString::from_locale(line.c_str()).truncate(LISTDEV_MAX_FORMATTED_BYTES));
}

void base_ListWin_OutputString(const char* label, const char* value) {
  WriteLabelLine(Journal::Record, label, OrEmpty(value));
}

void base_ListWin_OutputString(const char* label, const UString& value) {
  base_ListWin_OutputString(label, Memory::SMPtr<char>(TemporaryNameString(value)).get());
}

void base_ListWin_OutputStringNoJa(const char* label, const char* value) {
  WriteLabelLine(Journal::Skip, label, OrEmpty(value));
}

void base_ListWin_OutputInteger(const char* label, int value) {
  WriteLabelLine(Journal::Skip, label, Format("%d", value));
  if (base_ListWin_DoJaXmlWrite()) KOG_test_print_param_int(value, label, kJournalPrintType);
}

void base_ListWin_OutputBool(const char* label, bool value) {
  base_ListWin_OutputString(label, value ? "true" : "false");
}

void base_ListWin_OutputSep(int kind) {
  constexpr std::size_t kRuleWidth = 60;
  const bool bare = kind >= LISTDEV_SEP_EQUALS && kind <= LISTDEV_SEP_DASHES;
  if (!bare) base_ListWin_AddLine(kBlankLine);
  if (kind == LISTDEV_SEP_BLANK) return;
  base_ListWin_AddLine(std::string(kRuleWidth, RuleCharacter(kind)).c_str());
  if (!bare) base_ListWin_AddLine(kBlankLine);
}

void base_ListWin_BitMask(const char* label, const unsigned* bits, unsigned count) {
  char* text = nullptr;
  BITS_ask_bits_set_string(bits, count, &text);
  const Memory::SMPtr<char> owner(text);
  std::string_view numbers = text;
  WriteLabelLine(Journal::Record, label, TakeLineOfNumbers(numbers));
  while (!numbers.empty()) WriteLabelLine(Journal::Record, "", TakeLineOfNumbers(numbers));
}

void base_ListWin_OutputFile(const UString& path) {
  try {
    // Read whole first: the file may be the listing file, which grows as it is listed.
    for (const UString& line : ReadLines(path)) base_ListWin_AddLine(line);
  } catch (const std::exception& caught) {
    Error::Capture(caught).Rethrow();
  }
}

void base_ListWin_SetJaXmlWrite(bool on) {
  if (on && KOG_test_is_printing()) {
    base_ListWin_OutputLineNoJa("**** Begin output for XML validation ****");
  } else if (base_ListWin_DoJaXmlWrite()) {
    base_ListWin_OutputLineNoJa("**** End output for XML validation ****");
  }
  if (on == g_journalOutput) return;
  g_journalOutput = on;
  if (on) {
    g_savedNlmChecking = NLM_checking(false);
  } else {
    NLM_checking(g_savedNlmChecking);
  }
}

bool base_ListWin_DoJaXmlWrite() { return g_journalOutput && KOG_test_is_printing(); }
