// The expected-library file on any bytes, read by the start-up check at checking level 1: the
// check never crashes or recurses without bound, and raises only the property tree's error for a
// file without its "wnt" member. The report goes to a listing device that drops its lines.
#include <stdexcept>

#include "fuzz.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/search_services.h"
#include "qelutils/app/startup_libraries.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/files.h"

namespace {

bool SetUp() {
  MACH__checking_level = 1;
  Zanth::System::SearchServices::SetConfigFolders({test::TempPath("config")});
  ENV_set_variable("RIZED_LIB_PATH", test::LibraryFolder().c_str());
  int code = LISTDEV_NONE, kind = LISTDEV_KIND_REPLACE, length = 0;
  int status = 0;
  g520(&code, &length, &kind, &status);
  SYS_snapshot_static_libraries_loaded();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool kReady = SetUp();
  fuzz::Require(kReady);
  test::WriteTempFile("config/debug/startuplibrarylist.json",
                      std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    SYS_check_startup_libraries_loaded();
  } catch (const std::runtime_error&) {
    // A file without "wnt": the property tree's error, which the check passes on.
    return 0;
  }
  for (const auto& name : SYS_get_unexpected_dynamic_libraries_loaded()) {
    fuzz::Require(name.find('/') == std::string::npos, "a library name has no folder");
  }
  return 0;
}
