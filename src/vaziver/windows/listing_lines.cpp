// The line writer, in which all output to the listing device ends.
#include <cstdio>

#include "korv/error.h"
#include "korv/log.h"
#include "korv/ui_state.h"
#include "korv/unicode.h"
#include "qelutils/vaziver/info_window.h"
#include "windows/counted_text.h"
#include "windows/device_state.h"

using namespace Zanth;
using namespace Zanth::Vaziver;
using namespace Zanth::Vaziver::Listing;

namespace {

constexpr int kWritten = 0;
constexpr int kNotOpen = 1;

constexpr std::size_t kTextLineChars = 133;
constexpr std::size_t kCountedLineChars = 132;
constexpr std::size_t kMaxPlainLineChars = 798;

std::string_view FirstChars(std::string_view text, std::size_t chars) {
  return Unicode::Head(text, text.size(), chars);
}

/// A long line is split once only: the rest is one line, however long.
int AddSplitLine(std::string_view line, std::size_t firstLineChars) {
  const std::string_view first = FirstChars(line, firstLineChars);
  const int status = base_ListWin_AddFullLine(UString(first));
  if (status != kWritten || first.size() == line.size()) return status;
  return base_ListWin_AddFullLine(UString(line.substr(first.size())));
}

int AddCountedLine(std::string_view line) {
  try {
    return AddSplitLine(line, kCountedLineChars);
  } catch (const std::exception& caught) {
    Error::Capture(caught).Rethrow();
  }
}

/// Showing a line empties the document, so a code with a file must write it at the same time.
unsigned LineFlags(int code) {
  constexpr unsigned kFlags = InfoWindow::kListing | InfoWindow::kListingLines;
  return HasFile(code) ? kFlags : kFlags | InfoWindow::kSkipListingDevice;
}

}  // namespace

int base_ListWin_AddFullLine(const UString& line) {
  if (Device().state != LISTDEV_OPEN) return kNotOpen;
  const int code = Device().code;
  if (ShowsWindow(code) && !UISTUBS_ask_initialized()) System::KORV_fprintf(stdout, "%s\n", line);
  if (KeepsLines(code)) {
    if (const auto document = InfoWindow::GetDocument()) document->AddPreText(line + "\n");
  }
  if (ShowsWindow(code)) InfoWindow::Flush(LineFlags(code));
  return kWritten;
}

void base_ListWin_AddLine(const UString& line) { AddSplitLine(line, kTextLineChars); }

void base_ListWin_AddLine(const char* line) {
  AddCountedLine(FirstChars(line != nullptr ? line : "", kMaxPlainLineChars));
}

void g512(const int* chars, const int* length, int* status) {
  *status = AddCountedLine(BoundedText(reinterpret_cast<const char*>(chars), *length));
}
