// The error report of the numbered routines.
//
//   static constexpr Zanth::CountedString kMessage("Information window close error");
//   qelerr(&kMessage, &status);  // Nothing happens unless the status is negative.
#pragma once

#include "korv/counted_string.h"
#include "qelutils/export.h"

/// The code of an error that only its message describes.
inline constexpr int QELERR_MESSAGE_ONLY = -999;

/// Reports a negative code through korv/legacy_report.h, and returns. A running program of the
/// legacy language is handed the code, or the message for QELERR_MESSAGE_ONLY. Otherwise the user
/// is shown the message or, when that is empty or null, the text of that file error, if it has one.
QELUTILS_API void qelerr(const C_MSG_PTR* message, const int* code);
