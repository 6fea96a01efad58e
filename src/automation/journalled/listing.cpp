// The listing window and the log file of automation programs, over the listing device and the
// application's log.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/log.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "korv/ui_state.h"
#include "listing_bodies.h"
#include "qelutils/automation/listing_journal.h"
#include "qelutils/vaziver/info_window.h"
#include "qelutils/vaziver/listing_device.h"

namespace Zanth::Automation::Listing {
namespace {

constexpr const char* kSourceName = "jax_listing_window";

namespace InfoWindow = Vaziver::InfoWindow;

constexpr unsigned kFlushAfterWriting = InfoWindow::kListing;
constexpr unsigned kFlushOnClose = 1032;

// File names as the listing device takes them: a path of the file layer, at most this many bytes
// with the terminator, and this many characters.
constexpr std::size_t kNameBytes = CFI_MAX_PATH_BYTES;
constexpr std::size_t kNameChars = CFI_MAX_PATH_CHARS;

/// The listing-device code of each device type, by its number.
constexpr int kDeviceCodes[] = {LISTDEV_WINDOW, LISTDEV_FILE, LISTDEV_FILE_AND_WINDOW,
                                LISTDEV_NONE};

// Each line of the text in turn. A line ends at a line feed, and a carriage return just before
// it goes with it; any other carriage return stays in its line. A text that ends with a line
// end has no empty line after it, while an empty text is one empty line.
template <class Write>
void ForEachLine(std::string_view text, Write write) {
  if (text.empty()) return write(std::string());
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos) return write(std::string(text));
    const std::size_t end = feed > 0 && text[feed - 1] == '\r' ? feed - 1 : feed;
    write(std::string(text.substr(0, end)));
    text.remove_prefix(feed + 1);
  }
}

template <class Write>
int WriteLines(const char* msg, Write write) {
  if (msg == nullptr) return 0;
  ForEachLine(msg, write);
  InfoWindow::Flush(kFlushAfterWriting);
  return 0;
}

}  // namespace

int Open() {
  BASE_LISTWIN_open_device_no_header();
  return 0;
}

int Close() {
  InfoWindow::Flush(kFlushOnClose);
  BASE_LISTWIN_close_device();
  return 0;
}

int CloseWindow() {
  try {
    LISTUI_close();
    LISTUI_set_qf_lwin_open(false);
  } catch (const std::exception& caught) {
    Error::Exception error = Error::Capture(caught, kSourceName, __LINE__, 0);
    error.MarkHandled();
    return error.GetCode();
  }
  return 0;
}

int WriteLine(const char* msg) {
  return WriteLines(msg, [](const std::string& line) { base_ListWin_AddLine(line.c_str()); });
}

int WriteFullline(const char* msg) {
  return WriteLines(msg, [](const std::string& line) {
    base_ListWin_AddFullLine(UString::from_locale(line.c_str()));
  });
}

int GetIsOpen(bool* isOpen) {
  *isOpen = !BASE_LISTWIN_is_listdev_closed();
  return 0;
}

int SelectDevice(int deviceType, const char* fileName) {
  if (deviceType < kDeviceWindow || deviceType > kDeviceNone) return kErrorBadDeviceType;
  const char* name = fileName != nullptr ? fileName : "";
  if (STR_exceeds_limits(name, kNameBytes - 1, kNameChars)) return kFileNameTooLong;
  // A counted name: its length, then its characters.
  std::vector<int> counted(1 + (kNameBytes + sizeof(int) - 1) / sizeof(int), 0);
  char* characters = reinterpret_cast<char*>(counted.data() + 1);
  STR_copy_nchars(name, kNameBytes, kNameChars, characters);
  counted[0] = static_cast<int>(std::char_traits<char>::length(characters));
  int code = kDeviceCodes[deviceType];
  int kind = LISTDEV_KIND_NEW_OR_APPEND;
  int status = 0;
  g520(&code, counted.data(), &kind, &status);
  return status;
}

int GetDevice(int* deviceType) {
  const int* code =
      std::find(std::begin(kDeviceCodes), std::end(kDeviceCodes), BASE_LISTWIN_ask_listdev());
  *deviceType = code != std::end(kDeviceCodes) ? static_cast<int>(code - std::begin(kDeviceCodes))
                                               : kDeviceNone;
  return 0;
}

int LogWrite(const char* s) {
  ERROR_lprintf("%s", s);
  return 0;
}

int LogWriteLine(const char* s) {
  ERROR_lprintf("%s\n", s);
  return 0;
}

int LogGetFileName(char** name) {
  *name = SM_string_copy(ERROR_ask_system_log());
  return 0;
}

int LogGetContents(char** log) {
  *log = SM_string_copy(System::KORV_read_entire_text_file(ERROR_ask_system_log_stream()));
  return 0;
}

}  // namespace Zanth::Automation::Listing
