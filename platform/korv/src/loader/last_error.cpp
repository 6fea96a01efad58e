#include "loader/last_error.h"

#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/loader.h"

namespace {

constexpr ERROR_table_s kTexts[] = {
    {LDR_ERROR_LOAD_FAILED, "Failed to load a library"},
    {LDR_ERROR_NO_SYMBOL, "Failed to find a symbol in a library"},
    {LDR_ERROR_NOT_LOADED, "The library is not loaded"},
    {0, nullptr},
};

[[maybe_unused]] const bool kRegistered = [] {
  ERROR_register_decoder_fn(LDR_ERROR_FIRST, LDR_ERROR_LAST - LDR_ERROR_FIRST + 1,
                            ERROR_decode_in_table, kTexts);
  return true;
}();

// Plain data, so that a library can still be unloaded while static objects are being destroyed.
constinit thread_local int g_code = 0;
constinit thread_local char g_message[CFI_MAX_PATH_BYTES] = {};

}  // namespace

void Zanth::Loader::SetLastError(int code, std::string_view message) {
  g_code = code;
  const UString kept = UString(message).truncate(sizeof g_message - 1);
  g_message[kept.view().copy(g_message, kept.size())] = '\0';
}

void Zanth::Loader::RaiseLastError() {
  ERROR_raise(KORV_HERE, g_code, "%s", LDR_AskErrorMessage());
}

int LDR_AskErrorCode() { return g_code; }
Zanth::UString LDR_AskErrorMessage() { return g_message; }
