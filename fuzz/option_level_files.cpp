// Any bytes as a level's file. A file that is read writes out in a form that reads back to the
// same contents, and a level whose file is malformed holds nothing and cannot be saved.
#include <string>

#include "fuzz.h"
#include "korv/error.h"
#include "support/files.h"
#include "yoxt/options.h"
#include "yoxt/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool defined = [] {
    YOXT_define_option({.name = "a", .kind = Zanth::YOXT::Kind::Int});
    YOXT_define_option({.name = "b", .kind = Zanth::YOXT::Kind::ReorderSelList});
    return true;
  }();
  (void)defined;
  const std::string input =
      test::WriteTempFile("input.xml", std::string(reinterpret_cast<const char*>(data), size));
  const std::string first = test::TempPath("first.xml");
  const std::string second = test::TempPath("second.xml");
  YOXT_set_level_file(YOXT_LEVEL_SITE, input.c_str(), false);
  if (!YOXT_is_level_writeable(YOXT_LEVEL_SITE)) {
    fuzz::Require(YOXT_ask_int("a") == 0, "a malformed file holds nothing");
    bool raised = false;
    try {
      YOXT__save_values_xml(YOXT_LEVEL_SITE);
    } catch (const Zanth::Error::Exception&) {
      raised = true;
    }
    fuzz::Require(raised, "a level with a malformed file is not saved");
    return 0;
  }
  const int value = YOXT_ask_int("a");
  YOXT_save_drft_standard_dpv_file(first.c_str(), YOXT_LEVEL_SITE);
  YOXT_set_level_file(YOXT_LEVEL_SITE, first.c_str(), false);
  fuzz::Require(YOXT_is_level_writeable(YOXT_LEVEL_SITE), "what is written reads back");
  fuzz::Require(YOXT_ask_int("a") == value, "the value is kept");
  YOXT_save_drft_standard_dpv_file(second.c_str(), YOXT_LEVEL_SITE);
  fuzz::Require(test::ReadFile(first) == test::ReadFile(second), "a file writes out the same");
  return 0;
}
