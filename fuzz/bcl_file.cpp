// The BCL file lister takes any bytes as a BCL file and any text as its vocabulary: it stays within
// the file, ends, and lists every line within the listing device's limits. The input is the
// vocabulary's text up to a zero byte, then the file.
#include <string>

#include "fuzz.h"
#include "korv/environment.h"
#include "qelutils/clfile/listers.h"
#include "qelutils/vaziver/info_window.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string vocabulary(input.Until('\0'));
  const std::string file(input.Rest());
  ENV_set_variable("RIZED_BCL_VOC", test::WriteTempFile("fuzz.voc", vocabulary).c_str());
  FSPEC name(test::WriteTempFile("fuzz.bcl", file));

  FSPEC listing(test::TempPath("fuzz.lis"));
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &listing.length, &kind, &status);
  fuzz::Require(BASE_LISTWIN_open_device_no_header() == LISTDEV_OPEN);
  fuzz::Require(bcl00(&name) == 0, "the device was open");
  Zanth::Vaziver::InfoWindow::Clear();
  return 0;
}
