/*
 * Collects numbered errors in the shared edit block and puts them out as a list on the listing
 * device. ed165 adds an entry and, when its code is fatal, calls md1000 at once and then empties
 * the list. md1000 can also be called on its own; it leaves the entries in place. A switch in acom
 * decides whether the outcome reaches a person through dialogs or a program through raised codes.
 */
#include <array>
#include <cmath>
#include <string>

#include "korv/clock.h"
#include "korv/error.h"
#include "korv/legacy_report.h"
#include "korv/legacy_text.h"
#include "korv/text.h"
#include "qelmath/acom.h"
#include "qelmath/batch.h"
#include "qelutils/app/dialogs.h"
#include "qelutils/app/ui_hooks.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/vaziver/listing_device.h"

namespace {

constexpr int kAbandonedCode = 895172;
constexpr int kAbandonedLine = 71;
constexpr const char* kAbandonedSource = "qelutils\\no\\ind\\ed165";
constexpr int kFatalRaised = 1545437;
constexpr int kListedRaised = 1545438;
constexpr int kListingFailed = 2;
constexpr int kListIt = -2;

constexpr std::array<std::string_view, 23> kFirstTable = {
    "INVALID SYMBOL",
    "INVALID NUMBER",
    "INVALID PUNCTUATION",
    "INVALID MAJOR WORD",
    "INVALID FIELD",
    "INDEX DEFINED",
    "INVALID COPY",
    "UNDEFINED INDEX",
    "SYMBOL DEFINED",
    "UNDEFINED SYN",
    "UNDEFINED MACRO",
    "UNDEFINED ARGUMENT",
    "INVALID STATEMENT",
    "INCORRECT NO OF FIELDS",
    "TOO MANY CHARACTERS",
    "SPEED OUT OF RANGE",
    "ILLEGAL SYN",
    "GOTO MISSING",
    "ILLEGAL FIELD AFTER EQUAL SIGN",
    "INVALID TOOL ANGLE",
    "INVALID COUPLET",
    "INVALID MINOR WORD",
    "INCORRECT CONE RECORD",
};

constexpr std::array<std::string_view, 11> kFatalTable = {
    "MAX NO OF ERRORS",     "ILLEGAL CONTINUATION",   "TABLES FULL",
    "ILLEGAL MACRO DEF",    "MISSING TERMAC",         "MACRO STATEMENT MISSING",
    "INVALID UNITS RECORD", "PARTNO OUT OF SEQUENCE", "UNITS OUT OFSEQUENCE",
    "UNITS NOT SPECIFIED",  "NUMBER OUT OF RANGE",
};

// The switch is the low byte of the word alone, so a value of 256 reads as off.
bool ErrorsGoToProgram() { return (acom[Zanth::Acom::kErrorsToProgram] & 0xff) != 0; }

// Answers the device's status for the line.
int List(const std::string& line) {
  const int length = static_cast<int>(line.size());
  int status = 0;
  g512(reinterpret_cast<const int*>(line.c_str()), &length, &status);
  return status;
}

std::string Today() {
  int clock[2] = {};
  char date[10];
  clkrd(clock);
  clkds(clock, date);
  // The length is given explicitly, so the text does not depend on a terminating null in the
  // buffer.
  return std::string(date, sizeof date);
}

// A line from an xledit format.
template <class... Args>
std::string Edited(const char* format, const Args*... arguments) {
  constexpr int kWidth = 200;
  char line[kWidth];
  int position = 0;
  xledit(line, format, &kWidth, &position, arguments...);
  return std::string(line, position);
}

void ListEntries(int mode) {
  if (mode == kClsfGenerating) {
    const std::string file(ppcomc.cl_file.View());
    List(Edited("ERROR ENCOUNTERED WHILE GENERATING CL-FILE... %c", file.c_str()));
    List("");
    std::string heading = "+++ CL-FILE GENERATION ERROR LIST +++  DATE: " + Today();
    heading.resize(60, ' ');
    List(heading);
  } else {
    List("ERROR LIST  " + Today());
  }
  for (const char* line : {"", "CL SOURCE FILE", "    LINE   ERROR", ""}) List(line);
  for (int i = 0; i < edit.error_count; ++i) {
    const auto& entry = edit.errors[i];
    const std::string message(CLSF_error_message(entry.code));
    const std::string line = Edited("%-8j%-8j  %c", &entry.line, &entry.code, message.c_str());
    // A positive status from the device ends the list early. The entries after it go unlisted, yet
    // the list still counts as made.
    if (List(line) > 0) break;
  }
}

// Opens the listing device and lists; false when the list was not made: the user declined it, or
// the device could not be opened.
bool ListToDevice(int mode) {
  const bool to_program = ErrorsGoToProgram();
  if (!to_program) {
    gt231();
    // The question is left out in the mode that lists at once. Otherwise the one answer that goes
    // on is kListIt; any other returns before a device is opened.
    if (mode != kClsfListAtOnce) {
      const char* question[] = {"Do you want to list path errors?"};
      MT_BUTTONS_t buttons{};
      buttons.show[0] = buttons.show[2] = true;
      if (mtWarningDialog("List Errors", question, 1, false, &buttons) != kListIt) return false;
    }
    int status = 0;
    g510(&status);
    // When errors go to a program, the device is opened once and the flag in acom keeps later
    // lists from opening it again, so g511 is not called on that path. In batch it is not opened
    // here at all.
    if (status >= kListingFailed) return false;
  } else if (!ZOLP_in_batch() && acom[Zanth::Acom::kErrorListingOpen] == 0) {
    int status = 0;
    g510(&status);
    if (status >= kListingFailed) return false;
    acom[Zanth::Acom::kErrorListingOpen] = 1;
  }
  ListEntries(mode);
  if (!to_program) g511();
  return true;
}

}  // namespace

std::string_view CLSF_error_message(int code) {
  // Ordinary codes count from 1, so 1 gives INVALID SYMBOL and 23 INCORRECT CONE RECORD. Fatal
  // codes count from kClsfFirstFatal, and a code outside both ranges gives an empty text.
  if (code >= 1 && code <= static_cast<int>(kFirstTable.size())) return kFirstTable[code - 1];
  const int fatal = code - kClsfFirstFatal;
  if (fatal >= 0 && fatal < static_cast<int>(kFatalTable.size())) return kFatalTable[fatal];
  return {};
}

void ed165(const int* code) {
  // In this mode nothing is recorded: ordinary codes are dropped, and a fatal one leaves through
  // ERROR_escape.
  if (clsdat.mode == kClsfNoErrors) {
    if (*code >= kClsfFirstFatal) ERROR_escape(kAbandonedSource, kAbandonedLine, kAbandonedCode);
    return;
  }
  // The set limit can lower the capacity of the array but not exceed it. With a limit of zero or
  // less no error is recorded.
  const int limit = std::min(edit.error_limit, static_cast<int>(std::size(edit.errors)));
  if (edit.error_count >= limit) return;
  auto& entry = edit.errors[edit.error_count++];
  // The last free entry tells that the list is full instead of naming its own error: with a limit
  // of 30, the 30th error is stored as kClsfMaxErrors.
  entry.code = edit.error_count == limit ? kClsfMaxErrors : *code;
  entry.line = static_cast<int>(std::trunc(edit.sequence));
  if (entry.code >= kClsfFirstFatal) {
    // The count is cleared after the call, because md1000 reads the entries and returns at once
    // when there are none.
    md1000(&clsdat.mode);
    edit.error_count = 0;
  }
}

void md1000(const int* mode) {
  if (edit.error_count <= 0) return;
  const bool to_program = ErrorsGoToProgram();
  const int handled = iferr.handled_by_program != 0 ? 1 : 0;
  // A fatal code counts only when it went into a list that was made: a declined list, or none for
  // a program that handles its errors itself, reports no fatal failure.
  const bool listed = !(inzolp() && handled) && ListToDevice(*mode);
  bool fatal = false;
  for (int i = 0; listed && i < edit.error_count; ++i) {
    fatal |= edit.errors[i].code >= kClsfFirstFatal;
  }
  if (fatal && *mode >= kClsfListAtOnce) {
    if (to_program) {
      ZOLP_raise_code(&kFatalRaised, &handled, &iferr);
    } else {
      const char* lines[] = {"A fatal error occured during CL-Generation."};
      mtErrorDialog("Fatal Error", lines, 1, false, nullptr);
    }
  } else if (to_program) {
    // Reached also when the list was declined, was not made or held no fatal code, so a program
    // still hears of a list that was not empty.
    ZOLP_raise_code(&kListedRaised, &handled, &iferr);
  }
}
