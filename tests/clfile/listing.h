// Running a lister of binary files into a listing file.
#pragma once

#include <string>

#include "qelutils/vaziver/listing_device.h"
#include "support/files.h"

namespace test {

/// Lists `path` with `lister` into a listing file, on a device that is open already, so that no
/// header is written; answers the listing. `*answer` receives what the lister answered.
template <class Lister>
std::string ListFile(Lister lister, const std::string& path, int* answer = nullptr) {
  const std::string listing = TempPath("listed.lis");
  FSPEC listing_name(listing);
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &listing_name.length, &kind, &status);
  BASE_LISTWIN_open_device_no_header();
  FSPEC file(path);
  const int listed = lister(&file);
  if (answer) *answer = listed;
  return ReadFile(listing);
}

}  // namespace test
