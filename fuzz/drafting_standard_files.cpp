// Any bytes as a drafting-standard file read into a level. A refused file changes nothing; one
// that is read writes out in a form that reads back to the same contents.
#include <string>

#include "fuzz.h"
#include "support/files.h"
#include "yoxt/options.h"
#include "yoxt/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool defined = [] {
    YOXT_define_option({.name = "a", .kind = Zanth::YOXT::Kind::String});
    return true;
  }();
  (void)defined;
  const std::string empty = test::TempPath("empty.xml");
  const std::string first = test::TempPath("first.xml");
  const std::string second = test::TempPath("second.xml");
  const std::string input =
      test::WriteTempFile("input.xml", std::string(reinterpret_cast<const char*>(data), size));
  YOXT_set_level_file(YOXT_LEVEL_USER, empty.c_str(), false);
  if (YOXT_load_drft_standard_dpv_file(input.c_str(), YOXT_LEVEL_USER, true) != 0) {
    fuzz::Require(!YOXT_ask_string("a").has_value() || YOXT_get_string("a").empty(),
                  "a refused file changes nothing");
    return 0;
  }
  const Zanth::UString value = YOXT_get_string("a");
  YOXT_save_drft_standard_dpv_file(first.c_str(), YOXT_LEVEL_USER);
  YOXT_set_level_file(YOXT_LEVEL_USER, empty.c_str(), false);
  fuzz::Require(YOXT_load_drft_standard_dpv_file(first.c_str(), YOXT_LEVEL_USER, true) == 0,
                "what is written reads back");
  fuzz::Require(YOXT_get_string("a") == value, "the value is kept");
  YOXT_save_drft_standard_dpv_file(second.c_str(), YOXT_LEVEL_USER);
  fuzz::Require(test::ReadFile(first) == test::ReadFile(second), "a file writes out the same");
  return 0;
}
