/*
 * Passes negative codes to zolper when inzolp() holds and otherwise to the error report, where a
 * message from the caller wins over the library's text for the code; zero and positive codes are
 * ignored.
 */
#include "qelutils/core/qelerr.h"

#include <string>

#include "korv/file_errors.h"
#include "korv/legacy_report.h"
#include "korv/memory.h"

namespace {

constexpr int kLibraryErrorClass = 1999;
constexpr int kReserved = 0;

void Report(const char* line, int code) {
  if (line != nullptr) TSERR_report_error(kReserved, &line, 1, code);
}

}  // namespace

void qelerr(const C_MSG_PTR* message, const int* code) {
  if (*code >= 0) return;
  const bool message_only = *code == QELERR_MESSAGE_ONLY;
  if (inzolp() && message_only) {
    zolper(&kLibraryErrorClass, message, &kReserved, &kReserved);
  } else if (inzolp()) {
    zolper(&kLibraryErrorClass, code, &kReserved, &kReserved);
  } else if (message != nullptr && message->length > 0) {
    Report(std::string(message->view()).c_str(), *code);
  } else if (!message_only) {
    // The SMPtr temporary keeps the text alive until Report returns.
    Report(Zanth::Memory::SMPtr<char>(CFI_get_error_text(*code)).get(), *code);
  }
}
