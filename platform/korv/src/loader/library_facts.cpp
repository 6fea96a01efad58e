#include <mutex>
#include <string>

#include "korv/configuration.h"
#include "korv/file_system.h"
#include "korv/loader.h"
#include "loader/last_error.h"
#include "os/dynamic_library.h"

using Zanth::UString;

namespace {

constexpr int kNativeLibrary = 1;
const char* const kUnknown = "Unknown";

struct Expected {
  std::mutex mutex;
  UString level = "GCC 12";
};

Expected& TheExpected() {
  static auto* expected = new Expected;
  return *expected;
}

UString FactsFile(const char* path) { return UString(path) + UString(".facts"); }

UString Fact(const char* path, const char* key) {
  UString value;
  if (!Zanth::System::ConfigurationElement::GetString(FactsFile(path), key, value)) return kUnknown;
  return value;
}

}  // namespace

int LDR_ask_library_type(const char* path) {
  std::string bytes;
  if (path == nullptr || CFI_read_file(path, &bytes) != 0) return 0;
  return bytes.starts_with(Zanth::Os::kNativeLibraryMagic) ? kNativeLibrary : 0;
}

UString LDR_ask_expected_compiler_level() {
  const std::lock_guard lock(TheExpected().mutex);
  return TheExpected().level;
}

void LDR_set_expected_compiler_level(const UString& level) {
  const std::lock_guard lock(TheExpected().mutex);
  TheExpected().level = level;
}

UString LDR_CheckCompilerLevel(const char* path, bool* mismatch, UString* expected,
                               UString* message) {
  const UString level = Fact(path, "compiler_level");
  *expected = LDR_ask_expected_compiler_level();
  *mismatch = level != *expected;
  *message = *mismatch
                 ? UString(Zanth::Format("The program %s was compiled at %s.", path, level.c_str()))
                 : UString();
  return level;
}

void LDR_CheckFileSignature(const char* path, UString* detail, UString* release, bool* is_signed) {
  Zanth::Loader::ClearLastError();
  *release = kUnknown;
  *detail = UString();
  *is_signed = false;
  if (CFI_ask_file_exist(FactsFile(path).c_str()) != 0) return;
  std::vector<UString> ignored;
  if (!Zanth::System::ConfigurationElement::GetStringArray(FactsFile(path), "signature", ignored)) {
    Zanth::Loader::SetLastError(LDR_ERROR_LOAD_FAILED,
                                Zanth::Format("cannot read the facts of %s", path));
    return;
  }
  *detail = Fact(path, "signature");
  *release = Fact(path, "signing_release");
  *is_signed = *detail != UString(kUnknown);
}

int LDR_init_automation_image(LDR_module_s* module, const char* entry, UString* message) {
  auto* run = LDR_find_function<void()>(module, entry);
  if (run == nullptr) {
    *message = LDR_AskErrorMessage();
    return LDR_ERROR_NO_SYMBOL;
  }
  try {
    run();
  } catch (const std::exception& caught) {
    *message = UString(caught.what());
    Zanth::Loader::SetLastError(LDR_ERROR_LOAD_FAILED, caught.what());
    return LDR_ERROR_LOAD_FAILED;
  }
  return 0;
}
