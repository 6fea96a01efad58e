/*
 * Holds the last error code in one atomic shared by all threads, and registers the texts for this
 * module's codes. Recording a code and displaying a warning write output only when their switch is
 * on, and the switches read as off outside a checking run.
 */
#include "qelutils/core/cerr.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "checking.h"
#include "korv/error.h"
#include "korv/log.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "cerr";
constexpr Zanth::Checking::Tracer kTrace{kSourceName};

namespace {

constexpr int kFirstCode = 950000;

// The decoder receives this table without a length, so the row with code 0 and a null text must
// stay last.
constexpr ERROR_table_s kTexts[] = {
    {CERR_USER_ABORT, "User Abort"},
    {CERR_UNABLE_TO_CREATE_DRIVE_MOVE, "Unable to create drive move"},
    {CERR_OPERATION_GENERATION_FAILED,
     "An error occurred while an operation was being generated\n\n"
     "To find the cause of the error, edit the operation and\n"
     "step through the individual suboperations one by one.\n"
     "If all suboperations generate without error, press the\n"
     "End Operation button to check for errors that can be\n"
     "found only by examining the operation as a whole."},
    {CERR_PROBLEM_LIMIT_REACHED, "Limit of problems reached"},
    {0, nullptr},
};

constinit std::atomic<int> g_last_error = 0;
constinit Zanth::Checking::Switch g_trace_errors;
constinit Zanth::Checking::Switch g_print_warnings;

}  // namespace

void LIBINIT_CERR_init_module() {
  ERROR_register_decoder_fn(kFirstCode, Zanth::Error::kModuleCodeCount, ERROR_decode_in_table,
                            kTexts);
}

void CERR__set_error_code(int code, const char* text, int line, const char* file) {
  // The code is stored whether or not it is traced. A trace line needs the switch here and also
  // the "cam_group" token that the tracer itself tests.
  if (code != 0 && text != nullptr && g_trace_errors) {
    kTrace("->Error from file %s line %d:\n  Error code %d\n: %s\n", file, line, code, text);
  }
  // Threads that all record success would otherwise fight over this variable's cache line.
  if (CERR_ask_error() != code) g_last_error.store(code, std::memory_order_relaxed);
}

int CERR_ask_error() { return g_last_error.load(std::memory_order_relaxed); }

// Code 0 with no text skips the trace, so a reset is silent.
void CERR_reset_error() { CERR__set_error_code(0, nullptr, __LINE__, kSourceName); }

int CERR_get_error_debug_status() { return g_trace_errors.Get(); }
void CERR_set_error_debug_status(int status) { g_trace_errors.Set(status); }

int CERR_get_warning_debug_status() { return g_print_warnings.Get(); }
void CERR_set_warning_debug_status(int status) { g_print_warnings.Set(status); }

void CERR__display_warning_msg(const char* text, int line, const char* file) {
  if (!g_print_warnings || text == nullptr) return;
  const std::string warning = Zanth::Format("Warning: %s\n", text) +
                              Zanth::Format("Warning from file %s line %d\n", file, line);
  // The finished text goes through "%s", so a percent sign in the warning is not taken for a
  // format.
  Zanth::System::KORV_fprintf(stdout, "%s", warning);
  ERROR_lprintf("%s", warning);
}
