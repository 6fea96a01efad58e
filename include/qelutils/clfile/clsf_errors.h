// The error list of CL generation. While a cutter-location source file is read, every fault is
// recorded with the line where it occurred (`edit.sequence`); the list goes to the listing device
// after a question to the user, or to a running program of the legacy language.
//
//   clsdat.mode = kClsfListAtOnce;
//   const int code = kClsfIncorrectFieldCount;
//   ed165(&code);     // "INCORRECT NO OF FIELDS" on the current line
//   md1000(&clsdat.mode);
//
// The entries live in the `edit` block (qelutils/clfile/shared_blocks.h); codes of 100 and above
// are fatal and list the entries at once.
#pragma once

#include <string_view>

#include "qelutils/export.h"

/// The errors of CL generation, by the codes that the error list shows.
enum CLSF_error_e : int {
  kClsfInvalidSymbol = 1,
  kClsfInvalidNumber = 2,
  kClsfInvalidPunctuation = 3,
  kClsfInvalidMajorWord = 4,
  kClsfInvalidField = 5,
  kClsfIndexDefined = 6,
  kClsfInvalidCopy = 7,
  kClsfUndefinedIndex = 8,
  kClsfSymbolDefined = 9,
  kClsfUndefinedSyn = 10,
  kClsfUndefinedMacro = 11,
  kClsfUndefinedArgument = 12,
  kClsfInvalidStatement = 13,
  kClsfIncorrectFieldCount = 14,
  kClsfTooManyCharacters = 15,
  kClsfSpeedOutOfRange = 16,
  kClsfIllegalSyn = 17,
  kClsfGotoMissing = 18,
  kClsfIllegalFieldAfterEqual = 19,
  kClsfInvalidToolAngle = 20,
  kClsfInvalidCouplet = 21,
  kClsfInvalidMinorWord = 22,
  kClsfIncorrectConeRecord = 23,
  // Fatal.
  kClsfMaxErrors = 100,
  kClsfIllegalContinuation = 101,
  kClsfTablesFull = 102,
  kClsfIllegalMacroDef = 103,
  kClsfMissingTermac = 104,
  kClsfMacroStatementMissing = 105,
  kClsfInvalidUnitsRecord = 106,
  kClsfPartnoOutOfSequence = 107,
  kClsfUnitsOutOfSequence = 108,
  kClsfUnitsNotSpecified = 109,
  kClsfNumberOutOfRange = 110,
};

/// Codes from this one on are fatal.
inline constexpr int kClsfFirstFatal = 100;

/// The message of an error code, or an empty text for a code that has none.
QELUTILS_API std::string_view CLSF_error_message(int code);

/// Records one error. In mode kClsfNoErrors nothing is kept, and a fatal code abandons the
/// operation (ERROR_escape). Otherwise the entry is kept while fewer than 30 are pending; the 30th
/// becomes "MAX NO OF ERRORS". A fatal entry lists the pending entries (md1000) and starts a new
/// list.
QELUTILS_API void ed165(const int* code);

/// Lists the pending errors when there are any; `*mode` is the CLSF mode (ClsfMode). Unless the
/// mode is kClsfListAtOnce the user is asked first, and only the answer -2 lists. The pending
/// entries stay.
QELUTILS_API void md1000(const int* mode);
