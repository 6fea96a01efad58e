// What the tests of documents, listings and the console share.
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "korv/clock.h"
#include "korv/machine.h"
#include "qelutils/vaziver/info_window.h"
#include "qelutils/vaziver/listing_device.h"
#include "support/errors.h"
#include "support/fakes/clock.h"
#include "support/files.h"
#include "support/process.h"

namespace test {

/// Stops the clock at 14:05:09 on 9 March 2024.
inline void FreezeClock() {
  test::SetVariable("TZ", "UTC");
  tzset();
  static const FakeClock clock({2024, 3, 9, 14, 5, 9});
}

/// The listing header at that time, as plain text.
inline std::string ListingHeader(const std::string& partRow = "") {
  return Zanth::Format(
      "Information listing created by %s \nDate 09-Mar-2024 14:05 \n%sNode name %s \n\n\n",
      MACH_ask_username(), partRow, MACH_ask_nodename());
}

/// Answers the status of g520.
inline int SelectDevice(int code, const std::string& path = "", int kind = LISTDEV_KIND_REPLACE) {
  FSPEC name(path);
  int status = 99;
  g520(&code, &name.length, &kind, &status);
  return status;
}

/// Opens a device whose lines stay in the document, for TakeListed.
inline void OpenCollectingDevice() {
  SelectDevice(LISTDEV_FILE, TempPath("collected.lis"));
  BASE_LISTWIN_open_device_no_header();
}

/// Empties the information window's document, and answers its text.
inline std::string TakeListed() {
  using namespace Zanth::Vaziver;
  const Zanth::UString text = InfoWindow::GetDocumentContext()->ToString(kPlainText);
  InfoWindow::Clear();
  return text.str();
}

inline std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

inline int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace test
