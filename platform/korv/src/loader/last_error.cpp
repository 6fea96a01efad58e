#include "loader/last_error.h"

#include <string>

#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/loader.h"
#include "threads/own_object.h"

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

// The message lies behind a pointer: this library's thread storage must stay small, since a host
// may load it after its start (see KORV_FIXED_THREAD_STORAGE).
struct MessageTag;
using Message = Zanth::System::Threading::OwnObject<std::string, MessageTag>;

}  // namespace

void Zanth::Loader::SetLastError(int code, std::string_view message) {
  g_code = code;
  Message::Get() = UString(message).truncate(CFI_MAX_PATH_BYTES - 1).str();
}

void Zanth::Loader::RaiseLastError() {
  ERROR_raise(KORV_HERE, g_code, "%s", LDR_AskErrorMessage());
}

int LDR_AskErrorCode() { return g_code; }
Zanth::UString LDR_AskErrorMessage() {
  const std::string* message = Message::Find();
  return message != nullptr ? Zanth::UString(*message) : Zanth::UString();
}
